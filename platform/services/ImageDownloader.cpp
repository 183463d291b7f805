#include "platform/services/ImageDownloader.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"

namespace platform::services {
namespace {

bool startsWithIgnoringCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() &&
         std::ranges::equal(text.substr(0, prefix.size()), prefix, [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == b;
         });
}

bool isWebAddress(std::string_view url) {
  return startsWithIgnoringCase(url, "http://") || startsWithIgnoringCase(url, "https://");
}

// Answers on the main queue, as a download would.
void answerLater(ImageDownloader::Completion completion, std::shared_ptr<ui::Image> image) {
  dispatch::main([completion = std::move(completion), image = std::move(image)] {
    if (completion) completion(image);
  });
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  // The main run loop first, so that it outlives the downloader's transport at exit.
  RunLoop::main();
  static ImageDownloader downloader;
  return downloader;
}

void ImageDownloader::setTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = std::move(transport);
}

void ImageDownloader::downloadImage(const std::string& url, Completion completion) {
  if (!isWebAddress(url)) return answerLater(std::move(completion), nullptr);
  if (std::shared_ptr<ui::Image> image = cachedImage(url)) {
    return answerLater(std::move(completion), std::move(image));
  }
  std::vector<Completion>& waiting = waiting_[url];
  waiting.push_back(std::move(completion));
  if (waiting.size() > 1) return;
  if (transport_ == nullptr) transport_ = std::make_shared<CurlTransport>();
  transport_->send(
      {.method = "GET", .url = url, .rawBody = true, .timeoutSeconds = kTimeoutSeconds},
      [this, generation = std::weak_ptr<const bool>(generation_), url](
          Value reply, std::optional<TransportError> /*error*/) {
        if (!generation.expired()) decode(url, std::move(reply));
      });
}

std::shared_ptr<ui::Image> ImageDownloader::cachedImage(std::string_view url) const {
  const auto found = cache_.find(url);
  return found == cache_.end() ? nullptr : found->second;
}

void ImageDownloader::reset() {
  transport_.reset();
  waiting_.clear();
  cache_.clear();
  cache_order_.clear();
  generation_ = std::make_shared<const bool>(true);
}

void ImageDownloader::decode(const std::string& url, Value reply) {
  dispatch::background(
      [this, generation = std::weak_ptr<const bool>(generation_), url, reply = std::move(reply)] {
        std::shared_ptr<ui::Image> image =
            reply.isBytes() ? ui::Image::fromData(reply.bytes()) : nullptr;
        dispatch::main([this, generation, url, image = std::move(image)] {
          if (!generation.expired()) finish(url, image);
        });
      });
}

void ImageDownloader::finish(const std::string& url, const std::shared_ptr<ui::Image>& image) {
  if (image != nullptr) remember(url, image);
  const auto found = waiting_.find(url);
  if (found == waiting_.end()) return;
  const std::vector<Completion> completions = std::move(found->second);
  waiting_.erase(found);
  for (const Completion& completion : completions) {
    if (completion) completion(image);
  }
}

void ImageDownloader::remember(const std::string& url, const std::shared_ptr<ui::Image>& image) {
  if (cache_.insert_or_assign(url, image).second) cache_order_.push_back(url);
  while (cache_order_.size() > kCacheLimit) {
    cache_.erase(cache_order_.front());
    cache_order_.pop_front();
  }
}

}  // namespace platform::services
