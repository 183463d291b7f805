// EmptyData: a message in place of the rows of a table that has none.
//
//   std::int64_t numberOfRowsInSection(TableView& table, std::int64_t) override {
//     EmptyData::tableViewDisplayWitMsg(table, "没有查询到历史订单", orders_.size());
//     return orders_.size();
//   }
//
// Main thread only, like the views.
#pragma once

#include <cstdint>
#include <string>

#include "platform/ui/TableView.h"

namespace EmptyData {

// With no rows: a centred light grey label of the message in the body text style becomes the
// table's background view and the separators are hidden. With rows: no background view and
// single-line separators.
void tableViewDisplayWitMsg(platform::ui::TableView& table, std::string message,
                            std::uint64_t rowCount);

}  // namespace EmptyData
