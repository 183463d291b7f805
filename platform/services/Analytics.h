// Analytics: the stand-in of the usage-analytics client. It keeps the app key, report policy,
// channel and application version it was started with, and records every call (the page views
// among them).
//
//   Analytics& analytics = Analytics::shared();
//   analytics.setAppVersion(Bundle::shortVersionString());
//   analytics.startWithAppkey(key, 0, std::nullopt);   // policy 0, no channel
//   analytics.beginLogPageView("BaseVC");
//
// Nothing is sent and nothing is printed (the key is a secret). Main thread only.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/services/ServiceCall.h"

namespace platform::services {

class Analytics final {
 public:
  static Analytics& shared();
  Analytics(const Analytics&) = delete;
  Analytics& operator=(const Analytics&) = delete;

  // A channel of std::nullopt is recorded as an absent argument.
  void startWithAppkey(std::string appKey, int reportPolicy, std::optional<std::string> channelId);
  void setAppVersion(std::string version);
  void beginLogPageView(std::string pageName);
  void endLogPageView(std::string pageName);

  bool isStarted() const { return state_.started; }
  const std::string& appKey() const { return state_.app_key; }
  int reportPolicy() const { return state_.report_policy; }
  const std::optional<std::string>& channelId() const { return state_.channel_id; }
  const std::string& appVersion() const { return state_.app_version; }
  const std::vector<ServiceCall>& calls() const { return state_.calls; }
  // Back to a client that was never started (between tests).
  void reset();

 private:
  struct State {
    bool started = false;
    std::string app_key;
    int report_policy = 0;
    std::optional<std::string> channel_id;
    std::string app_version;
    std::vector<ServiceCall> calls;
  };

  Analytics() = default;

  State state_;
};

}  // namespace platform::services
