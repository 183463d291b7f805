// TerminalInput: the lines a person types, read on a thread of its own so that the main run loop
// keeps running while nobody types. Each line read wakes the run loop; the device takes the
// lines from the main thread.
//
//   TerminalInput input(STDIN_FILENO, RunLoop::main());
//   RunLoop::main().runUntil([&] { return input.ready(); }, 0.25);
//   if (auto line = input.nextLine()) device.execute(*line);
//
// The reader stops when the input ends or the object goes; the destructor waits for it. The
// object itself is for the main thread.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace platform::device {

class TerminalInput final {
 public:
  // Starts reading the file descriptor (which stays open: the caller owns it).
  TerminalInput(int fd, RunLoop& loop);
  ~TerminalInput();
  TerminalInput(const TerminalInput&) = delete;
  TerminalInput& operator=(const TerminalInput&) = delete;

  // The oldest line not taken yet, without its line break.
  std::optional<std::string> nextLine();
  // A line waits, or the input has ended.
  bool ready() const;
  // The input has ended and every line was taken.
  bool ended() const;

 private:
  void read();
  // Queues the complete lines of the buffer (all of it when the input has ended).
  void deliver(std::string& buffer, bool closed);

  const int fd_;
  RunLoop& loop_;
  mutable std::mutex mutex_;
  std::deque<std::string> lines_;
  bool closed_ = false;
  std::atomic<bool> stopping_ = false;
  std::thread reader_;  // last: it starts once everything it uses is there
};

}  // namespace platform::device
