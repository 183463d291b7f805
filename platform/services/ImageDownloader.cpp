#include "platform/services/ImageDownloader.h"

#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

namespace platform::services {

namespace {

// The image types a download accepts; the transport hands their bodies on as bytes.
const std::vector<std::string> kImageTypes = {"image/png", "image/jpeg", "image/jpg"};

// Only web addresses: an address from a reply must not make the transport read local files.
bool isWebAddress(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

void later(ImageDownloader::Completion completion, std::shared_ptr<ui::Image> image) {
  if (!completion) return;
  RunLoop::main().post(
      [completion = std::move(completion), image = std::move(image)] { completion(image); });
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader downloader;
  return downloader;
}

std::shared_ptr<ui::Image> ImageDownloader::cachedImage(const std::string& address) const {
  const auto found = cache_.find(address);
  return found == cache_.end() ? nullptr : found->second;
}

void ImageDownloader::downloadImage(const std::string& address, Completion completion) {
  if (auto image = cachedImage(address); image || !isWebAddress(address)) {
    later(std::move(completion), std::move(image));
    return;
  }
  auto [entry, first] = waiting_.try_emplace(address);
  entry->second.push_back(std::move(completion));
  if (!first) return;
  if (!transport_) transport_ = std::make_shared<CurlTransport>();
  transport_->send({.method = "GET", .url = address, .extraContentTypes = kImageTypes},
                   [this, alive = std::weak_ptr<const bool>(alive_), address](
                       Value reply, std::optional<TransportError> /*error*/) {
                     if (alive.lock()) arrived(address, reply);
                   });
}

void ImageDownloader::arrived(const std::string& address, const Value& reply) {
  std::shared_ptr<ui::Image> image = reply.isBytes() ? ui::Image::fromData(reply.bytes()) : nullptr;
  if (image) cache_[address] = image;
  const auto entry = waiting_.find(address);
  if (entry == waiting_.end()) return;
  std::vector<Completion> completions = std::move(entry->second);
  waiting_.erase(entry);
  for (Completion& completion : completions) {
    if (completion) completion(image);
  }
}

}  // namespace platform::services
