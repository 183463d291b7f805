/*
 * Checks that EmptyData::tableViewDisplayWitMsg switches a table between its empty look and its
 * filled look by row count. With zero rows it puts a centred, light-grey, body-font label with the
 * message behind the table and hides the separators. With rows it takes that label away and brings
 * back single-line separators, undoing an earlier empty call on the same table.
 */
#include "app/ui/EmptyData.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/ui/Label.h"

namespace {

using platform::ui::Label;
using platform::ui::TableView;
using platform::ui::TableViewCellSeparatorStyle;

TEST(EmptyDataTest, NoRowsShowTheMessageAndHideTheSeparators) {
  auto table = TableView::create({0, 64, 320, 504});

  EmptyData::tableViewDisplayWitMsg(*table, "没有查询到历史订单", 0);

  auto label = std::dynamic_pointer_cast<Label>(table->backgroundView());
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "没有查询到历史订单");
  EXPECT_EQ(label->font(), platform::ui::Font::preferredFont(platform::ui::TextStyle::Body));
  EXPECT_EQ(label->textColor(), platform::ui::Color::lightGray());
  EXPECT_EQ(label->textAlignment(), platform::ui::TextAlignment::Center);
  EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::None);
}

TEST(EmptyDataTest, RowsTakeTheMessageAwayAndShowSingleLineSeparators) {
  auto table = TableView::create({0, 64, 320, 504});
  EmptyData::tableViewDisplayWitMsg(*table, "没有查询到历史订单", 0);

  // The same table is called first with no rows and then with three, so the filled look must clear
  // what the empty call set.
  EmptyData::tableViewDisplayWitMsg(*table, "没有查询到历史订单", 3);

  EXPECT_EQ(table->backgroundView(), nullptr);
  EXPECT_EQ(table->separatorStyle(), TableViewCellSeparatorStyle::SingleLine);
}

}  // namespace
