// StandinServer: the stand-in dispatch server on 127.0.0.1, for the demo and the integration tests.
//
// It listens on a free port in a thread of its own and answers each path, whatever the method,
// with the reply scripted for it (status, content type, body); unscripted paths get 404 with an
// empty body, except the geocoder's, the storage's and the store's, which get the defaults of
// GeocodingReplies and CloudServiceReplies, and the dispatch server's, which DispatchData answers
// from its drivers and orders. A fault switched on for a path (Faults) comes before all of them.
// Every request is recorded, and told to the log given, if any, once answered.
//
//   StandinServer server;                       // accepting once constructed, port chosen freely
//   server.script("/walker/login", {200, "application/json", R"({"success":1})"});
//   transport.send({.url = server.baseUrl() + "walker/login"}, ...);
//   server.requests().back().form["phone"];
//
// script() and requests() may be called from any thread; construction, stop() and destruction
// belong to the owning thread.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Value.h"

namespace standin {

class DispatchData;
class Faults;

struct ScriptedReply {
  int status = 200;
  std::string contentType = "application/json";
  std::string body;

  // `body` written as JSON.
  static ScriptedReply json(const platform::Value& body, int status = 200);
};

struct RecordedRequest {
  std::string method;
  std::string path;           // as received (a leading "//" kept), without the query
  platform::Dictionary form;  // urlencoded body, multipart text fields or query, decoded, in order
  std::string contentType;
};

// Told of each request once it is answered, on one of the server's threads: the request and the
// reply's HTTP status (below 0 when the connection was closed without a reply).
using RequestLog = std::function<void(const RecordedRequest& request, int status)>;

class StandinServer final {
 public:
  // Starts listening on 127.0.0.1; port 0 picks a free one. Returns once connections are
  // accepted; throws std::runtime_error when the port cannot be bound.
  explicit StandinServer(int port = 0, RequestLog log = {});
  ~StandinServer();
  StandinServer(const StandinServer&) = delete;
  StandinServer& operator=(const StandinServer&) = delete;

  int port() const;
  // "http://127.0.0.1:<port>/"
  std::string baseUrl() const;

  // The reply for requests whose path is exactly `path` (as received: "//walker/history" differs
  // from "/walker/history"). A later call for the same path replaces the reply.
  void script(const std::string& path, ScriptedReply reply);
  // Every request received so far, oldest first.
  std::vector<RecordedRequest> requests() const;
  // The drivers and orders the dispatch paths are answered from.
  DispatchData& dispatchData();
  // The faults answered in place of the replies ("/standin/fault"); they win over scripts.
  Faults& faults();

  // Stops accepting and waits for the listening thread; safe to call more than once.
  void stop();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace standin
