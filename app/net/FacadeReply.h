// FacadeReply: the typed reply handlers of the server facades and of the requests that screens
// send themselves. A handler runs one ResponseModel entry point over the reply and turns its two
// closures into one typed outcome: the success closure receives what the caller reads off the
// entry point's value (a mapped entity, a list of entities, a struct of named members, or
// nothing), the error closure the refusal, sorted once into a ReplyError. A reply that lacks
// what the result needs is a refusal with no data.
//
//   form.send("walker/walk-completed",
//             FacadeReply::typed<BillAndOrder>(
//                 FacadeReply::mapped({ObjClass::of<Bill>(), ObjClass::of<Order>()},
//                                     {"bill", "order"}),
//                 [](const Value& members) {
//                   return BillAndOrder{FacadeReply::entity<Bill>(members.at(0)),
//                                       FacadeReply::entity<Order>(members.at(1))};
//                 },
//                 success, error));
//   form.send("walker/order-detail", FacadeReply::mappedEntity<Order>("order", success, error));
//
// Main thread.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/ObjClass.h"
#include "app/net/ReplyError.h"
#include "app/net/ResponseModel.h"
#include "app/net/SessionForm.h"
#include "platform/foundation/Value.h"

namespace FacadeReply {

using Refusal = std::function<void(const ReplyError& error)>;
template <class Result>
using Success = std::function<void(const Result& result)>;
using Done = std::function<void()>;
// Reads the result off an entry point's success value; none when the reply lacks what the result
// needs, which then counts as a refusal with no data.
template <class Result>
using Reader = std::function<std::optional<Result>(const platform::Value& value)>;

// A ResponseModel entry point with its classes and member names bound.
using EntryPoint =
    std::function<bool(const platform::Value& reply, const ResponseModel::SuccessBlock& success,
                       const ResponseModel::ErrorBlock& error)>;

// Success value: the whole reply.
EntryPoint unmapped();
// Success value: [data[names[i]] mapped with classes[i], in order].
EntryPoint mapped(std::vector<ObjClass> classes, std::vector<std::string> names);
// As mapped, except that a member whose class is ObjClass::array() is passed on unchanged.
EntryPoint mixed(std::vector<ObjClass> classes, std::vector<std::string> names);

// The error closure of an entry point, handing on the refusal it names.
ResponseModel::ErrorBlock refusalOf(Refusal error);

// Runs `entry` over the reply: a success hands what `read` takes off its value to `success`, a
// refusal its ReplyError to `error`.
template <class Result>
SessionForm::ReplyHandler typed(EntryPoint entry, Reader<Result> read, Success<Result> success,
                                Refusal error) {
  return [entry = std::move(entry), read = std::move(read), success = std::move(success),
          error = std::move(error)](const platform::Value& reply) {
    entry(
        reply,
        [&read, &success, &error](platform::Value value, platform::Value) {
          std::optional<Result> result = read(value);
          if (!result) {
            if (error) error(ReplyError::noData());
          } else if (success) {
            success(*result);
          }
        },
        refusalOf(error));
  };
}

// mapped [T "member"]: the member's entity (null when the reply lacks it).
template <class T>
SessionForm::ReplyHandler mappedEntity(std::string member, Success<std::shared_ptr<T>> success,
                                       Refusal error);
// mapped [T "member"] for a list member: its entities, in order (none when it is no list).
template <class T>
SessionForm::ReplyHandler mappedList(std::string member,
                                     Success<std::vector<std::shared_ptr<T>>> success,
                                     Refusal error);

// A reply, through the plain entry point, of which the caller needs only that it succeeded.
SessionForm::ReplyHandler done(Done success, Refusal error);
// As done() through the plain entry point; a refusal also hands on the envelope's "data" (none
// when it has none).
SessionForm::ReplyHandler doneWithErrorData(
    Done success, std::function<void(const ReplyError& error, const platform::Value& data)> error);

// A reply read directly, without the envelope: the success closure receives what `read` takes
// off it.
template <class Result>
SessionForm::ReplyHandler direct(std::function<Result(const platform::Value& reply)> read,
                                 Success<Result> success) {
  return [read = std::move(read), success = std::move(success)](const platform::Value& reply) {
    if (success) success(read(reply));
  };
}

// ---- Readers

// The member `name` of the reply's "data"; absent when either is missing.
const platform::Value& dataMember(const platform::Value& reply, std::string_view name);
// The reply's "data" record; none when it is no dictionary.
std::optional<platform::Dictionary> dataRecord(const platform::Value& reply);

// The entity a mapped member holds; null for anything else.
template <class T>
std::shared_ptr<T> entity(const platform::Value& mapped) {
  return mapped.objectAs<T>();
}

// The entities of a mapped list member, in order; none when the member is no list.
template <class T>
std::optional<std::vector<std::shared_ptr<T>>> entityList(const platform::Value& mapped) {
  if (!mapped.isList()) return std::nullopt;
  std::vector<std::shared_ptr<T>> entities;
  for (const platform::Value& element : mapped.list()) {
    if (auto object = element.objectAs<T>()) entities.push_back(std::move(object));
  }
  return entities;
}

template <class T>
SessionForm::ReplyHandler mappedEntity(std::string member, Success<std::shared_ptr<T>> success,
                                       Refusal error) {
  return typed<std::shared_ptr<T>>(
      mapped({ObjClass::of<T>()}, {std::move(member)}),
      [](const platform::Value& members) { return std::optional(entity<T>(members.at(0))); },
      std::move(success), std::move(error));
}

template <class T>
SessionForm::ReplyHandler mappedList(std::string member,
                                     Success<std::vector<std::shared_ptr<T>>> success,
                                     Refusal error) {
  using Entities = std::vector<std::shared_ptr<T>>;
  return typed<Entities>(
      mapped({ObjClass::of<T>()}, {std::move(member)}),
      [](const platform::Value& members) {
        return std::optional(entityList<T>(members.at(0)).value_or(Entities{}));
      },
      std::move(success), std::move(error));
}

}  // namespace FacadeReply
