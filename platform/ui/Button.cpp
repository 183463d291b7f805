/*
 * Keeps a title, title colour, image and background image per control state, and shows the current
 * state's values in a title label and an image view that are made on first need. Every setter for
 * shown content ends in refresh(), which pushes the current values into whichever subviews exist
 * and asks for a layout. layoutSubviews() then centres the image and the title side by side inside
 * the content insets. The background image setter only stores its value.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextMetrics.h"

namespace platform::ui {

std::shared_ptr<Button> Button::create(ButtonType type) {
  return std::shared_ptr<Button>(new Button(type));
}

Button::Button(ButtonType type) : type_(type) {}

void Button::setTitle(std::string title, ControlState state) {
  titles_.set(state, std::move(title));
  // Makes the label if there is none, so a title set before anyone asked for the label still
  // shows.
  titleLabel();
  refresh();
}

std::string Button::titleForState(ControlState state) const {
  return titles_.get(state);
}

void Button::setTitleColor(const Color& color, ControlState state) {
  title_colors_.set(state, color);
  refresh();
}

Color Button::titleColorForState(ControlState state) const {
  if (const Color* color = title_colors_.find(state)) return *color;
  return type_ == ButtonType::Custom ? Color::white() : tintColor();
}

void Button::setImage(std::shared_ptr<Image> image, ControlState state) {
  images_.set(state, std::move(image));
  imageView();
  refresh();
}

std::shared_ptr<Image> Button::imageForState(ControlState state) const {
  return images_.get(state);
}

void Button::setBackgroundImage(std::shared_ptr<Image> image, ControlState state) {
  // Unlike the other setters, no refresh or layout follows, since neither subview shows the
  // background image.
  background_images_.set(state, std::move(image));
}

std::shared_ptr<Image> Button::backgroundImageForState(ControlState state) const {
  return background_images_.get(state);
}

std::shared_ptr<Label> Button::titleLabel() {
  if (!title_label_) {
    title_label_ = Label::create();
    title_label_->setFont(Font::systemFont(kTitleFontSize));
    addSubview(title_label_);
    // Refreshes at once, so a label made after setTitle shows the current title and colour
    // straight away.
    refresh();
  }
  return title_label_;
}

std::shared_ptr<ImageView> Button::imageView() {
  if (!image_view_) {
    image_view_ = ImageView::create();
    addSubview(image_view_);
    refresh();
  }
  return image_view_;
}

void Button::setContentEdgeInsets(const EdgeInsets& insets) {
  content_insets_ = insets;
  setNeedsLayout();
}

void Button::refresh() {
  if (title_label_) {
    title_label_->setText(currentTitle());
    title_label_->setTextColor(currentTitleColor());
  }
  if (image_view_) image_view_->setImage(currentImage());
  setNeedsLayout();
}

Size Button::titleSize() const {
  std::string title = currentTitle();
  // An empty title takes no room, so an image-only button sizes and centres on its image alone.
  if (title.empty()) return {};
  // Measures with the label's font when the label exists, else with the font titleLabel() would
  // give it.
  return TextMetrics::measure(
      title, title_label_ ? title_label_->font() : Font::systemFont(kTitleFontSize));
}

Size Button::imageSize() const {
  auto image = currentImage();
  return image ? image->size() : Size{};
}

Size Button::sizeThatFits(Size) const {
  Size title = titleSize();
  Size image = imageSize();
  return {image.width + title.width + content_insets_.left + content_insets_.right,
          std::max(image.height, title.height) + content_insets_.top + content_insets_.bottom};
}

void Button::layoutSubviews() {
  Rect content = bounds().insetBy(content_insets_);
  Size image = imageSize();
  Size title = titleSize();
  // Left edge of the image-plus-title group, centred and at most the content width wide: content
  // 100 wide at x 0, image 20 and title 40 gives 50 - 30 = 20.
  double left = content.midX() - std::min(content.width(), image.width + title.width) * 0.5;
  if (image_view_) {
    image_view_->setFrame({left, content.midY() - image.height * 0.5, image.width, image.height});
  }
  if (title_label_) {
    // The title keeps what room is left beside the image, never below zero: content 50, image 20,
    // title 40 gives width 30.
    double width = std::max(0.0, std::min(title.width, content.width() - image.width));
    title_label_->setFrame(
        {left + image.width, content.midY() - title.height * 0.5, width, title.height});
  }
}

}  // namespace platform::ui
