// DemoData: the stand-in server's data set at start, for the demo and the scenarios, and the
// record shapes its routes make new entries from.
//
// The drivers, all with the password "123456" and freight car type 1 unless said otherwise:
// "13800000000" (王师傅) has a freight order under way (101, status 4, three stops, not yet
// confirmed by its owner) and an older finished and rated one (100, status 8), both owner 7's
// (赵先生); "13900000000" (李师傅) and "13300000000" (赵师傅) have none; "13200000000" (钱师傅) has
// none and is not approved yet; "13600000000" (id 5) has signed up and not completed his profile,
// so is not approved either. "13716000000" (吴师傅, passenger car type 7) has a passenger-style
// order of owner 8 (刘女士) accepted five minutes before the server started (161, status 3);
// "13717000000" (郑师傅) a reward order with an award of 12.5 (171, status 4) and "13718000000"
// (冯师傅) one without award (181, status 4). No order is on offer at start:
// "/standin/offer-order" offers one. Two notices are published.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"

namespace standin::DemoData {

// How the server writes times (in the device's time zone, as the application reads them).
inline constexpr const char* kTimePattern = "yyyy-MM-dd HH:mm:ss";
// Orders put on offer while the server runs are numbered from here.
constexpr std::int64_t kFirstOfferedOrderId = 1001;
// The car type of the passenger-style orders (the others are freight car type 1).
constexpr std::int64_t kPassengerCar = 7;
// The way from the People's Square to Hongqiao station, straight or by the three stops, and the
// owners' tip: what the data set's orders are priced for (Tariff).
constexpr double kDirectKilometres = 17.2;
constexpr double kThreeStopKilometres = 22.5;
constexpr double kTip = 5;

// The state the server starts with.
DispatchState initialState();

// A driver's "walker" record: approved, off duty, freight car type 1, with a token.
platform::Dictionary walkerRecord(std::int64_t id, std::string phone, std::string name);
// The record of a driver who has signed up and not completed his profile: not approved, without
// name, plate, car description or city.
platform::Dictionary newcomerRecord(std::int64_t id, std::string phone);
// A freight order from the People's Square to Hongqiao station, priced by the tariff of its car
// type for that way with the tip (its estimate), without stops.
platform::Dictionary freightOrder(std::int64_t id, int status, std::string createdAt);
// The same with its owner (赵先生), a remark and three stops on the way, none delivered.
platform::Dictionary threeStopOrder(std::int64_t id, int status, std::string createdAt);
// Gives an order three stops on its way to Hongqiao station (静安寺 陈先生, 徐家汇 刘女士, Hongqiao
// station 周先生), none delivered, prices it for that longer way and leaves it to its owner's
// confirmation.
void addThreeStops(platform::Dictionary& order);
// Gives an order its one stop: from its start to its destination, received by 周先生.
void addDirectStop(platform::Dictionary& order);
// A freight order on offer to every driver (no driver, status 1), made and started at
// `createdAt`, with its owner (张先生) and a remark, priced for the direct way, awaiting its
// owner's confirmation; no stops yet: the offer gives it its one stop or three once the
// addresses are final.
platform::Dictionary offeredOrder(std::int64_t id, std::string createdAt);
// A passenger-style order (car type 7) from the People's Square to Hongqiao station, with its
// estimate and owner, accepted at `acceptedAt` ("yyyy-MM-dd HH:mm:ss").
platform::Dictionary passengerOrder(std::int64_t id, int status, std::string acceptedAt);
// A reward order (order type 10) with that award.
platform::Dictionary rewardOrder(std::int64_t id, int status, double award);

// The server's time texts, "yyyy-MM-dd HH:mm:ss" in the machine's time zone.
std::string timeText(platform::Date at);

}  // namespace standin::DemoData
