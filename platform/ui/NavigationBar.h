// NavigationBar: the bar across the top of a navigation controller's view. It keeps the bar's
// looks (tint, bar tint, background image per bar metrics, title text attributes, translucency,
// style); the device reads the shown titles and items from the top controller's navigation item.
// Its tint is the view's tint (setTintColor).
//
//   auto bar = navigation->navigationBar();
//   bar->setBackgroundImage(Image::named("bg_btn_small"), BarMetrics::Default);
//   bar->setTintColor(Color::withWhite(0.92, 1.0));
//   bar->setTitleTextAttributes({.foregroundColor = Color::white()});
//
// Main thread only.
#pragma once

#include <array>
#include <memory>
#include <optional>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Image;

enum class BarMetrics { Default, Compact };
enum class BarStyle { Default, Black };

// The attributes of the title text; unset ones are the bar's defaults.
struct TitleTextAttributes {
  std::optional<Color> foregroundColor;
  std::optional<Font> font;
  bool operator==(const TitleTextAttributes&) const = default;
};

class NavigationBar final : public View {
 public:
  // Below the 20-point status bar.
  static constexpr double kTop = 20;
  static constexpr double kHeight = 44;

  static std::shared_ptr<NavigationBar> create(Rect frame = {});

  const std::optional<Color>& barTintColor() const { return bar_tint_color_; }
  void setBarTintColor(std::optional<Color> color) { bar_tint_color_ = color; }
  const std::shared_ptr<Image>& backgroundImage(BarMetrics metrics) const {
    return background_images_[index(metrics)];
  }
  void setBackgroundImage(std::shared_ptr<Image> image, BarMetrics metrics) {
    background_images_[index(metrics)] = std::move(image);
  }
  const TitleTextAttributes& titleTextAttributes() const { return title_text_attributes_; }
  void setTitleTextAttributes(TitleTextAttributes attributes) {
    title_text_attributes_ = std::move(attributes);
  }
  bool isTranslucent() const { return translucent_; }
  void setTranslucent(bool translucent) { translucent_ = translucent; }
  BarStyle barStyle() const { return bar_style_; }
  void setBarStyle(BarStyle style) { bar_style_ = style; }

 private:
  explicit NavigationBar(Rect frame) : View(frame) {}
  static constexpr std::size_t index(BarMetrics metrics) {
    return static_cast<std::size_t>(metrics);
  }

  std::optional<Color> bar_tint_color_;
  std::array<std::shared_ptr<Image>, 2> background_images_;
  TitleTextAttributes title_text_attributes_;
  bool translucent_ = true;
  BarStyle bar_style_ = BarStyle::Default;
};

}  // namespace platform::ui
