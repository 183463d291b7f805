// GpxTrack: the points of a GPX file, read by a small tolerant parser: every <trkpt>, <wpt> and
// <rtept> element with lat and lon attributes, in the order of the file, with its <ele> and
// <time> when present. Anything else in the file is ignored, and so is a point without a usable
// coordinate.
//
//   std::optional<GpxTrack> track = GpxTrack::load("drive.gpx");
//   std::vector<TimeInterval> at = track->replayOffsets(2.0);   // at twice the recorded pace
//
// A plain value; any thread.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/map/Coordinate.h"

namespace platform::location {

struct GpxPoint {
  map::Coordinate coordinate;
  std::optional<double> elevation;  // metres
  std::optional<Date> time;         // from an ISO 8601 <time> (UTC unless an offset is given)
};

class GpxTrack final {
 public:
  // None when the text holds no point.
  static std::optional<GpxTrack> parse(std::string_view xml);
  // None when the file cannot be read or holds no point.
  static std::optional<GpxTrack> load(const std::filesystem::path& path);

  const std::vector<GpxPoint>& points() const { return points_; }

  // When to replay each point, in seconds after the first, at `speedFactor` (above zero) times
  // the recorded pace. When every point has a time, its offset is its time after the first
  // point's (a time earlier than the one before counts as that one); otherwise the points are a
  // second apart at speed factor 1.
  std::vector<TimeInterval> replayOffsets(double speedFactor) const;

 private:
  explicit GpxTrack(std::vector<GpxPoint> points) : points_(std::move(points)) {}

  std::vector<GpxPoint> points_;
};

}  // namespace platform::location
