// FacadeReply: the reply handlers of the server facades, one per ResponseModel entry point. Each
// hands a reply, with the facade's classes and member names, to its entry point together with
// the caller's closures unchanged.
//
//   form.send("walker/walk-completed",
//             FacadeReply::mapped({ObjClass::of<Bill>(), ObjClass::of<Order>()},
//                                 {"bill", "order"}, success, error));
//
// Main thread.
#pragma once

#include <string>
#include <vector>

#include "app/model/ObjClass.h"
#include "app/net/ResponseModel.h"
#include "app/net/SessionForm.h"

namespace FacadeReply {

// Success: (the whole reply, none).
SessionForm::ReplyHandler unmapped(ResponseModel::SuccessBlock success,
                                   ResponseModel::ErrorBlock error);
// As unmapped; the error closure also receives the reply's "data".
SessionForm::ReplyHandler unmappedWithErrorData(ResponseModel::SuccessBlock success,
                                                ResponseModel::ErrorDataBlock error);
// Success: ([data[names[i]] mapped with classes[i], in order], none).
SessionForm::ReplyHandler mapped(std::vector<ObjClass> classes, std::vector<std::string> names,
                                 ResponseModel::SuccessBlock success,
                                 ResponseModel::ErrorBlock error);
// As mapped, except that a member whose class is ObjClass::array() is passed on unchanged.
SessionForm::ReplyHandler mixed(std::vector<ObjClass> classes, std::vector<std::string> names,
                                ResponseModel::SuccessBlock success,
                                ResponseModel::ErrorBlock error);

}  // namespace FacadeReply
