// NavigationItem: what a controller shows in the navigation bar while it is on top: a title or a
// title view, the bar button items on each side, and how its back button looks when another
// controller is pushed above it.
//
//   auto& item = controller->navigationItem();
//   item.setTitleView(titleLabel);
//   item.setRightBarButtonItem(BarButtonItem::create("完成", BarButtonItemStyle::Done, done));
//   item.setHidesBackButton(true);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/BarButtonItem.h"

namespace platform::ui {

class View;

class NavigationItem final {
 public:
  using Items = std::vector<std::shared_ptr<BarButtonItem>>;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  // Shown in place of the title when set.
  const std::shared_ptr<View>& titleView() const { return title_view_; }
  void setTitleView(std::shared_ptr<View> view) { title_view_ = std::move(view); }

  // The first item of the side, or null; setting null removes the side's items.
  std::shared_ptr<BarButtonItem> leftBarButtonItem() const { return first(left_items_); }
  void setLeftBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    left_items_ = only(std::move(item));
  }
  const Items& leftBarButtonItems() const { return left_items_; }
  void setLeftBarButtonItems(Items items) { left_items_ = std::move(items); }
  std::shared_ptr<BarButtonItem> rightBarButtonItem() const { return first(right_items_); }
  void setRightBarButtonItem(std::shared_ptr<BarButtonItem> item) {
    right_items_ = only(std::move(item));
  }
  const Items& rightBarButtonItems() const { return right_items_; }
  void setRightBarButtonItems(Items items) { right_items_ = std::move(items); }

  // The back button of the controllers pushed above this one shows this item's title.
  const std::shared_ptr<BarButtonItem>& backBarButtonItem() const { return back_item_; }
  void setBackBarButtonItem(std::shared_ptr<BarButtonItem> item) { back_item_ = std::move(item); }
  bool hidesBackButton() const { return hides_back_button_; }
  void setHidesBackButton(bool hides) { hides_back_button_ = hides; }

 private:
  static std::shared_ptr<BarButtonItem> first(const Items& items) {
    return items.empty() ? nullptr : items.front();
  }
  static Items only(std::shared_ptr<BarButtonItem> item) {
    return item ? Items{std::move(item)} : Items{};
  }

  std::string title_;
  std::shared_ptr<View> title_view_;
  Items left_items_;
  Items right_items_;
  std::shared_ptr<BarButtonItem> back_item_;
  bool hides_back_button_ = false;
};

}  // namespace platform::ui
