// Faults: what the stand-in server answers instead of a path's reply while a scenario has switched
// a fault on for that path, or for every path but the server's own ("/standin/..."), so that a
// device scenario sees how the application meets a server that fails.
//
//   "error-page"  HTTP 500 with an HTML page; the request is not acted on
//   "garbage"     200 "application/json" with a body that is not JSON; not acted on
//   "truncated"   the path's own reply cut in half: the request was acted on, its reply lost
//   "delay"       the request held for "seconds" (kDefaultDelaySeconds, longer than the
//                 application's default time-out), then answered as usual, unless the client has
//                 given up waiting by then: such a request is dropped, not acted on
//   "close"       the connection closed without a reply; not acted on
//   "none"        the fault of that path (or the one for every path) switched off
//
//   Faults faults;
//   faults.answer("/standin/fault", {{"path", "walker/respond-order"}, {"fault", "close"}});
//   faults.forPath("/walker/respond-order");      // Fault::Kind::Close
//
// Paths are compared without their leading slashes, so "walker/history" names the application's
// "//walker/history" too. A fault for one path wins over the one for every path. Any thread.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "tools/standin-server/StandinServer.h"

namespace standin {

struct Fault {
  enum class Kind { ErrorPage, Garbage, Truncated, Delay, Close };
  Kind kind = Kind::ErrorPage;
  double delaySeconds = 0;  // for Delay
};

class Faults final {
 public:
  static constexpr std::string_view kPath = "/standin/fault";
  static constexpr double kDefaultDelaySeconds = 65;

  Faults() = default;
  Faults(const Faults&) = delete;
  Faults& operator=(const Faults&) = delete;

  // Switches the fault of `path` (every path but the server's own when empty) on, or off with
  // none.
  void set(std::string_view path, std::optional<Fault> fault);
  // The fault switched on for a request to `path`; none for the server's own paths.
  std::optional<Fault> forPath(std::string_view path) const;

  // The answer of kPath: the form's "fault" (a kind above, or "none") set for its "path" (every
  // path when absent or empty), with "seconds" for a delay; 400 for a form it cannot read. None
  // for other paths.
  std::optional<ScriptedReply> answer(std::string_view path, const platform::Dictionary& form);
  // Reads the form of kPath and sets it; the reason when it cannot be read.
  std::optional<std::string> apply(const platform::Dictionary& form);

  // The answers of the faults that replace a reply without acting on the request.
  static ScriptedReply errorPage();
  static ScriptedReply garbage();
  // The reply with its body cut in half.
  static ScriptedReply truncated(ScriptedReply reply);

  // Waits out a delay; returns early once stop() has been called.
  void wait(double seconds);
  // Ends every wait, now and later (the server is stopping).
  void stop();

 private:
  mutable std::mutex mutex_;
  std::condition_variable stopped_;
  bool stopping_ = false;
  std::map<std::string, Fault, std::less<>> faults_;  // by path without leading slashes; "" all
};

}  // namespace standin
