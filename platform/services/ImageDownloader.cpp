/*
 * Shows a placeholder in an image view or button at once and fetches the image at an http or https
 * address, keeping decoded images in images_ and failed addresses in failed_. setImage wraps the
 * view in a weak apply closure and calls load, which answers from images_ at once or records the
 * view's newest request number in waiting_ and calls downloadImage. downloadImage posts a null
 * result for a refused address or sends a GET, and finish decodes the reply and updates both
 * collections. reset replaces generation_, so results of downloads sent before it are dropped.
 */
#include "platform/services/ImageDownloader.h"

#include <optional>
#include <utility>

#include "platform/foundation/RunLoop.h"
#include "platform/net/CurlTransport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"

namespace platform::services {
namespace {

bool isWebAddress(std::string_view address) {
  // Only these two schemes are fetched; any other address is refused.
  return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

ImageDownloader& ImageDownloader::shared() {
  static ImageDownloader downloader;
  return downloader;
}

void ImageDownloader::setTransport(std::shared_ptr<HttpTransport> transport) {
  transport_ = std::move(transport);
}

void ImageDownloader::reset() {
  transport_.reset();
  images_.clear();
  failed_.clear();
  waiting_.clear();
  // A fresh token expires the weak copies captured by downloads already sent, so their results
  // never arrive.
  generation_ = std::make_shared<const bool>(true);
}

HttpTransport& ImageDownloader::transport() {
  if (!transport_) transport_ = std::make_shared<CurlTransport>();
  return *transport_;
}

void ImageDownloader::setImage(ui::ImageView& view, std::string_view address,
                               std::shared_ptr<ui::Image> placeholder, Options options,
                               Completion completion) {
  std::weak_ptr<ui::View> weak = view.weak_from_this();
  load(
      view, address, placeholder, options,
      [weak](const std::shared_ptr<ui::Image>& image) {
        if (auto shown = std::dynamic_pointer_cast<ui::ImageView>(weak.lock())) {
          shown->setImage(image);
        }
      },
      std::move(completion));
}

void ImageDownloader::setImage(ui::Button& button, ui::ControlState state, std::string_view address,
                               std::shared_ptr<ui::Image> placeholder, Options options,
                               Completion completion) {
  std::weak_ptr<ui::View> weak = button.weak_from_this();
  load(
      button, address, placeholder, options,
      [weak, state](const std::shared_ptr<ui::Image>& image) {
        if (auto shown = std::dynamic_pointer_cast<ui::Button>(weak.lock())) {
          shown->setImage(image, state);
        }
      },
      std::move(completion));
}

void ImageDownloader::load(ui::View& view, std::string_view address,
                           const std::shared_ptr<ui::Image>& placeholder, Options options,
                           const Apply& apply, Completion completion) {
  const ui::View* key = &view;
  if (const auto kept = images_.find(address); kept != images_.end()) {
    // A cached hit clears the view's waiting entry, so a pending download for an older address
    // finds no match and cannot overwrite this image.
    waiting_.erase(key);  // an earlier download for the view no longer counts
    apply(kept->second);
    if (completion) completion(kept->second);
    return;
  }
  // Each load gets a larger number; if a view is loaded as request 5 and then 6, download 5 finds
  // 6 in waiting_ and returns without applying.
  const std::uint64_t request = ++last_request_;
  waiting_[key] = request;
  apply(placeholder);
  downloadImage(address, options,
                [this, key, weak = view.weak_from_this(), request, apply,
                 completion = std::move(completion)](std::shared_ptr<ui::Image> image) {
                  // The key is the view's address, so a reused view replaces its own entry rather
                  // than adding one.
                  const auto found = waiting_.find(key);
                  if (found == waiting_.end() || found->second != request) return;
                  waiting_.erase(found);
                  // The entry is erased before the weak check, so a destroyed view leaves nothing
                  // behind in waiting_.
                  if (weak.expired()) return;
                  // A null image leaves the placeholder in place, but the completion still runs
                  // with null.
                  if (image) apply(image);
                  if (completion) completion(image);
                });
}

void ImageDownloader::downloadImage(std::string_view address, Options options,
                                    Completion completion) {
  // Nothing reaches a downloader that was reset or destroyed since.
  Completion guarded = [generation = std::weak_ptr<const bool>(generation_),
                        completion = std::move(completion)](std::shared_ptr<ui::Image> image) {
    if (!generation.expired() && completion) completion(std::move(image));
  };
  const std::string key(address);
  const bool refused =
      !isWebAddress(key) || (options != Options::RetryFailed && failed_.contains(key));
  if (refused) {
    // Posted rather than called, so the completion never runs inside downloadImage.
    RunLoop::main().post([guarded = std::move(guarded)] { guarded(nullptr); });
    return;
  }
  transport().send(
      {.method = "GET", .url = key, .rawBody = true},
      [this, key, generation = std::weak_ptr<const bool>(generation_),
       guarded = std::move(guarded)](Value reply, std::optional<TransportError> /*error*/) {
        // Checked here as well as in guarded, because finish would otherwise record into a
        // downloader that has been reset.
        if (generation.expired()) return;
        guarded(finish(key, reply));
      });
}

std::shared_ptr<ui::Image> ImageDownloader::finish(const std::string& address, const Value& reply) {
  std::shared_ptr<ui::Image> image = ui::Image::fromData(reply.bytes());
  if (!image) {
    // A reply that does not decode to an image marks the address failed, so later calls without
    // RetryFailed are refused without a transfer.
    failed_.insert(address);
    return nullptr;
  }
  // A success clears any earlier failure mark for the address.
  failed_.erase(address);
  images_[address] = image;
  return image;
}

}  // namespace platform::services
