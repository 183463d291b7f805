#include "app/net/FacadeReply.h"

#include <utility>

using platform::Value;

namespace FacadeReply {

SessionForm::ReplyHandler unmapped(ResponseModel::SuccessBlock success,
                                   ResponseModel::ErrorBlock error) {
  return [success = std::move(success), error = std::move(error)](const Value& reply) {
    ResponseModel::initWithAttributes(reply, success, error);
  };
}

SessionForm::ReplyHandler unmappedWithErrorData(ResponseModel::SuccessBlock success,
                                                ResponseModel::ErrorDataBlock error) {
  return [success = std::move(success), error = std::move(error)](const Value& reply) {
    ResponseModel::initWithAttributesWithErrorData(reply, success, error);
  };
}

SessionForm::ReplyHandler mapped(std::vector<ObjClass> classes, std::vector<std::string> names,
                                 ResponseModel::SuccessBlock success,
                                 ResponseModel::ErrorBlock error) {
  return [classes = std::move(classes), names = std::move(names), success = std::move(success),
          error = std::move(error)](const Value& reply) {
    ResponseModel::initWithAttributes(reply, classes, names, success, error);
  };
}

SessionForm::ReplyHandler mixed(std::vector<ObjClass> classes, std::vector<std::string> names,
                                ResponseModel::SuccessBlock success,
                                ResponseModel::ErrorBlock error) {
  return [classes = std::move(classes), names = std::move(names), success = std::move(success),
          error = std::move(error)](const Value& reply) {
    ResponseModel::initWithBacicArrayMixedAttributes(reply, classes, names, success, error);
  };
}

}  // namespace FacadeReply
