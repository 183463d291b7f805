/*
 * Collects a request's fields and sends them as a POST through AFNHelper. Every field passes
 * through add(), which marks the form incomplete on a nil value. send() then takes one of two
 * paths. For an incomplete form it skips the network and posts the first closure and an
 * empty-valued handler call to the main run loop. Otherwise it sends, and on return runs the first
 * closure, then either the handler or, for an absent reply, noReply.
 */
#include "app/net/SessionForm.h"

#include <optional>
#include <utility>

#include "app/net/AFNHelper.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/UserDefaults.h"

using platform::Dictionary;
using platform::UserDefaults;
using platform::Value;

SessionForm SessionForm::withDriver() {
  SessionForm form;
  form.addDriver();
  return form;
}

SessionForm& SessionForm::addDriver() {
  return addStored("walker_id", "walker_id").addStored("token", "kAccessTokenKey");
}

SessionForm& SessionForm::add(std::string_view key, Value value) {
  // Once false, complete_ stays false even if the key is later set again with a value.
  if (value.isNil()) complete_ = false;
  fields_.set(key, std::move(value));
  return *this;
}

SessionForm& SessionForm::addStored(std::string_view key, std::string_view defaultsKey) {
  return add(key, UserDefaults::standard().objectForKey(defaultsKey));
}

SessionForm& SessionForm::addMember(std::string_view key, const Dictionary& source) {
  return add(key, source[key]);
}

SessionForm& SessionForm::addDegrees(std::string_view key, double degrees, Precision precision) {
  // Single precision keeps about seven significant digits.
  return add(key, precision == Precision::Single ? Value::ofFloat(static_cast<float>(degrees))
                                                 : Value(degrees));
}

void SessionForm::send(std::string_view path, ReplyHandler handler, Completion first,
                       Completion noReply) {
  if (!complete_) {
    platform::RunLoop::main().post([handler = std::move(handler), first = std::move(first)] {
      if (first) first();
      if (handler) handler(Value());
    });
    return;
  }
  AFNHelper::initWithRequestMethod("POST")->getDataFromPath(
      path, &fields_,
      [handler = std::move(handler), first = std::move(first), noReply = std::move(noReply)](
          Value reply, std::optional<platform::TransportError> /*error*/) {
        if (first) first();
        // The transport error is not read; an absent reply goes to noReply and the handler is not
        // called.
        if (reply.isAbsent()) {
          if (noReply) noReply();
        } else if (handler) {
          handler(reply);
        }
      });
}
