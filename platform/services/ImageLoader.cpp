/*
 * Loads pictures by address for image views, button states or plain completions, sharing one GET
 * per address among all its waiting completions and caching up to kCacheCapacity decoded pictures.
 * downloadImage posts a cached picture or a refusal, otherwise queues the completion in waiting_
 * and, for the first waiter, calls fetch. setImage shows the placeholder and calls bind, which
 * records the newest load number per view and state in bindings_ so that only that load is shown.
 * finish decodes, updates the cache and failed_, and runs the queued completions; reset replaces
 * epoch_ so earlier replies are dropped.
 */
#include "platform/services/ImageLoader.h"

#include <algorithm>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace platform::services {

using ui::Image;

ImageLoader& ImageLoader::shared() {
  static ImageLoader loader;
  return loader;
}

// The main run loop, which transfers post to, is made first: a loader held in a static then goes
// before the loop at exit.
ImageLoader::ImageLoader() {
  RunLoop::main();
}

ImageLoader::~ImageLoader() = default;

void ImageLoader::setTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = std::move(transport);
}

void ImageLoader::reset() {
  // Replaced first, so every reply or posted completion already holding a weak copy sees it
  // expire.
  epoch_ = std::make_shared<const bool>(true);
  transport_.reset();
  cache_.clear();
  cache_order_.clear();
  failed_.clear();
  waiting_.clear();
  bindings_.clear();
}

void ImageLoader::downloadImage(const std::string& address, ImageLoadOptions options,
                                Completion completion) {
  // An empty address is refused without a transfer; a failed address is refused unless RetryFailed
  // is set.
  const bool refused = address.empty() ||
                       (failed_.contains(address) && !any(options & ImageLoadOptions::RetryFailed));
  std::shared_ptr<Image> cached = cachedImage(address);
  // Both cases answer through the run loop with the cached picture or null, so the completion
  // never runs inside this call.
  if (refused || cached) {
    RunLoop::main().post([epoch = std::weak_ptr<const bool>(epoch_), cached = std::move(cached),
                          completion = std::move(completion)] {
      if (!epoch.expired() && completion) completion(cached);
    });
    return;
  }
  std::vector<Completion>& waiting = waiting_[address];
  waiting.push_back(std::move(completion));
  // Only the first waiter starts a transfer: three calls for one address while it loads give one
  // fetch and three completions from finish.
  if (waiting.size() == 1) fetch(address);
}

void ImageLoader::setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
                           std::shared_ptr<Image> placeholder, ImageLoadOptions options,
                           Completion completion) {
  if (!view) return;
  view->setImage(std::move(placeholder));
  // Image views bind under state 0; buttons use the state's numeric value, so each button state
  // keeps its own load.
  bind(
      view, 0, address, options,
      [weak = std::weak_ptr<ui::ImageView>(view)](const std::shared_ptr<Image>& image) {
        if (auto shown = weak.lock()) shown->setImage(image);
      },
      std::move(completion));
}

void ImageLoader::setImage(const std::shared_ptr<ui::Button>& button, ui::ControlState state,
                           const std::string& address, std::shared_ptr<Image> placeholder,
                           ImageLoadOptions options, Completion completion) {
  if (!button) return;
  button->setImage(std::move(placeholder), state);
  bind(
      button, static_cast<unsigned>(state), address, options,
      [weak = std::weak_ptr<ui::Button>(button), state](const std::shared_ptr<Image>& image) {
        if (auto shown = weak.lock()) shown->setImage(image, state);
      },
      std::move(completion));
}

void ImageLoader::cancelImageLoad(const ui::View& view) {
  std::erase_if(bindings_, [&view](const auto& entry) { return entry.first.first == &view; });
}

std::shared_ptr<Image> ImageLoader::cachedImage(const std::string& address) const {
  const auto found = cache_.find(address);
  return found == cache_.end() ? nullptr : found->second;
}

void ImageLoader::bind(const std::shared_ptr<ui::View>& view, unsigned state,
                       const std::string& address, ImageLoadOptions options, Apply apply,
                       Completion completion) {
  // Entries of views already destroyed are pruned on each bind, so bindings_ does not keep them.
  std::erase_if(bindings_, [](const auto& entry) { return entry.second.view.expired(); });
  const Target target{view.get(), state};
  const std::uint64_t load = next_load_++;
  // Overwriting the entry makes any earlier load of the same target stale, since its load number
  // no longer matches.
  bindings_[target] = {view, load};
  downloadImage(address, options,
                [this, target, load, apply = std::move(apply),
                 completion = std::move(completion)](const std::shared_ptr<Image>& image) {
                  // Only the view's newest load shows, and only while the view is there.
                  const auto bound = bindings_.find(target);
                  if (bound == bindings_.end() || bound->second.load != load) return;
                  const bool alive = !bound->second.view.expired();
                  // Erased even when the view has gone, so the entry does not outlive its load.
                  bindings_.erase(bound);
                  if (!alive) return;
                  // A null picture leaves the placeholder, but the completion still receives null.
                  if (image) apply(image);
                  if (completion) completion(image);
                });
}

void ImageLoader::fetch(const std::string& address) {
  transport()->send({.method = "GET", .url = address, .rawReply = true},
                    [this, address, epoch = std::weak_ptr<const bool>(epoch_)](
                        Value reply, std::optional<TransportError> /*error*/) {
                      // The error is not checked; finish treats any reply without decodable bytes
                      // as a failure.
                      if (!epoch.expired()) finish(address, reply);
                    });
}

void ImageLoader::finish(const std::string& address, const Value& reply) {
  std::shared_ptr<Image> image = reply.isBytes() ? Image::fromData(reply.bytes()) : nullptr;
  if (image) {
    failed_.erase(address);
    remember(address, image);
  } else {
    failed_.insert(address);
  }
  // Extracted before calling out, so a completion that asks for this address again starts a fresh
  // waiter list and transfer.
  const auto waiting = waiting_.extract(address);
  if (waiting.empty()) return;
  for (const Completion& completion : waiting.mapped()) {
    if (completion) completion(image);
  }
}

void ImageLoader::remember(const std::string& address, std::shared_ptr<Image> image) {
  // Only a newly inserted address joins cache_order_, so replacing a picture keeps its first
  // position and eviction follows first insertion: with 64 entries, a 65th address evicts the one
  // cached earliest.
  if (cache_.insert_or_assign(address, std::move(image)).second) cache_order_.push_back(address);
  while (cache_.size() > kCacheCapacity) {
    cache_.erase(cache_order_.front());
    cache_order_.pop_front();
  }
}

std::shared_ptr<HttpTransport> ImageLoader::transport() {
  // Made on first use, and again after reset or a null setTransport.
  if (!transport_) transport_ = std::make_shared<CurlTransport>();
  return transport_;
}

}  // namespace platform::services
