// ReportRoutes: the location report and the stand-in's own look at it.
//
// "/walker/report" (a signed-in driver's "longitude", "latitude", "time" and "order_id", the
// open order or empty) records the driver's last report in DispatchState::lastReports and his
// position in his record; coordinates that are not numbers are refused with kBadPosition.
//
// "/standin/expect-report" lets a device scenario check what was recorded: it answers 200 when
// the last report of "walker_id" matches every field the form gives ("latitude" and
// "longitude" within "within" metres, 1000 by default, so a GCJ-02 report matches the WGS-84
// point it was made from; "order_id" as text, "" for none), else 409 naming the mismatch, so
// the device's server command fails. Both answer with the report under "data".
#pragma once

#include <optional>

#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kBadPosition = 4011;

void addReportRoutes(Routes& routes);

// A finite number, sent as a number or as a whole text of one; none otherwise.
std::optional<double> numberOf(const platform::Value& field);
// Great-circle distance (haversine) in metres.
double metersBetween(double latitude1, double longitude1, double latitude2, double longitude2);

}  // namespace standin
