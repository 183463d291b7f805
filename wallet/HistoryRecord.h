// HistoryRecord: what the driver's order history reads of one record of "/walker/history": the
// owner's portrait address and the bill, each only when it is there to show, and the round
// white-ringed frame of a portrait.
//
//   if (auto address = HistoryRecord::portrait(record)) loader.load(*address, apply);
//   if (auto bill = HistoryRecord::bill(record)) total = (*bill)["total"];
//
// Stateless; main thread for the view.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/foundation/Value.h"

namespace platform::ui {
class ImageView;
}

namespace HistoryRecord {

// Placeholder texts of a missing portrait ("(null)", "<null>") are shorter than this.
inline constexpr std::size_t kMinimumAddressLength = 11;

// The text form of "owner"."portrait" when it has at least kMinimumAddressLength characters.
std::optional<std::string> portrait(const platform::Value& record);
// "bill" when it is a dictionary with at least one member.
std::optional<platform::Dictionary> bill(const platform::Value& record);
// The photo made round (corner radius half its width, clipped) with a white border.
void roundWhiteBorder(const std::shared_ptr<platform::ui::ImageView>& photo);
// The same with a border 2 wide.
void ring(const std::shared_ptr<platform::ui::ImageView>& photo);

}  // namespace HistoryRecord
