/*
 * Switches a table between an empty-state label and normal rows, decided only by the row count the
 * caller passes on each call.
 */
#include "app/ui/EmptyData.h"

#include <utility>

#include "platform/ui/Label.h"

namespace EmptyData {

using platform::ui::TableViewCellSeparatorStyle;

void tableViewDisplayWitMsg(platform::ui::TableView& table, std::string message,
                            std::uint64_t rowCount) {
  // With any rows, the label set by an earlier empty call is removed.
  if (rowCount != 0) {
    table.setBackgroundView(nullptr);
    table.setSeparatorStyle(TableViewCellSeparatorStyle::SingleLine);
    return;
  }
  auto label = platform::ui::Label::create();
  label->setText(std::move(message));
  label->setFont(platform::ui::Font::preferredFont(platform::ui::TextStyle::Body));
  label->setTextColor(platform::ui::Color::lightGray());
  label->setTextAlignment(platform::ui::TextAlignment::Center);
  // The label takes the size of its text.
  label->sizeToFit();
  table.setBackgroundView(label);
  table.setSeparatorStyle(TableViewCellSeparatorStyle::None);
}

}  // namespace EmptyData
