// TrackReplay: plays the points of a GpxTrack back on the main run loop's clock, each at its
// replay offset, through a one-shot timer per point. It runs from construction until the last
// point or until it is destroyed (which cancels the rest).
//
//   TrackReplay replay(*GpxTrack::load("drive.gpx"), 2.0,
//                      [](const GpxPoint& point) { source.setPosition(...); });
//
// The timers run in the common modes, so the track goes on while the user drags.
// Main thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/location/GpxTrack.h"

namespace platform::location {

class TrackReplay final {
 public:
  using Deliver = std::function<void(const GpxPoint&)>;

  // The first point is delivered on the next pass of the loop. `speedFactor` must be above zero.
  TrackReplay(GpxTrack track, double speedFactor, Deliver deliver);
  TrackReplay(const TrackReplay&) = delete;
  TrackReplay& operator=(const TrackReplay&) = delete;

  bool isFinished() const { return next_ >= track_.points().size(); }

 private:
  void scheduleNext();
  void deliverNext();

  GpxTrack track_;
  std::vector<TimeInterval> offsets_;
  Deliver deliver_;
  Date start_;
  std::size_t next_ = 0;
  ScopedTimer timer_;
};

}  // namespace platform::location
