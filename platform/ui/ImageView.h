// ImageView: shows an image (or, while highlighted, its highlighted image), or cycles through a
// list of images while animating. Image views take no touches.
//
//   auto spinner = ImageView::create({116, 239, 88, 30});
//   spinner->setAnimationImages({Image::named("loading_1.png"), Image::named("loading_2.png")});
//   spinner->setAnimationDuration(1.0);
//   spinner->startAnimating();
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Image;

class ImageView : public View {
 public:
  static std::shared_ptr<ImageView> create(Rect frame = {});

  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
  const std::shared_ptr<Image>& highlightedImage() const { return highlighted_image_; }
  void setHighlightedImage(std::shared_ptr<Image> image) { highlighted_image_ = std::move(image); }
  bool isHighlighted() const { return highlighted_; }
  void setHighlighted(bool highlighted) { highlighted_ = highlighted; }

  const std::vector<std::shared_ptr<Image>>& animationImages() const { return animation_images_; }
  void setAnimationImages(std::vector<std::shared_ptr<Image>> images);
  // Seconds for one cycle through all the images.
  TimeInterval animationDuration() const { return animation_duration_; }
  void setAnimationDuration(TimeInterval duration) { animation_duration_ = duration; }
  // Animates until stopped, and only while there are animation images.
  void startAnimating() { animating_ = !animation_images_.empty(); }
  void stopAnimating() { animating_ = false; }
  bool isAnimating() const { return animating_; }

  // The image's size; {0, 0} without an image.
  Size sizeThatFits(Size size) const override;

 protected:
  explicit ImageView(Rect frame = {});

 private:
  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> highlighted_image_;
  bool highlighted_ = false;
  std::vector<std::shared_ptr<Image>> animation_images_;
  TimeInterval animation_duration_ = 0;
  bool animating_ = false;
};

}  // namespace platform::ui
