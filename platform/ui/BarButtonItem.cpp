/*
 * Builds bar button items through one private maker and routes taps to them. Each public factory
 * sets the style and the action through make, then fills in the title, the image or the custom
 * view. A custom-view item gets the plain style and no action. tap refuses while the item is
 * disabled, hands the tap to the custom view when there is one, and otherwise runs the action.
 */
#include "platform/ui/BarButtonItem.h"

#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace platform::ui {

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::string title, BarButtonItemStyle style,
                                                     Action action) {
  auto item = make(style, std::move(action));
  item->title_ = std::move(title);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::create(std::shared_ptr<Image> image,
                                                     BarButtonItemStyle style, Action action) {
  auto item = make(style, std::move(action));
  item->image_ = std::move(image);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::createWithCustomView(std::shared_ptr<View> view) {
  auto item = make(BarButtonItemStyle::Plain, {});
  item->custom_view_ = std::move(view);
  return item;
}

std::shared_ptr<BarButtonItem> BarButtonItem::make(BarButtonItemStyle style, Action action) {
  // The constructor is private, so std::make_shared cannot reach it; the object is made with new
  // inside the class and then handed to the shared pointer.
  std::shared_ptr<BarButtonItem> item(new BarButtonItem());
  item->style_ = style;
  item->action_ = std::move(action);
  return item;
}

bool BarButtonItem::tap() {
  if (!enabled_) return false;
  // A custom view takes precedence over the action, and its own result is returned.
  if (custom_view_) return custom_view_->tap();
  if (!action_) return false;
  // The action may drop the last other reference to this item (a screen replacing its items).
  Action action = action_;
  action(*this);
  return true;
}

}  // namespace platform::ui
