/*
 * Creates image views that ignore touches, stop animating once their animation images are cleared,
 * and size themselves to their image.
 */
#include "platform/ui/ImageView.h"

#include "platform/ui/Image.h"

namespace platform::ui {

std::shared_ptr<ImageView> ImageView::create(Rect frame) {
  return std::shared_ptr<ImageView>(new ImageView(frame));
}

ImageView::ImageView(Rect frame) : View(frame) {
  setUserInteractionEnabled(false);
}

void ImageView::setAnimationImages(std::vector<std::shared_ptr<Image>> images) {
  animation_images_ = std::move(images);
  // Clearing the images also stops the animation, so isAnimating never reports true without
  // images.
  if (animation_images_.empty()) animating_ = false;
}

Size ImageView::sizeThatFits(Size) const {
  return image_ ? image_->size() : Size{};
}

}  // namespace platform::ui
