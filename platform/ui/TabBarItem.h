// TabBarItem: what a controller shows in a tab bar when a tab bar controller holds it: a title,
// its image, and the image it shows while its tab is selected.
//
//   screen->tabBarItem().setImage(Image::named("tab_order_normal"));
//   screen->tabBarItem().setSelectedImage(Image::named("tab_order_pressed"));
//
// Main thread only.
#pragma once

#include <memory>
#include <string>
#include <utility>

namespace platform::ui {

class Image;

class TabBarItem final {
 public:
  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::shared_ptr<Image>& image() const { return image_; }
  void setImage(std::shared_ptr<Image> image) { image_ = std::move(image); }
  const std::shared_ptr<Image>& selectedImage() const { return selected_image_; }
  void setSelectedImage(std::shared_ptr<Image> image) { selected_image_ = std::move(image); }

 private:
  std::string title_;
  std::shared_ptr<Image> image_;
  std::shared_ptr<Image> selected_image_;
};

}  // namespace platform::ui
