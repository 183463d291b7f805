/*
 * Keeps one process-wide distance function and answers queries through it.
 */
#include "app/model/CurrentLocationSource.h"

#include <utility>

namespace {

CurrentLocationSource::MetersTo& installed() {
  static CurrentLocationSource::MetersTo metersTo;
  return metersTo;
}

}  // namespace

void CurrentLocationSource::install(MetersTo metersTo) {
  installed() = std::move(metersTo);
}

std::optional<double> CurrentLocationSource::metersTo(Coordinate point) {
  const MetersTo& metersTo = installed();
  // Empty until installed, or after install({}).
  if (!metersTo) return std::nullopt;
  return metersTo(point);
}
