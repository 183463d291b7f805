// standin-server: runs the stand-in dispatch server on 127.0.0.1 until SIGINT or SIGTERM.
//
//   standin-server --port 0 --script replies.json --fault '{"path": "walker/login", "fault":
//   "close"}'
//
// The script file maps paths to replies; a body that is not text is sent as its JSON:
//   {"/walker/login": {"status": 200, "contentType": "application/json", "body": {"success": 1}}}
// Each --fault switches a fault on from the start, with the form "/standin/fault" takes (Faults).
// Each request is written to the standard output once answered, a line each, as the server
// received it, with the reply's status (the form's password and session token hidden):
//   POST /walker/login 200 {"phone":"13800000000","password":"***","version":"1.0"}
#include <pthread.h>

#include <charconv>
#include <csignal>
#include <exception>
#include <fstream>
#include <iostream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Json.h"
#include "tools/standin-server/Faults.h"
#include "tools/standin-server/StandinServer.h"

namespace {

constexpr int kDefaultPort = 8700;
constexpr int kMaxPort = 65535;
constexpr const char* kUsage =
    "usage: standin-server [--port N] [--script FILE] [--fault JSON]...\n";

struct Options {
  int port = kDefaultPort;
  std::string scriptFile;
  std::vector<std::string> faults;
};

std::optional<int> parsePort(std::string_view text) {
  int port = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
  if (error != std::errc() || end != text.data() + text.size() || port < 0 || port > kMaxPort) {
    return std::nullopt;
  }
  return port;
}

std::optional<Options> parseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view name = argv[i];
    const std::string_view value = argv[i + 1];
    if (name == "--port") {
      const auto port = parsePort(value);
      if (!port) return std::nullopt;
      options.port = *port;
    } else if (name == "--script") {
      options.scriptFile = value;
    } else if (name == "--fault") {
      options.faults.emplace_back(value);
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) return std::nullopt;  // an option without its value
  return options;
}

// Throws on an unreadable file or a script of the wrong shape.
void loadScript(const std::string& file, standin::StandinServer& server) {
  std::ifstream in(file);
  if (!in) throw std::runtime_error("cannot read " + file);
  const auto script = nlohmann::json::parse(in);
  if (!script.is_object()) throw std::runtime_error(file + ": expected an object of paths");
  for (const auto& [path, reply] : script.items()) {
    if (!reply.is_object()) throw std::runtime_error(file + ": the reply for " + path);
    standin::ScriptedReply scripted;
    scripted.status = reply.value("status", scripted.status);
    scripted.contentType = reply.value("contentType", scripted.contentType);
    if (const auto body = reply.find("body"); body != reply.end()) {
      scripted.body = body->is_string() ? body->get<std::string>() : body->dump();
    }
    server.script(path, std::move(scripted));
  }
}

// Throws on a fault that is not a form "/standin/fault" takes.
void switchFaultsOn(const std::vector<std::string>& faults, standin::StandinServer& server) {
  for (const std::string& text : faults) {
    const std::optional<platform::Value> form = platform::Json::parse(text);
    if (!form || !form->isDictionary()) throw std::runtime_error("--fault: not a JSON object");
    if (auto reason = server.faults().apply(form->dictionary())) {
      throw std::runtime_error("--fault: " + *reason);
    }
  }
}

// Request lines come from several server threads: each is written whole.
void writeRequest(const standin::RecordedRequest& request, int status) {
  static std::mutex writing;
  platform::Dictionary form = request.form;
  // The log is a file anyone at the machine may read: it keeps no credential.
  for (const char* secret : {"password", "token"}) {
    if (form.contains(secret)) form.set(secret, "***");
  }
  const std::string shown = status < 0 ? "(no reply)" : std::to_string(status);
  const std::lock_guard lock(writing);
  std::cout << request.method << ' ' << request.path << ' ' << shown << ' '
            << platform::Json::write(form) << std::endl;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parseOptions(argc, argv);
  if (!options) {
    std::cerr << kUsage;
    return 2;
  }

  // Blocked before the server's threads start so that they inherit the mask and only sigwait
  // below receives the stop signals.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  try {
    standin::StandinServer server(options->port, writeRequest);
    if (!options->scriptFile.empty()) loadScript(options->scriptFile, server);
    switchFaultsOn(options->faults, server);
    std::cout << "standin-server listening on " << server.baseUrl() << std::endl;
    int received = 0;
    sigwait(&stopSignals, &received);
    server.stop();
  } catch (const std::exception& error) {
    std::cerr << "standin-server: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
