// ImageDownloader: the image download and cache component: the picture at a web address,
// downloaded once and kept in memory for the next asker, handed to a closure on the main queue.
//
//   ImageDownloader::shared().downloadImage(portraitAddress, [weak](std::shared_ptr<Image> image) {
//     if (auto card = weak.lock()) card->showPortrait(image);   // null: no picture
//   });
//
// Only http and https addresses are fetched. A failed download (no connection, a status outside
// 200-299, bytes that are no picture) hands null and is tried again by the next asker. Askers of
// an address already on its way wait for that download. The closure never runs inside
// downloadImage(). Until a transport is set, a CurlTransport is made for the first download.
// The one downloader lives as long as the process, so transfers may call back into it. Main
// thread only.
#pragma once

#include <cstddef>
#include <deque>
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

  static constexpr double kTimeoutSeconds = 60.0;
  // The pictures kept; the oldest goes first.
  static constexpr std::size_t kCacheCapacity = 64;

  // The process's downloader.
  static ImageDownloader& shared();

  ImageDownloader(const ImageDownloader&) = delete;
  ImageDownloader& operator=(const ImageDownloader&) = delete;

  // Null goes back to a CurlTransport made on the next download.
  void setTransport(std::shared_ptr<HttpTransport> transport);
  void downloadImage(const std::string& address, Completion completion);
  // Forgets the kept pictures and the transport (between tests).
  void reset();

 private:
  ImageDownloader() = default;
  void finished(const std::string& address, std::shared_ptr<ui::Image> image);
  void keep(const std::string& address, std::shared_ptr<ui::Image> image);

  std::shared_ptr<HttpTransport> transport_;
  std::map<std::string, std::shared_ptr<ui::Image>, std::less<>> cache_;
  std::deque<std::string> cache_order_;
  std::map<std::string, std::vector<Completion>, std::less<>> waiting_;
};

}  // namespace platform::services
