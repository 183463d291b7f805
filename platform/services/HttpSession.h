// HttpSession: the session-based HTTP client. It sends requests of any method through one
// transport, each with a success and a failure closure, under a named background configuration,
// and lists the tasks still in flight.
//
//   HttpSession session(installationId);   // the configuration's identifier
//   session.addAcceptableContentType("text/html");
//   session.request("GET", address, {{"page", 1}}, [](Value reply) { ... },
//                   [](const TransportError& error) { ... });
//
// Replies are read as HttpTransport reads them: the JSON types, plus the types added here. Until a
// transport is set, a CurlTransport is made for the first request. The closures run on the main
// queue, exactly one of them per request (an empty one is skipped); a session destroyed first
// drops them. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/net/HttpTransport.h"

namespace platform::services {

class HttpSession final {
 public:
  using Success = std::function<void(Value reply)>;
  using Failure = std::function<void(const TransportError& error)>;

  struct Task {
    std::uint64_t identifier = 0;
    std::string method;
    std::string url;
  };

  explicit HttpSession(std::string configurationIdentifier);
  HttpSession(const HttpSession&) = delete;
  HttpSession& operator=(const HttpSession&) = delete;

  const std::string& configurationIdentifier() const { return configuration_identifier_; }

  // Null goes back to a CurlTransport made on the next request. The tasks of the transport that
  // is let go are no longer listed; their closures still run if it answers.
  void setTransport(std::shared_ptr<HttpTransport> transport);

  // Accepted besides the JSON types; a type already there is not added again.
  const std::vector<std::string>& acceptableContentTypes() const { return acceptable_types_; }
  void addAcceptableContentType(std::string type);

  // "POST" and "PUT" send the parameters in the body, any other method as the query.
  void request(std::string method, std::string url, Dictionary parameters, Success success,
               Failure failure);

  // The requests sent and not yet answered, oldest first.
  const std::vector<Task>& tasks() const { return tasks_; }

 private:
  void finish(std::uint64_t identifier);

  std::string configuration_identifier_;
  std::shared_ptr<HttpTransport> transport_;
  std::vector<std::string> acceptable_types_;
  std::vector<Task> tasks_;
  std::uint64_t next_identifier_ = 1;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::services
