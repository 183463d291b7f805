// BarButtonItem: a button of a navigation bar: a title, an image or a custom view (often a
// button), a style and an action. Tests and the device tap it.
//
//   auto done = BarButtonItem::create("完成", BarButtonItemStyle::Done,
//                                     bindWeak(*this, &Screen::done));  // done(BarButtonItem&)
//   controller->navigationItem().setRightBarButtonItem(done);
//   done->tap();                                   // runs the action
//
//   auto back = BarButtonItem::createWithCustomView(backButton);   // its taps go to the button
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Color.h"

namespace platform::ui {

class Image;
class View;

enum class BarButtonItemStyle { Plain, Bordered, Done };

class BarButtonItem final {
 public:
  using Action = std::function<void(BarButtonItem& sender)>;

  static std::shared_ptr<BarButtonItem> create(std::string title,
                                               BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                               Action action = {});
  static std::shared_ptr<BarButtonItem> create(std::shared_ptr<Image> image,
                                               BarButtonItemStyle style = BarButtonItemStyle::Plain,
                                               Action action = {});
  static std::shared_ptr<BarButtonItem> createWithCustomView(std::shared_ptr<View> view);

  BarButtonItem(const BarButtonItem&) = delete;
  BarButtonItem& operator=(const BarButtonItem&) = delete;

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
  BarButtonItemStyle style() const { return style_; }
  void setStyle(BarButtonItemStyle style) { style_ = style; }
  const std::shared_ptr<View>& customView() const { return custom_view_; }
  void setCustomView(std::shared_ptr<View> view) { custom_view_ = std::move(view); }
  // The bar's tint when unset.
  const std::optional<Color>& tintColor() const { return tint_color_; }
  void setTintColor(std::optional<Color> color) { tint_color_ = color; }
  bool isEnabled() const { return enabled_; }
  void setEnabled(bool enabled) { enabled_ = enabled; }
  std::int64_t tag() const { return tag_; }
  void setTag(std::int64_t tag) { tag_ = tag; }
  const Action& action() const { return action_; }
  void setAction(Action action) { action_ = std::move(action); }

  // A tap as a finger gives it: an item with a custom view passes it to the view (a button runs
  // its own actions); any other item runs its action. False when the item is disabled or the tap
  // reached nothing.
  bool tap();

 private:
  BarButtonItem() = default;
  static std::shared_ptr<BarButtonItem> make(BarButtonItemStyle style, Action action);

  std::string title_;
  std::shared_ptr<Image> image_;
  BarButtonItemStyle style_ = BarButtonItemStyle::Plain;
  std::shared_ptr<View> custom_view_;
  std::optional<Color> tint_color_;
  bool enabled_ = true;
  std::int64_t tag_ = 0;
  Action action_;
};

}  // namespace platform::ui
