/*
 * Sends each request through one shared transport, made as a CurlTransport on first use, and lists
 * it in tasks_ from send until its reply. Each reply closure checks a weak copy of alive_ before
 * touching the session, removes its task by identifier, then runs the failure or the success
 * closure.
 */
#include "platform/services/HttpSession.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/net/CurlTransport.h"

namespace platform::services {

HttpSession::HttpSession(std::string configurationIdentifier)
    : configuration_identifier_(std::move(configurationIdentifier)) {}

void HttpSession::setTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = std::move(transport);
  // The listed tasks belong to the transport being let go; when they answer later, finish finds
  // nothing to erase.
  tasks_.clear();
}

void HttpSession::addAcceptableContentType(std::string type) {
  if (std::ranges::find(acceptable_types_, type) == acceptable_types_.end()) {
    acceptable_types_.push_back(std::move(type));
  }
}

void HttpSession::request(std::string method, std::string url, Dictionary parameters,
                          Success success, Failure failure) {
  if (transport_ == nullptr) transport_ = std::make_shared<CurlTransport>();
  // Identifiers start at 1 and rise with each request, so a reply removes only its own task.
  const std::uint64_t identifier = next_identifier_++;
  tasks_.push_back({identifier, method, url});
  transport_->send(
      {.method = std::move(method),
       .url = std::move(url),
       .form = std::move(parameters),
       .extraContentTypes = acceptable_types_},
      [this, alive = std::weak_ptr<const bool>(alive_), identifier, success = std::move(success),
       failure = std::move(failure)](Value reply, std::optional<TransportError> error) {
        // alive_ is owned by the session, so an expired weak copy means the session, and the
        // captured this, is gone.
        if (alive.expired()) return;
        // The task is removed before either closure runs, so tasks() called inside a closure no
        // longer lists it.
        finish(identifier);
        if (error) {
          if (failure) failure(*error);
        } else if (success) {
          success(std::move(reply));
        }
      });
}

void HttpSession::finish(std::uint64_t identifier) {
  std::erase_if(tasks_, [identifier](const Task& task) { return task.identifier == identifier; });
}

}  // namespace platform::services
