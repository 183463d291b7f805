// BackendService: the stand-in of the backend-service client that registers the device for
// pushes. It keeps the application id and client key it was started with and the installations
// saved in the background, and records every call.
//
//   BackendService::shared().setApplicationId(appId, clientKey);
//   BackendService::shared().saveInstallationInBackground(
//       {{"deviceToken", token}, {"custom_id", walkerId}, {"deviceType", "ios"}});
//
// Nothing is sent and nothing is printed (the keys are secrets). Main thread only.
#pragma once

#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/services/ServiceCall.h"

namespace platform::services {

class BackendService final {
 public:
  static BackendService& shared();
  BackendService(const BackendService&) = delete;
  BackendService& operator=(const BackendService&) = delete;

  void setApplicationId(std::string applicationId, std::string clientKey);
  // Fire and forget: the save is recorded and never reports back.
  void saveInstallationInBackground(Dictionary installation);

  bool isStarted() const { return state_.started; }
  const std::string& applicationId() const { return state_.application_id; }
  const std::string& clientKey() const { return state_.client_key; }
  const std::vector<Dictionary>& savedInstallations() const { return state_.installations; }
  const std::vector<ServiceCall>& calls() const { return state_.calls; }
  // Back to a client that was never started (between tests).
  void reset();

 private:
  BackendService() = default;

  struct State {
    bool started = false;
    std::string application_id;
    std::string client_key;
    std::vector<Dictionary> installations;
    std::vector<ServiceCall> calls;
  };

  State state_;
};

}  // namespace platform::services
