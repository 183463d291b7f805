#include "tools/standin-server/StandinServer.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <utility>

#include "platform/foundation/Json.h"
#include "platform/net/FormEncoding.h"
#include "tools/standin-server/CloudServiceReplies.h"
#include "tools/standin-server/DispatchData.h"
#include "tools/standin-server/Faults.h"
#include "tools/standin-server/GeocodingReplies.h"

namespace standin {
namespace {

constexpr const char* kHost = "127.0.0.1";
constexpr const char* kAnyPath = R"(/.*)";
// An idle kept-alive connection holds stop() up for this long at most.
constexpr time_t kKeepAliveSeconds = 1;

// Address reuse only: httplib's default also shares the port, which would let a second server
// bind a port that is taken.
void reuseAddress(socket_t socket) {
  const int yes = 1;
  setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
}

std::string_view pathOf(std::string_view target) {
  return target.substr(0, target.find('?'));
}

std::string_view queryOf(std::string_view target) {
  const std::size_t mark = target.find('?');
  return mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
}

// httplib keeps multipart parts by name only, so their order is the names' order.
platform::Dictionary multipartTextFields(const httplib::Request& request) {
  platform::Dictionary form;
  for (const auto& [name, part] : request.files) {
    if (part.filename.empty()) form.set(name, part.content);
  }
  return form;
}

platform::Dictionary formOf(const httplib::Request& request) {
  if (request.is_multipart_form_data()) return multipartTextFields(request);
  if (request.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
    return platform::FormEncoding::decode(request.body);
  }
  return platform::FormEncoding::decode(queryOf(request.target));
}

std::optional<int> port(const sockaddr_in& address) {
  if (address.sin_family != AF_INET) return std::nullopt;
  return ntohs(address.sin_port);
}

bool joins(int socket, int localPort, int remotePort) {
  sockaddr_in local{};
  sockaddr_in remote{};
  socklen_t size = sizeof local;
  if (getsockname(socket, reinterpret_cast<sockaddr*>(&local), &size) != 0) return false;
  size = sizeof remote;
  if (getpeername(socket, reinterpret_cast<sockaddr*>(&remote), &size) != 0) return false;
  return port(local) == localPort && port(remote) == remotePort;
}

// The socket of the request's connection. httplib hands a handler no socket, so it is found
// among the process's open descriptors by the connection's two ports.
std::optional<int> socketOf(const httplib::Request& request) {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
    const std::string name = entry.path().filename().string();
    int socket = -1;
    if (std::from_chars(name.data(), name.data() + name.size(), socket).ec != std::errc()) continue;
    if (joins(socket, request.local_port, request.remote_port)) return socket;
  }
  return std::nullopt;
}

// Ends the request's connection without a reply: httplib's own write of the reply then fails
// and it closes the socket.
void closeConnection(const httplib::Request& request) {
  if (const std::optional<int> socket = socketOf(request)) shutdown(*socket, SHUT_RDWR);
}

// Whether the client has closed its end (it gave up waiting).
bool clientGone(const httplib::Request& request) {
  const std::optional<int> socket = socketOf(request);
  if (!socket) return true;
  char byte = 0;
  return recv(*socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
}

void respond(httplib::Response& response, const ScriptedReply& reply) {
  response.status = reply.status;
  response.set_content(reply.body, reply.contentType.c_str());
}

}  // namespace

struct StandinServer::Impl {
  // A failed constructor destroys the Impl too, so the listening thread is ended here.
  ~Impl() { stop(); }

  void stop() {
    faults.stop();  // a delayed reply holds a worker, which the server's stop waits for
    server.stop();
    if (listener.joinable()) listener.join();
  }

  // The request as received, recorded.
  RecordedRequest receive(const httplib::Request& request) {
    // The raw target keeps the path exactly as the client sent it.
    RecordedRequest received{request.method, std::string(pathOf(request.target)), formOf(request),
                             request.get_header_value("Content-Type")};
    const std::lock_guard lock(mutex);
    recorded.push_back(received);
    return received;
  }

