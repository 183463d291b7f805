#include "platform/services/Analytics.h"

#include <utility>

namespace platform::services {

Analytics& Analytics::shared() {
  static Analytics analytics;
  return analytics;
}

void Analytics::startWithAppkey(std::string appKey, int reportPolicy,
                                std::optional<std::string> channelId) {
  Value channel = channelId ? Value(*channelId) : Value();
  // The call is recorded from copies before appKey and channelId are moved into the state;
  // reversing these lines would record empty texts.
  state_.calls.push_back({"startWithAppkey", {Value(appKey), Value(reportPolicy), channel}});
  state_.app_key = std::move(appKey);
  state_.report_policy = reportPolicy;
  state_.channel_id = std::move(channelId);
  // A second start overwrites the key, policy and channel, and both calls stay in the log.
  state_.started = true;
}

void Analytics::setAppVersion(std::string version) {
  state_.calls.push_back({"setAppVersion", {Value(version)}});
  state_.app_version = std::move(version);
}

void Analytics::beginLogPageView(std::string pageName) {
  // Page views are logged only; no begin/end pairing is kept or checked.
  state_.calls.push_back({"beginLogPageView", {Value(std::move(pageName))}});
}

void Analytics::endLogPageView(std::string pageName) {
  state_.calls.push_back({"endLogPageView", {Value(std::move(pageName))}});
}

void Analytics::reset() {
  state_ = State();
}

}  // namespace platform::services
