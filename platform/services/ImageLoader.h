// ImageLoader: the image download and cache component. It loads the picture at an address into
// an image view or into one state of a button, or hands it to a closure. Loaded pictures stay in
// a memory cache by address; an address whose load failed is not asked for again unless a load
// says so (RetryFailed).
//
//   ImageLoader::shared().setImage(photoView, address, nullptr, ImageLoadOptions::RetryFailed,
//                                  [](const std::shared_ptr<Image>& image) { /* null: failed */ });
//   ImageLoader::shared().downloadImage(address, {}, [](const auto& image) { ... });
//
// A picture is fetched with a GET through the transport and decoded as JPEG or PNG. A view shows
// one load at a time: the placeholder (none clears the view) shows at once, and a newer load of
// the same view (or button state), a cancel or the view's end abandons the load, whose
// completion then never runs. Completions run on the main queue, never inside the call. Loads of
// one address share one transfer. Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/net/HttpTransport.h"
#include "platform/ui/Bitmask.h"
#include "platform/ui/Control.h"

namespace platform::ui {
class Button;
class Image;
class ImageView;
class View;
}  // namespace platform::ui

namespace platform::services {

enum class ImageLoadOptions : unsigned {
  None = 0,
  // Asks again for an address whose load failed before.
  RetryFailed = 1 << 0,
  // Accepted for the callers that ask for it; transfers here are not ordered by priority.
  LowPriority = 1 << 1,
};

}  // namespace platform::services

namespace platform::ui {
template <>
struct EnableBitmask<services::ImageLoadOptions> : std::true_type {};
}  // namespace platform::ui

namespace platform::services {

// Options combine with | and test with any(options & ...).
using ui::any;
using ui::operator|;
using ui::operator&;

class ImageLoader final {
 public:
  // The picture, or null when it could not be loaded.
  using Completion = std::function<void(const std::shared_ptr<ui::Image>& image)>;

  // Pictures kept in the cache; the oldest goes first.
  static constexpr std::size_t kCacheCapacity = 64;

  static ImageLoader& shared();

  ImageLoader();
  ~ImageLoader();
  ImageLoader(const ImageLoader&) = delete;
  ImageLoader& operator=(const ImageLoader&) = delete;

  // The transport pictures come through; null: a CurlTransport made on the next load.
  void setTransport(std::shared_ptr<HttpTransport> transport);
  // Forgets the cache, the failed addresses and every load (their completions never run), and
  // goes back to the default transport (between tests).
  void reset();

  // Hands the picture at the address to the completion (when given).
  void downloadImage(const std::string& address, ImageLoadOptions options, Completion completion);
  // Shows the placeholder in the view at once, then the picture once it has loaded.
  void setImage(const std::shared_ptr<ui::ImageView>& view, const std::string& address,
                std::shared_ptr<ui::Image> placeholder, ImageLoadOptions options,
                Completion completion = {});
  // The same for the button's image of that state.
  void setImage(const std::shared_ptr<ui::Button>& button, ui::ControlState state,
                const std::string& address, std::shared_ptr<ui::Image> placeholder,
                ImageLoadOptions options, Completion completion = {});
  // Abandons the loads of the view, in every state.
  void cancelImageLoad(const ui::View& view);

  // The cached picture of the address; null when none.
  std::shared_ptr<ui::Image> cachedImage(const std::string& address) const;

 private:
  // One view (and button state) that shows a load.
  using Target = std::pair<const ui::View*, unsigned>;
  struct Binding {
    std::weak_ptr<ui::View> view;
    std::uint64_t load = 0;
  };
  using Apply = std::function<void(const std::shared_ptr<ui::Image>& image)>;

  void bind(const std::shared_ptr<ui::View>& view, unsigned state, const std::string& address,
            ImageLoadOptions options, Apply apply, Completion completion);
  void fetch(const std::string& address);
  void finish(const std::string& address, const Value& reply);
  void remember(const std::string& address, std::shared_ptr<ui::Image> image);
  std::shared_ptr<HttpTransport> transport();

  std::shared_ptr<HttpTransport> transport_;
  std::unordered_map<std::string, std::shared_ptr<ui::Image>> cache_;
  std::deque<std::string> cache_order_;
  std::unordered_set<std::string> failed_;
  // The completions waiting for each address being fetched.
  std::unordered_map<std::string, std::vector<Completion>> waiting_;
  std::map<Target, Binding> bindings_;
  std::uint64_t next_load_ = 1;
  // Replies of transfers started before a reset() are dropped.
  std::shared_ptr<const bool> epoch_ = std::make_shared<const bool>(true);
};

}  // namespace platform::services
