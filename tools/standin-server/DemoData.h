// DemoData: the stand-in server's data set at start, for the demo and the scenarios, and the
// record shapes its routes make new entries from.
//
// The drivers: "13800000000" (password "123456", 王师傅, freight car type 1) has a freight order
// under way (101, status 4, three stops, not yet confirmed by its owner) and an older finished and
// rated one (100, status 8); "13900000000" (password "123456", 李师傅) has none. "13716000000"
// (吴师傅, passenger car type 7) has a passenger-style order accepted five minutes before the
// server started (161, status 3); "13717000000" (郑师傅) a reward order with an award of 12.5
// (171, status 4) and "13718000000" (冯师傅) one without award (181, status 4); their passwords
// are "123456" too.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"

namespace standin::DemoData {

// The state the server starts with.
DispatchState initialState();

// A driver's "walker" record: approved, off duty, freight car type 1, with a token.
platform::Dictionary walkerRecord(std::int64_t id, std::string phone, std::string name);
// A freight order from the People's Square to Hongqiao station.
platform::Dictionary freightOrder(std::int64_t id, int status, std::string createdAt);
// The same with its owner (赵先生), an estimated bill and three stops on the way, none delivered.
platform::Dictionary threeStopOrder(std::int64_t id, int status, std::string createdAt);
// A passenger-style order from the People's Square to Hongqiao station, with its estimate and
// owner, accepted at `acceptedAt` ("yyyy-MM-dd HH:mm:ss").
platform::Dictionary passengerOrder(std::int64_t id, int status, std::string acceptedAt);
// A reward order (order type 10) with that award.
platform::Dictionary rewardOrder(std::int64_t id, int status, double award);

// The server's time texts, "yyyy-MM-dd HH:mm:ss" in the machine's time zone.
std::string timeText(platform::Date at);

}  // namespace standin::DemoData
