// PhotoLoader: the one photo a cell or a screen shows at a time, loaded through the image
// component. Each load replaces the one before: a download that ends after a newer load (the
// cell now shows another record) or after the loader is gone (the screen closed) is dropped.
//
//   photoLoader_.load(portrait, [weak = std::weak_ptr<ImageView>(imgPhoto)](auto image) {
//     if (auto view = weak.lock()) view->setImage(image);
//   });
//   photoLoader_.cancel();   // the record shows no photo: a download under way is dropped
//
// Hold it as a member of what shows the photo. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace platform::ui {
class Image;
}

class PhotoLoader final {
 public:
  using Apply = std::function<void(std::shared_ptr<platform::ui::Image> image)>;

  PhotoLoader() = default;
  PhotoLoader(const PhotoLoader&) = delete;
  PhotoLoader& operator=(const PhotoLoader&) = delete;

  // Starts the download; `apply` runs with its result (null when it failed) unless the loader
  // has loaded again, been cancelled or gone meanwhile.
  void load(const std::string& url, Apply apply);
  // Drops the download under way.
  void cancel();

 private:
  // Replaced at every load and cancel; a download applies only while its ticket is current.
  std::shared_ptr<const bool> ticket_;
};
