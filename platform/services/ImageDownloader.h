// ImageDownloader: the image download and cache component. It fetches the image at a web address
// once and keeps it by address, so a later request for the same address is answered from memory.
//
//   ImageDownloader::shared().downloadImage(portraitAddress, [](std::shared_ptr<Image> image) {
//     if (image) button->setBackgroundImage(image, ControlState::Normal);
//   });
//
// The completion always runs on a later pass of the main queue: with the image, or with null when
// the address is not an http(s) address, cannot be loaded, or its data is no PNG or JPEG image.
// Requests for an address already on its way wait for that one. Until a transport is set, a
// CurlTransport is made for the first request. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/HttpTransport.h"
#include "platform/ui/Image.h"

namespace platform::services {

class ImageDownloader final {
 public:
  using Completion = std::function<void(std::shared_ptr<ui::Image> image)>;

  static ImageDownloader& shared();

  ImageDownloader() = default;
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Null goes back to a CurlTransport made on the next request.
  void setTransport(std::shared_ptr<HttpTransport> transport) { transport_ = std::move(transport); }

  void downloadImage(const std::string& address, Completion completion);

  // The image kept for the address; null when none is.
  std::shared_ptr<ui::Image> cachedImage(const std::string& address) const;
  // Forgets every kept image (between tests).
  void clearCache() { cache_.clear(); }

 private:
  void arrived(const std::string& address, const Value& reply);

  std::shared_ptr<HttpTransport> transport_;
  std::map<std::string, std::shared_ptr<ui::Image>, std::less<>> cache_;
  // The completions waiting for each address on its way.
  std::map<std::string, std::vector<Completion>, std::less<>> waiting_;
  std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace platform::services
