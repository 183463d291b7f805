/*
 * Keeps a table of switched-on faults keyed by path without leading slashes, where the key ""
 * stands for every path. apply reads the control form of kPath into set, and answer wraps apply in
 * an HTTP reply. forPath looks up a specific path first and then the catch-all, skipping the
 * server's own "standin/" paths. One mutex guards the table and also backs the condition variable
 * that wait and stop use.
 */
#include "tools/standin-server/Faults.h"

#include <array>
#include <chrono>
#include <utility>

using platform::Dictionary;
using platform::Value;

namespace standin {
namespace {

constexpr std::string_view kOwnPathPrefix = "standin/";
constexpr std::string_view kNoFault = "none";

// The only fault names apply accepts. Their order does not matter, since lookup is an exact match.
constexpr std::array<std::pair<std::string_view, Fault::Kind>, 5> kKinds{{
    {"error-page", Fault::Kind::ErrorPage},
    {"garbage", Fault::Kind::Garbage},
    {"truncated", Fault::Kind::Truncated},
    {"delay", Fault::Kind::Delay},
    {"close", Fault::Kind::Close},
}};

std::string_view withoutLeadingSlashes(std::string_view path) {
  const std::size_t first = path.find_first_not_of('/');
  // "//walker/history" becomes "walker/history". A path made only of slashes, such as "/", becomes
  // "" and so names every path.
  return first == std::string_view::npos ? std::string_view() : path.substr(first);
}

std::optional<Fault::Kind> kindNamed(std::string_view name) {
  for (const auto& [known, kind] : kKinds) {
    if (known == name) return kind;
  }
  return std::nullopt;
}

ScriptedReply badRequest(const std::string& reason) {
  return {400, "text/plain", reason};
}

}  // namespace

void Faults::set(std::string_view path, std::optional<Fault> fault) {
  const std::lock_guard lock(mutex_);
  const std::string key(withoutLeadingSlashes(path));
  if (fault) {
    faults_.insert_or_assign(key, *fault);
  } else {
    faults_.erase(key);
  }
}

std::optional<Fault> Faults::forPath(std::string_view path) const {
  const std::string_view key = withoutLeadingSlashes(path);
  // The server's own paths are exempt, so the fault control at kPath stays reachable while a
  // catch-all fault is on. This check runs before the lock is taken.
  if (key.starts_with(kOwnPathPrefix)) return std::nullopt;
  const std::lock_guard lock(mutex_);
  // The specific path is tried first, then "", so a per-path fault wins over the catch-all.
  for (const std::string_view candidate : {key, std::string_view()}) {
    if (const auto found = faults_.find(candidate); found != faults_.end()) return found->second;
  }
  return std::nullopt;
}

std::optional<ScriptedReply> Faults::answer(std::string_view path, const Dictionary& form) {
  if (path != kPath) return std::nullopt;
  if (std::optional<std::string> reason = apply(form)) return badRequest(*reason);
  // On success the reply echoes the form's "path" and "fault" as received.
  return ScriptedReply::json(Dictionary{{"path", form["path"]}, {"fault", form["fault"]}});
}

std::optional<std::string> Faults::apply(const Dictionary& form) {
  const std::string name = form["fault"].text();
  const std::string path = form["path"].text();
  if (name == kNoFault) {
    set(path, std::nullopt);
    return std::nullopt;
  }
  const std::optional<Fault::Kind> kind = kindNamed(name);
  if (!kind) {
    return "\"fault\" is one of error-page, garbage, truncated, delay, close or none";
  }
  // A delay without "seconds" uses kDefaultDelaySeconds (65). Other kinds carry the value unused.
  Fault fault{*kind, kDefaultDelaySeconds};
  if (const Value& seconds = form["seconds"]; !seconds.isNil()) {
    fault.delaySeconds = seconds.doubleValue();
    // Written as a negation, so zero, negative values and NaN are all refused.
    if (!(fault.delaySeconds > 0)) return "\"seconds\" is a number of seconds above 0";
  }
  set(path, fault);
  return std::nullopt;
}

ScriptedReply Faults::errorPage() {
  return {500, "text/html",
          "<html><head><title>500 Internal Server Error</title></head>"
          "<body><h1>Internal Server Error</h1></body></html>"};
}

ScriptedReply Faults::garbage() {
  return {200, "application/json", "\x1f\x8b garbage \xff\xfe{{ not json"};
}

ScriptedReply Faults::truncated(ScriptedReply reply) {
  // Keeps the first half, rounded down: an 11-byte body is cut to 5 bytes.
  reply.body.resize(reply.body.size() / 2);
  return reply;
}

void Faults::wait(double seconds) {
  std::unique_lock lock(mutex_);
  // The predicate is checked before waiting. After stop(), any wait returns at once, since
  // stopping_ is never cleared.
  stopped_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return stopping_; });
}

void Faults::stop() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  stopped_.notify_all();
}

}  // namespace standin
