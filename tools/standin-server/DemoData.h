// DemoData: the stand-in server's data set at start, for the demo and the scenarios, and the
// record shapes its routes make new entries from.
//
// The drivers: "13800000000" (password "123456", 王师傅, freight car type 1) has a freight order
// under way (101, status 4, three stops, not yet confirmed by its owner) and an older finished and
// rated one (100, status 8); "13900000000" (password "123456", 李师傅) has none; "13600000000"
// (password "123456", id 5) has signed up, not completed his profile and is not approved yet.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"
#include "tools/standin-server/DispatchState.h"

namespace standin::DemoData {

// The state the server starts with.
DispatchState initialState();

// A driver's "walker" record: approved, off duty, freight car type 1, with a token.
platform::Dictionary walkerRecord(std::int64_t id, std::string phone, std::string name);
// The record of a driver who has signed up and not completed his profile: not approved, without
// name, plate, car description or city.
platform::Dictionary newcomerRecord(std::int64_t id, std::string phone);
// A freight order from the People's Square to Hongqiao station.
platform::Dictionary freightOrder(std::int64_t id, int status, std::string createdAt);
// The same with its owner (赵先生), an estimated bill and three stops on the way, none delivered.
platform::Dictionary threeStopOrder(std::int64_t id, int status, std::string createdAt);

}  // namespace standin::DemoData
