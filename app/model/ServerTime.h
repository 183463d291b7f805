// ServerTime: how the dispatch server and its pushes write a time: "yyyy-MM-dd HH:mm:ss", read in
// the device's time zone. The system sends no times.
//
//   std::optional<Date> at = DateFormat::parse(order->created_at.text(), ServerTime::kPattern);
//
// Constants only.
#pragma once

#include <string_view>

namespace ServerTime {

inline constexpr std::string_view kPattern = "yyyy-MM-dd HH:mm:ss";

}  // namespace ServerTime
