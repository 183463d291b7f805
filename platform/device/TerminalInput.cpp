/*
 * A reader thread polls the descriptor, splits what arrives into lines under the mutex, and posts
 * an empty task to the run loop, so a loop waiting on ready() wakes up. The main thread drains the
 * queue with nextLine and uses ended to tell when input is over.
 */
#include "platform/device/TerminalInput.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform::device {

namespace {

// How often the reader looks whether it should stop.
constexpr int kPollMilliseconds = 100;

}  // namespace

TerminalInput::TerminalInput(int fd, RunLoop& loop)
    : fd_(fd), loop_(loop), reader_([this] { read(); }) {}

TerminalInput::~TerminalInput() {
  // The reader checks stopping_ after each poll timeout, so the join may wait up to about
  // kPollMilliseconds.
  stopping_ = true;
  reader_.join();
}

std::optional<std::string> TerminalInput::nextLine() {
  const std::lock_guard lock(mutex_);
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

bool TerminalInput::ready() const {
  const std::lock_guard lock(mutex_);
  return closed_ || !lines_.empty();
}

bool TerminalInput::ended() const {
  const std::lock_guard lock(mutex_);
  return closed_ && lines_.empty();
}

void TerminalInput::read() {
  std::string buffer;
  bool closed = false;
  while (!closed && !stopping_) {
    pollfd watched{fd_, POLLIN, 0};
    const int polled = ::poll(&watched, 1, kPollMilliseconds);
    // Timeouts and interrupted polls loop back, which is where stopping_ gets rechecked.
    if (polled == 0 || (polled < 0 && errno == EINTR)) continue;
    char chunk[4096];
    const ssize_t got = polled < 0 ? -1 : ::read(fd_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got > 0) buffer.append(chunk, static_cast<std::size_t>(got));
    // End of input (a read of 0) or a failed poll or read closes the input; deliver then flushes
    // any partial line.
    closed = got <= 0;
    deliver(buffer, closed);
  }
}

void TerminalInput::deliver(std::string& buffer, bool closed) {
  bool delivered = closed;
  {
    const std::lock_guard lock(mutex_);
    for (auto end = buffer.find('\n'); end != std::string::npos; end = buffer.find('\n')) {
      std::string line = buffer.substr(0, end);
      // Drops the carriage return of a CRLF line ending.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines_.push_back(std::move(line));
      buffer.erase(0, end + 1);
      delivered = true;
    }
    // At close, trailing text without a line break becomes a last line, and the buffer is left
    // empty.
    if (closed && !buffer.empty()) lines_.push_back(std::exchange(buffer, {}));
    closed_ = closed;
  }
  // The loop is woken only when a line was queued or the input closed.
  if (delivered) loop_.post([] {});  // wakes the loop, which looks at ready()
}

}  // namespace platform::device
