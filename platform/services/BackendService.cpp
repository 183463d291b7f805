#include "platform/services/BackendService.h"

#include <utility>

namespace platform::services {

BackendService& BackendService::shared() {
  static BackendService service;
  return service;
}

void BackendService::setApplicationId(std::string applicationId, std::string clientKey) {
  // Copies go into the call record before the moves below; swapping the order would log empty
  // texts.
  state_.calls.push_back({"setApplicationId", {Value(applicationId), Value(clientKey)}});
  state_.application_id = std::move(applicationId);
  state_.client_key = std::move(clientKey);
  state_.started = true;
}

void BackendService::saveInstallationInBackground(Dictionary installation) {
  // The installation is stored twice, once in the call log and once in the saved list, so the two
  // stay in step.
  state_.calls.push_back({"saveInstallationInBackground", {Value(installation)}});
  state_.installations.push_back(std::move(installation));
}

void BackendService::reset() {
  state_ = State();
}

}  // namespace platform::services
