// ImageDownloader: images from web addresses for image views and buttons. The view shows a
// placeholder at once and the downloaded image when it has come; images are kept in memory by
// address, so a second view of the same address shows it at once.
//
//   ImageDownloader& images = ImageDownloader::shared();
//   images.setImage(*portrait, walker->portrait.description(), Image::named("default_user"));
//   images.setImage(*photoButton, ControlState::Normal, address, placeholder,
//                   ImageDownloader::Options::RetryFailed);
//
// A view asked for another address (or given nothing) before its image came drops the earlier
// download, so a reused cell never shows its previous record's picture. Only http and https
// addresses are fetched; anything else, like a failed download, leaves the placeholder. An
// address whose download failed is not asked for again, unless RetryFailed is given. Downloads
// go through one transport (a CurlTransport until a test sets another) and end on the main
// queue. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/net/HttpTransport.h"
#include "platform/ui/Control.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class View;
}  // namespace platform::ui

namespace platform::services {

class ImageDownloader final {
 public:
  enum class Options {
    None,
    // Asks again for an address whose download failed before.
    RetryFailed,
  };
  // The image, or null when the download failed or gave no image.
  using Completion = std::function<void(std::shared_ptr<ui::Image> image)>;

  static ImageDownloader& shared();

  ImageDownloader() = default;
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Null goes back to a CurlTransport made for the next download.
  void setTransport(std::shared_ptr<HttpTransport> transport);
  // Forgets the kept images, the failed addresses and the transport (between tests).
  void reset();

  // The placeholder now, the image of `address` once it has come; `completion` (if any) runs when
  // the download ends for this view, even when it gave nothing.
  void setImage(ui::ImageView& view, std::string_view address,
                std::shared_ptr<ui::Image> placeholder, Options options = Options::None,
                Completion completion = {});
  // The same for the button's image in `state`.
  void setImage(ui::Button& button, ui::ControlState state, std::string_view address,
                std::shared_ptr<ui::Image> placeholder, Options options = Options::None,
                Completion completion = {});
  // The image of `address` for the completion, which runs on the main queue, never at once.
  void downloadImage(std::string_view address, Options options, Completion completion);

 private:
  using Apply = std::function<void(const std::shared_ptr<ui::Image>& image)>;

  // Shows the placeholder through `apply` and starts the download for the view; the image
  // reaches `apply` only while the view still waits for this address.
  void load(ui::View& view, std::string_view address, const std::shared_ptr<ui::Image>& placeholder,
            Options options, const Apply& apply, Completion completion);
  HttpTransport& transport();
  // Keeps the image of a finished download, or marks the address failed; null when it failed.
  std::shared_ptr<ui::Image> finish(const std::string& address, const Value& reply);

  std::shared_ptr<HttpTransport> transport_;
  std::map<std::string, std::shared_ptr<ui::Image>, std::less<>> images_;
  std::set<std::string, std::less<>> failed_;
  // The latest request of each view that waits for an image, by view.
  std::unordered_map<const ui::View*, std::uint64_t> waiting_;
  std::uint64_t last_request_ = 0;
  // Downloads that end after a reset() are dropped.
  std::shared_ptr<const bool> generation_ = std::make_shared<const bool>(true);
};

}  // namespace platform::services