  void answer(const httplib::Request& request, const RecordedRequest& received,
              httplib::Response& response) {
    const std::string& path = received.path;
    const platform::Dictionary& form = received.form;
    if (auto own = faults.answer(path, form)) return respond(response, *own);
    const std::optional<Fault> fault = faults.forPath(path);
    if (fault) {
      switch (fault->kind) {
        case Fault::Kind::ErrorPage:
          return respond(response, Faults::errorPage());
        case Fault::Kind::Garbage:
          return respond(response, Faults::garbage());
        case Fault::Kind::Close:
          return closeConnection(request);
        case Fault::Kind::Delay:
          faults.wait(fault->delaySeconds);
          // What nobody waits for any more is dropped, not acted on.
          if (clientGone(request)) return closeConnection(request);
          break;
        case Fault::Kind::Truncated:
          break;
      }
    }
    const std::optional<ScriptedReply> reply = replyFor(request, path, form);
    if (!reply) {
      response.status = 404;
      return;
    }
    const bool cut = fault && fault->kind == Fault::Kind::Truncated;
    respond(response, cut ? Faults::truncated(*reply) : *reply);
  }

  std::optional<ScriptedReply> replyFor(const httplib::Request& request, std::string_view path,
                                        const platform::Dictionary& form) {
    const std::lock_guard lock(mutex);
    const auto scripted = replies.find(path);
    return scripted != replies.end() ? scripted->second : defaultReply(request, path, form);
  }

  // Asked only when nothing is scripted: a registration changes the data.
  std::optional<ScriptedReply> defaultReply(const httplib::Request& request, std::string_view path,
                                            const platform::Dictionary& form) {
    if (auto reply = GeocodingReplies::answer(path, form)) return reply;
    if (auto reply = cloud.answer(path, form, request.get_file_value("file").content)) {
      return reply;
    }
    return dispatch.answer(path, form);
  }

  httplib::Server server;
  std::thread listener;
  std::atomic<bool> listenEnded = false;
  int port = 0;
  mutable std::mutex mutex;
  std::map<std::string, ScriptedReply, std::less<>> replies;
  std::vector<RecordedRequest> recorded;
  CloudServiceReplies cloud;
  DispatchData dispatch;
  Faults faults;
  RequestLog log;
};

ScriptedReply ScriptedReply::json(const platform::Value& body, int status) {
  return {status, "application/json", platform::Json::write(body)};
}

StandinServer::StandinServer(int port, RequestLog log) : impl_(std::make_unique<Impl>()) {
  Impl& impl = *impl_;
  impl.log = std::move(log);
  const httplib::Server::Handler handler = [&impl](const httplib::Request& request,
                                                   httplib::Response& response) {
    const RecordedRequest received = impl.receive(request);
    impl.answer(request, received, response);
    if (impl.log) impl.log(received, response.status);
  };
  impl.server.Get(kAnyPath, handler)
      .Post(kAnyPath, handler)
      .Put(kAnyPath, handler)
      .Patch(kAnyPath, handler)
      .Delete(kAnyPath, handler)
      .Options(kAnyPath, handler);
  // Checked while a dispatch route runs, which is inside answer() and so under the lock.
  impl.dispatch.setUploadState(
      [&impl](std::string_view address) { return impl.cloud.uploadState(address); });
  impl.server.set_socket_options(reuseAddress);
  impl.server.set_keep_alive_timeout(kKeepAliveSeconds);

  if (port == 0) {
    impl.port = impl.server.bind_to_any_port(kHost);
  } else {
    impl.port = impl.server.bind_to_port(kHost, port) ? port : -1;
  }
  if (impl.port < 0) {
    throw std::runtime_error("cannot listen on " + std::string(kHost) + ":" + std::to_string(port));
  }

  impl.listener = std::thread([&impl] {
    impl.server.listen_after_bind();
    impl.listenEnded = true;
  });
  while (!impl.server.is_running() && !impl.listenEnded) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  if (!impl.server.is_running()) {
    impl.listener.join();
    throw std::runtime_error("the server on port " + std::to_string(impl.port) + " did not start");
  }
}

StandinServer::~StandinServer() = default;

int StandinServer::port() const {
  return impl_->port;
}

std::string StandinServer::baseUrl() const {
  return "http://" + std::string(kHost) + ":" + std::to_string(impl_->port) + "/";
}

void StandinServer::script(const std::string& path, ScriptedReply reply) {
  std::lock_guard lock(impl_->mutex);
  impl_->replies.insert_or_assign(path, std::move(reply));
}

std::vector<RecordedRequest> StandinServer::requests() const {
  std::lock_guard lock(impl_->mutex);
  return impl_->recorded;
}

DispatchData& StandinServer::dispatchData() {
  return impl_->dispatch;
}

Faults& StandinServer::faults() {
  return impl_->faults;
}

void StandinServer::stop() {
  impl_->stop();
}

}  // namespace standin
