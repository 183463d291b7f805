/*
 * Supplies the non-template handlers. The three factories each wrap one ResponseModel entry point
 * in a closure, capturing its classes and names by value. done and doneWithErrorData turn the
 * entry point's text refusals into ReplyError values. SessionForm stores each handler and calls it
 * with the reply Value.
 */
#include "app/net/FacadeReply.h"

#include <utility>

using platform::Value;

namespace FacadeReply {

EntryPoint unmapped() {
  return [](const Value& reply, const ResponseModel::SuccessBlock& success,
            const ResponseModel::ErrorBlock& error) {
    return ResponseModel::initWithAttributes(reply, success, error);
  };
}

EntryPoint mapped(std::vector<ObjClass> classes, std::vector<std::string> names) {
  return [classes = std::move(classes), names = std::move(names)](
             const Value& reply, const ResponseModel::SuccessBlock& success,
             const ResponseModel::ErrorBlock& error) {
    return ResponseModel::initWithAttributes(reply, classes, names, success, error);
  };
}

EntryPoint mixed(std::vector<ObjClass> classes, std::vector<std::string> names) {
  return [classes = std::move(classes), names = std::move(names)](
             const Value& reply, const ResponseModel::SuccessBlock& success,
             const ResponseModel::ErrorBlock& error) {
    return ResponseModel::initWithBacicArrayMixedAttributes(reply, classes, names, success, error);
  };
}

ResponseModel::ErrorBlock refusalOf(Refusal error) {
  // An empty Refusal gives an empty ErrorBlock, not a closure that does nothing.
  if (!error) return {};
  return [error = std::move(error)](const std::string& text) { error(ReplyError::fromText(text)); };
}

SessionForm::ReplyHandler done(Done success, Refusal error) {
  return [entry = unmapped(), success = std::move(success),
          error = refusalOf(std::move(error))](const Value& reply) {
    entry(
        reply,
        [&success](Value, Value) {
          if (success) success();
        },
        error);
  };
}

SessionForm::ReplyHandler doneWithErrorData(
    Done success, std::function<void(const ReplyError& error, const Value& data)> error) {
  return [success = std::move(success), error = std::move(error)](const Value& reply) {
    // Calls ResponseModel directly instead of through an EntryPoint, because its error closure
    // also takes the envelope's data.
    ResponseModel::initWithAttributesWithErrorData(
        reply,
        [&success](Value, Value) {
          if (success) success();
        },
        [&error](const std::string& text, Value data) {
          if (error) error(ReplyError::fromText(text), data);
        });
  };
}

const Value& dataMember(const Value& reply, std::string_view name) {
  // Indexes twice with no checks.
  return reply["data"][name];
}

std::optional<platform::Dictionary> dataRecord(const Value& reply) {
  const Value& data = reply["data"];
  // A "data" that is a list or a text also gives none. Typed readers turn that into a noData
  // refusal.
  if (!data.isDictionary()) return std::nullopt;
  return data.dictionary();
}

}  // namespace FacadeReply
