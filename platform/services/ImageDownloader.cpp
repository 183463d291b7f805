#include "platform/services/ImageDownloader.h"

#include <string_view>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

namespace platform::services {
namespace {

// Other schemes (a local file, for one) are not the web's to hand out.
bool isWebAddress(std::string_view address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

void handOver(ImageDownloader::Completion completion, std::shared_ptr<ui::Image> image) {
  if (!completion) return;
  RunLoop::main().post(
      [completion = std::move(completion), image = std::move(image)] { completion(image); });
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader downloader;
  return downloader;
}

void ImageDownloader::setTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = std::move(transport);
}

void ImageDownloader::downloadImage(const std::string& address, Completion completion) {
  if (!isWebAddress(address)) {
    handOver(std::move(completion), nullptr);
    return;
  }
  if (const auto kept = cache_.find(address); kept != cache_.end()) {
    handOver(std::move(completion), kept->second);
    return;
  }
  auto [waiting, first] = waiting_.try_emplace(address);
  waiting->second.push_back(std::move(completion));
  if (!first) return;
  if (!transport_) transport_ = std::make_shared<CurlTransport>();
  transport_->send(
      {.method = "GET", .url = address, .timeoutSeconds = kTimeoutSeconds, .bodyAsBytes = true},
      [this, address](Value reply, std::optional<TransportError> error) {
        std::shared_ptr<ui::Image> image;
        if (!error && reply.isBytes()) image = ui::Image::fromData(reply.bytes());
        finished(address, std::move(image));
      });
}

void ImageDownloader::finished(const std::string& address, std::shared_ptr<ui::Image> image) {
  const auto waiting = waiting_.find(address);
  if (waiting == waiting_.end()) return;
  std::vector<Completion> completions = std::move(waiting->second);
  waiting_.erase(waiting);
  if (image) keep(address, image);
  for (Completion& completion : completions) {
    if (completion) completion(image);
  }
}

void ImageDownloader::keep(const std::string& address, std::shared_ptr<ui::Image> image) {
  if (cache_.size() >= kCacheCapacity) {
    cache_.erase(cache_order_.front());
    cache_order_.pop_front();
  }
  cache_.emplace(address, std::move(image));
  cache_order_.push_back(address);
}

void ImageDownloader::reset() {
  cache_.clear();
  cache_order_.clear();
  waiting_.clear();
  transport_.reset();
}

}  // namespace platform::services
