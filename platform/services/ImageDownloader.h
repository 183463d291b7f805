// ImageDownloader: the image download and cache component. It fetches the image at an http or
// https address, decodes it off the main thread and keeps the images it decoded in a small memory
// cache, so rows that show the same portrait download it once.
//
//   ImageDownloader::shared().downloadImage(portraitAddress, [weak](auto image) {
//     if (auto cell = weak.lock()) cell->photo()->setImage(image);
//   });
//
// The completion runs on the main queue, never from inside downloadImage(), with the image, or
// null when the address is not http or https, the download fails or its data is no JPEG or PNG.
// Requests for an address already on its way wait for that download. Until a transport is set,
// a CurlTransport is made for the first download. Main thread only.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Clock.h"
#include "platform/net/HttpTransport.h"
#include "platform/ui/Image.h"

namespace platform::services {

class ImageDownloader final {
 public:
  using Completion = std::function<void(std::shared_ptr<ui::Image> image)>;

  // The decoded images kept; the oldest goes first.
  static constexpr std::size_t kCacheLimit = 64;
  static constexpr TimeInterval kTimeoutSeconds = 60.0;

  static ImageDownloader& shared();
  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Null goes back to a CurlTransport made on the next download.
  void setTransport(std::shared_ptr<HttpTransport> transport);

  void downloadImage(const std::string& url, Completion completion);
  // The image downloaded from the address before; null when it is not in the cache.
  std::shared_ptr<ui::Image> cachedImage(std::string_view url) const;

  // Forgets the cache, the downloads in flight (their completions never run) and the transport
  // (between tests).
  void reset();

 private:
  ImageDownloader() = default;

  // Decodes the reply off the main thread, then finishes on the main queue.
  void decode(const std::string& url, Value reply);
  void finish(const std::string& url, const std::shared_ptr<ui::Image>& image);
  void remember(const std::string& url, const std::shared_ptr<ui::Image>& image);

  std::shared_ptr<HttpTransport> transport_;
  std::map<std::string, std::vector<Completion>, std::less<>> waiting_;
  std::map<std::string, std::shared_ptr<ui::Image>, std::less<>> cache_;
  std::deque<std::string> cache_order_;
  // Replaced at reset(), so that downloads started before it finish nowhere.
  std::shared_ptr<const bool> generation_ = std::make_shared<const bool>(true);
};

}  // namespace platform::services
