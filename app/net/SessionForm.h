// SessionForm: the form of one facade request, built field by field in the order it is sent, and
// its sending. It knows the driver pair that a logged-in driver's requests carry ("walker_id" and
// "token" from user defaults) and the rule that a form lacking a value it needs is never sent
// half-built: send() then sends nothing and hands the reply handler no reply, which the reply
// envelope turns into the error text "暂无数据".
//
//   SessionForm form = SessionForm::withDriver();
//   form.add("order_id", orderId);
//   form.send("walker/order-detail", FacadeReply::mappedEntity<Order>("order", success, error));
//
// Main thread.
#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"

class SessionForm final {
 public:
  // How a coordinate's degrees are written: with float precision or round-trip double precision.
  enum class Precision { Single, Double };
  // Receives the reply (parsed JSON, or the body's text when it yielded no object), or no reply
  // when the form was not sent.
  using ReplyHandler = std::function<void(const platform::Value& reply)>;
  using Completion = std::function<void()>;

  SessionForm() = default;
  // The caller's form, sent as it is.
  explicit SessionForm(platform::Dictionary fields) : fields_(std::move(fields)) {}
  // A form that starts with the driver pair.
  static SessionForm withDriver();

  // "walker_id" and then "token", from the stored "walker_id" and "kAccessTokenKey".
  SessionForm& addDriver();
  // A value the form needs: an absent or null one leaves the form incomplete.
  SessionForm& add(std::string_view key, platform::Value value);
  // The user-defaults value of `defaultsKey`.
  SessionForm& addStored(std::string_view key, std::string_view defaultsKey);
  // The member `key` of a dictionary the caller filled.
  SessionForm& addMember(std::string_view key, const platform::Dictionary& source);
  SessionForm& addDegrees(std::string_view key, double degrees, Precision precision);

  bool complete() const { return complete_; }

  // POSTs the form to `path` through a new AFNHelper. When the request ends, `first` runs (with
  // or without a reply), then a reply goes to `handler`; a transport failure reaches no handler
  // but `noReply`. An incomplete form is not sent: `first` and then `handler` with no reply run
  // on the main queue.
  void send(std::string_view path, ReplyHandler handler, Completion first = {},
            Completion noReply = {});

 private:
  platform::Dictionary fields_;
  bool complete_ = true;
};
