// Dispatch helpers: run a closure on the main queue, on the main queue after a delay, or on a
// background thread.
//
//   dispatch::background([] { insertRows(); dispatch::main([] { reload(); }); });
//
// Background tasks run on a small pool of real threads; each holds a RunLoop::PendingWork token
// so RunLoop::runUntilIdle() waits for them (tests drain background work deterministically).
#pragma once

#include <functional>

#include "platform/foundation/Clock.h"

namespace platform::dispatch {

using Task = std::function<void()>;

void main(Task task);
void after(TimeInterval seconds, Task task);
void background(Task task);

}  // namespace platform::dispatch
