// Button: a control with a title, a title colour, an image and a background image per state.
// A state without its own value shows the Normal one, as on the platform.
//
//   auto call = Button::create(ButtonType::Custom);
//   call->setFrame({0, 0, 30, 30});
//   call->setBackgroundImage(Image::named("driverphone"), ControlState::Normal);
//   call->setTitle("出车", ControlState::Normal);
//   call->setEnabled(false);
//   call->currentTitle();            // "出车": Disabled falls back to Normal
//
// The title label and the image view are made when first asked for, or when a title or an image
// is first set; they always show the current title, title colour and image.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/ui/Color.h"
#include "platform/ui/Control.h"

namespace platform::ui {

class Image;
class ImageView;
class Label;

enum class ButtonType { Custom, System };

class Button : public Control {
 public:
  static constexpr double kTitleFontSize = 15;

  static std::shared_ptr<Button> create(ButtonType type = ButtonType::Custom);

  ButtonType buttonType() const { return type_; }

  void setTitle(std::string title, ControlState state);
  std::string titleForState(ControlState state) const;
  void setTitleColor(const Color& color, ControlState state);
  // Without any colour set: white for a custom button, the tint for a system button.
  Color titleColorForState(ControlState state) const;
  void setImage(std::shared_ptr<Image> image, ControlState state);
  std::shared_ptr<Image> imageForState(ControlState state) const;
  void setBackgroundImage(std::shared_ptr<Image> image, ControlState state);
  std::shared_ptr<Image> backgroundImageForState(ControlState state) const;

  std::string currentTitle() const { return titleForState(state()); }
  Color currentTitleColor() const { return titleColorForState(state()); }
  std::shared_ptr<Image> currentImage() const { return imageForState(state()); }
  std::shared_ptr<Image> currentBackgroundImage() const { return backgroundImageForState(state()); }

  std::shared_ptr<Label> titleLabel();
  std::shared_ptr<ImageView> imageView();

  const EdgeInsets& contentEdgeInsets() const { return content_insets_; }
  void setContentEdgeInsets(const EdgeInsets& insets);

  // The image beside the one-line title, plus the content insets.
  Size sizeThatFits(Size size) const override;

 protected:
  explicit Button(ButtonType type);
  void stateDidChange() override { refresh(); }
  // The image, then the title, centred together in the content rectangle.
  void layoutSubviews() override;

 private:
  template <class T>
  class PerState {
   public:
    void set(ControlState state, T value) { values_[state] = std::move(value); }
    // The state's own value, else the Normal one, else null.
    const T* find(ControlState state) const {
      auto found = values_.find(state);
      if (found == values_.end()) found = values_.find(ControlState::Normal);
      return found == values_.end() ? nullptr : &found->second;
    }
    // The same, or an empty value.
    T get(ControlState state) const {
      const T* value = find(state);
      return value ? *value : T();
    }

   private:
    std::map<ControlState, T> values_;
  };

  // Shows the current values in the title label and the image view, and asks for a layout.
  void refresh();
  Size titleSize() const;
  Size imageSize() const;

  ButtonType type_;
  PerState<std::string> titles_;
  PerState<Color> title_colors_;
  PerState<std::shared_ptr<Image>> images_;
  PerState<std::shared_ptr<Image>> background_images_;
  std::shared_ptr<Label> title_label_;
  std::shared_ptr<ImageView> image_view_;
  EdgeInsets content_insets_;
};

}  // namespace platform::ui
