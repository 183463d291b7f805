/*
 * Moves a passenger-style order through arrival, start and completion, and reports its running
 * figures while it is driven. The state changes go through driverStep with the statuses each step
 * accepts, and each lambda changes the order only after driverStep lets it through. Distance
 * builds up in the order itself. Each position received while the order is in kDriving adds its
 * straight-line kilometres from the stored running position to "running_distance". The start
 * records "running_since", from which the minutes are counted.
 */
#include "tools/standin-server/PassengerTripRoutes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/foundation/Clock.h"
#include "tools/standin-server/DemoData.h"
#include "tools/standin-server/DriverStep.h"
#include "tools/standin-server/OrderRoutes.h"
#include "tools/standin-server/ReportRoutes.h"
#include "tools/standin-server/Tariff.h"

using platform::Dictionary;
using platform::Value;

namespace standin {
namespace {

constexpr int kWaiting = 4;
constexpr int kDriving = 5;
constexpr int kAtDestination = 6;
constexpr double kMetresPerKilometre = 1000.0;
constexpr double kSecondsPerMinute = 60.0;

struct Position {
  double latitude = 0;
  double longitude = 0;
};

double now() {
  return platform::SystemClock().now();
}

// The form's position; none when it is not two numbers.
std::optional<Position> positionOf(const Dictionary& form) {
  const std::optional<double> latitude = numberOf(form["latitude"]);
  const std::optional<double> longitude = numberOf(form["longitude"]);
  if (!latitude || !longitude) return std::nullopt;
  return Position{*latitude, *longitude};
}

double kilometresBetween(Position from, Position to) {
  return metersBetween(from.latitude, from.longitude, to.latitude, to.longitude) /
         kMetresPerKilometre;
}

double roundedToTenths(double value) {
  // 1.26 becomes 12.6, rounds to 13 and comes back as 1.3.
  return std::round(value * 10) / 10;
}

// Adds the way from the last running position to the form's position.
void drive(Dictionary& order, const Dictionary& form) {
  const std::optional<Position> here = positionOf(form);
  if (!here) return;
  // The first position after the start has nothing to measure from, so it is only recorded as the
  // last position.
  if (order.contains("running_latitude")) {
    const Position last{order["running_latitude"].doubleValue(),
                        order["running_longitude"].doubleValue()};
    // Positions 1.2 km and then 0.8 km apart add up to 2.0 in "running_distance".
    order.set("running_distance",
              order["running_distance"].doubleValue() + kilometresBetween(last, *here));
  }
  order.set("running_latitude", here->latitude);
  order.set("running_longitude", here->longitude);
}

double minutesDriven(const Dictionary& order) {
  if (!order.contains("running_since")) return 0;
  // A start stamp later than the clock's now counts as 0 minutes rather than a negative span.
  return std::max(0.0, (now() - order["running_since"].doubleValue()) / kSecondsPerMinute);
}

ScriptedReply walkerArrived(DispatchState& state, const Dictionary& form) {
  // Arrival is accepted from status 2 or 3 and leaves the order waiting for the passenger.
  return driverStep(state, form, {2, 3}, [](Driver&, Dictionary& order) {
    order.set("status", kWaiting);
    order.set("walker_arrived_at", DemoData::timeText(now()));
    return success();
  });
}

ScriptedReply walkerStarted(DispatchState& state, const Dictionary& form) {
  return driverStep(state, form, {kWaiting}, [&form](Driver&, Dictionary& order) {
    order.set("status", kDriving);
    order.set("walk_started_at", DemoData::timeText(now()));
    // The start is kept as a clock number beside the formatted text, so minutesDriven can subtract
    // it.
    order.set("running_since", now());
    // The distance is reset before drive runs, so the form's position becomes the first one
    // measured from.
    order.set("running_distance", 0.0);
    drive(order, form);
    return success();
  });
}

ScriptedReply runningDetail(DispatchState& state, const Dictionary& form) {
  // No driver is checked here; any known order is answered.
  Dictionary* order = state.orderWithId(form["order_id"].integerValue());
  if (order == nullptr) return refusal(kNoSuchOrder);
  // Only an order being driven takes the form's position; before the start and after the end the
  // figures stay as they are.
  if ((*order)["status"].integerValue() == kDriving) drive(*order, form);
  const double kilometres = roundedToTenths((*order)["running_distance"].doubleValue());
  const bool started = order->contains("running_since");
  char minutes[32];
  // The minutes go out as text with one decimal: 90 seconds driven give "1.5".
  std::snprintf(minutes, sizeof minutes, "%.1f", minutesDriven(*order));
  return success(
      Dictionary{{"distance", kilometres},
                 {"distance_cost", started ? Tariff::distanceCost(*order, kilometres) : 0.0},
                 {"loading_time", "0"},
                 {"loading_cost", 0},
                 {"running_time", minutes}});
}

ScriptedReply taxiCompleted(DispatchState& state, const Dictionary& form) {
  return driverStep(state, form, {kDriving}, [&form](Driver&, Dictionary& order) {
    // The last position is added before the bill is made, so the way to the final point is
    // charged.
    drive(order, form);
    const double kilometres = roundedToTenths(order["running_distance"].doubleValue());
    // The bill takes the distance in tenths and the minutes rounded to whole ones: 12.5 minutes
    // become 13.
    Dictionary bill = Tariff::bill(order, kilometres, std::round(minutesDriven(order)));
    bill.set("id", order["id"]);
    bill.set("order_id", order["id"]);
    order.set("status", kAtDestination);
    order.set("walk_completed_at", DemoData::timeText(now()));
    order.set("bill", bill);
    // The bill is set on the order before the reply is built, so the returned order already
    // carries it.
    return success(Dictionary{{"bill", bill}, {"order", order}});
  });
}

}  // namespace

void addPassengerTripRoutes(Routes& routes) {
  routes.emplace("/walker/walker-arrived", walkerArrived);
  routes.emplace("/walker/walker-started", walkerStarted);
  routes.emplace("/taxi/running-detail", runningDetail);
  routes.emplace("/walker/taxi-completed", taxiCompleted);
}

}  // namespace standin
