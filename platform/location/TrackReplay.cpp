/*
 * Plays a track back as a chain of one-shot timers. The constructor computes every offset and the
 * start time; each timer delivers one point after scheduling the next.
 */
#include "platform/location/TrackReplay.h"

#include <algorithm>
#include <utility>

namespace platform::location {

TrackReplay::TrackReplay(GpxTrack track, double speedFactor, Deliver deliver)
    : track_(std::move(track)),
      offsets_(track_.replayOffsets(speedFactor)),
      deliver_(std::move(deliver)),
      start_(RunLoop::main().now()) {
  scheduleNext();
}

void TrackReplay::scheduleNext() {
  if (isFinished()) {
    timer_.reset();
    return;
  }
  // Measured from start_, so a late timer adds no lag. With start 100, offset 3 and now 102.5, the
  // delay is 0.5; an overdue point gets 0.
  const TimeInterval delay = std::max(0.0, start_ + offsets_[next_] - RunLoop::main().now());
  timer_ = Timer::scheduled(delay, false, RunLoopMode::Common, [this] { deliverNext(); });
}

void TrackReplay::deliverNext() {
  // Copies, and the next point scheduled first: the deliverer may end the replay.
  const GpxPoint point = track_.points()[next_++];
  const Deliver deliver = deliver_;
  scheduleNext();
  deliver(point);
}

}  // namespace platform::location
