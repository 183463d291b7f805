/*
 * Builds immutable images around a shared 8-bit RGBA bitmap. Images come from bundle resources,
 * files, encoded data, a fill colour or raw bitmaps, and every path ends in adopt(), which wraps
 * the bitmap. named() goes through a process-wide, mutex-guarded cache that keeps a fixed number
 * of recently inserted entries. Resampling is separable: per-axis tap lists are computed first and
 * then applied across rows and down columns, in premultiplied alpha. Derived images (scaled,
 * cropped, inset or re-moded) are always new Image objects.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <fstream>
#include <iterator>
#include <mutex>
#include <sstream>
#include <unordered_map>
#include <utility>

#include "platform/foundation/Bundle.h"

namespace platform::ui {
namespace {

// Named images stay loaded while they are among the most recently loaded few.
class NamedImageCache {
 public:
  std::shared_ptr<Image> find(const std::string& key) {
    std::lock_guard lock(mutex_);
    const auto found = images_.find(key);
    return found == images_.end() ? nullptr : found->second;
  }

  void insert(const std::string& key, std::shared_ptr<Image> image) {
    std::lock_guard lock(mutex_);
    // A key that is already present is neither replaced nor queued again. A second thread that
    // loaded the same name keeps its own image while the cache holds the first.
    if (!images_.emplace(key, std::move(image)).second) return;
    order_.push_back(key);
    // Eviction follows insertion order, and find() does not refresh it. The 33rd distinct name
    // drops the first one inserted.
    if (order_.size() > kCapacity) {
      images_.erase(order_.front());
      order_.pop_front();
    }
  }

 private:
  static constexpr std::size_t kCapacity = 32;
  std::mutex mutex_;
  std::unordered_map<std::string, std::shared_ptr<Image>> images_;
  std::deque<std::string> order_;
};

NamedImageCache& namedImages() {
  static NamedImageCache cache;
  return cache;
}

// Whole pixels covering points at a scale, at least one.
std::int64_t pixelsFor(double points, double scale) {
  // Tiny positive sizes still get one pixel: 0.2 points at scale 1 rounds to 0 and becomes 1.
  return std::max<std::int64_t>(1, std::llround(points * scale));
}

// Positive, finite and within the bitmap limit.
bool isDrawableSize(Size size, double scale) {
  const bool finite =
      std::isfinite(size.width) && std::isfinite(size.height) && std::isfinite(scale);
  // The `> 0` tests also reject NaN, because comparisons with NaN are false.
  return finite && size.width > 0 && size.height > 0 && scale > 0 &&
         Bitmap::acceptable(pixelsFor(size.width, scale), pixelsFor(size.height, scale));
}

std::uint8_t toByte(double component) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0, 1.0) * 255));
}

double scaleOfFileName(const std::filesystem::path& path) {
  const std::string stem = path.stem().string();
  if (stem.ends_with("@3x")) return 3;
  if (stem.ends_with("@2x")) return 2;
  return 1;
}

// How much each source pixel along one axis contributes to one destination pixel.
struct Tap {
  int source = 0;
  float weight = 0;
};
using Taps = std::vector<std::vector<Tap>>;

// Area averaging when shrinking (each destination pixel averages the source span it covers),
// bilinear interpolation between pixel centres when enlarging.
Taps tapsFor(int from, int to) {
  // Enlarging gives a ratio below 1 (bilinear); shrinking or equal size gives 1 or more (area
  // average). At equal size, each pixel gets a single tap of weight 1.
  const double ratio = static_cast<double>(from) / to;
  Taps taps(static_cast<std::size_t>(to));
  for (int d = 0; d < to; ++d) {
    std::vector<Tap>& out = taps[static_cast<std::size_t>(d)];
    if (ratio < 1) {
      // The centre of destination pixel d is mapped into source pixel space. From 2 to 4 pixels, d
      // = 1 gives 0.25, so the taps are source 0 at 0.75 and source 1 at 0.25. Clamping keeps the
      // edges from reading outside the image.
      const double centre = std::clamp((d + 0.5) * ratio - 0.5, 0.0, from - 1.0);
      const int left = static_cast<int>(centre);
      const double t = centre - left;
      out.push_back({left, static_cast<float>(1 - t)});
      if (left + 1 < from) out.push_back({left + 1, static_cast<float>(t)});
      continue;
    }
    const double begin = d * ratio;
    const double end = std::min((d + 1) * ratio, static_cast<double>(from));
    for (int s = static_cast<int>(begin); s < end; ++s) {
      // Each weight is the fraction of the span the source pixel covers, so the weights sum to 1.
      // From 3 to 2 pixels, destination 0 takes source 0 at 2/3 and source 1 at 1/3.
      const double covered = std::min(end, s + 1.0) - std::max(begin, static_cast<double>(s));
      if (covered > 0) out.push_back({s, static_cast<float>(covered / ratio)});
    }
  }
  return taps;
}

// Resamples with premultiplied alpha, so that transparent pixels lend no colour to their
// neighbours: first along rows into floats, then along columns into bytes.
Bitmap resample(const Bitmap& source, int width, int height) {
  const Taps columns = tapsFor(source.width, width);
  const Taps rows = tapsFor(source.height, height);
  const auto w = static_cast<std::size_t>(width);
  const auto sourceWidth = static_cast<std::size_t>(source.width);
  // This intermediate keeps the destination width but the source height, and stores premultiplied
  // colour in 0–255 units.
  std::vector<float> across(w * static_cast<std::size_t>(source.height) * 4);
  for (std::size_t y = 0; y < static_cast<std::size_t>(source.height); ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      float* out = &across[(y * w + x) * 4];
      for (const Tap& tap : columns[x]) {
        const std::uint8_t* in =
            &source.rgba[(y * sourceWidth + static_cast<std::size_t>(tap.source)) * 4];
        const float alpha = in[3] / 255.0f;
        for (int c = 0; c < 3; ++c) out[c] += tap.weight * in[c] * alpha;
        // Colour is weighted by its own alpha, so fully transparent pixels add nothing however
        // bright their stored colour is.
        out[3] += tap.weight * in[3];
      }
    }
  }
  Bitmap result{width, height, std::vector<std::uint8_t>(w * static_cast<std::size_t>(height) * 4)};
  for (std::size_t y = 0; y < static_cast<std::size_t>(height); ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      std::array<float, 4> sum{};
      for (const Tap& tap : rows[y]) {
        const float* in = &across[(static_cast<std::size_t>(tap.source) * w + x) * 4];
        for (int c = 0; c < 4; ++c) sum[c] += tap.weight * in[c];
      }
      std::uint8_t* out = &result.rgba[(y * w + x) * 4];
      // The alpha sum is divided back to 0–1. Dividing the colour by it undoes the
      // premultiplication; zero alpha gives black.
      const float alpha = sum[3] / 255.0f;
      for (int c = 0; c < 3; ++c) {
        out[c] = alpha > 0 ? toByte(sum[c] / alpha / 255.0) : 0;
      }
      out[3] = toByte(alpha);
    }
  }
  return result;
}

}  // namespace

Image::Image(std::shared_ptr<const Bitmap> bitmap, Size size, double scale)
    : bitmap_(std::move(bitmap)), size_(size), scale_(scale) {}

std::shared_ptr<Image> Image::adopt(Bitmap bitmap, Size size, double scale) {
  return std::shared_ptr<Image>(
      new Image(std::make_shared<const Bitmap>(std::move(bitmap)), size, scale));
}

std::shared_ptr<Image> Image::named(std::string_view name) {
  // A name stays inside the images folder.
  if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) {
    return nullptr;
  }
  const std::filesystem::path base = Bundle::resourcesDirectory() / "images" / name;
  const std::string key = base.string();
  if (auto cached = namedImages().find(key)) return cached;
  // The first file that decodes wins. The "@2x.png" file gets scale 2 from its file name, and the
  // bare name allows names that already carry an extension.
  for (const char* suffix : {".png", "@2x.png", ".jpg", ""}) {
    std::shared_ptr<Image> image = fromFile(key + suffix);
    if (!image) continue;
    // The name is set before insertion, so cached images always carry the name they were requested
    // by.
    image->name_ = name;
    namedImages().insert(key, image);
    return image;
  }
  return nullptr;
}

std::shared_ptr<Image> Image::fromFile(const std::filesystem::path& path) {
  std::error_code error;
  // The error_code overload reports a missing or unreadable path as false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return nullptr;
  std::ifstream file(path, std::ios::binary);
  const Bytes data{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  return fromData(data, scaleOfFileName(path));
}

std::shared_ptr<Image> Image::fromData(std::span<const std::uint8_t> data, double scale) {
  std::optional<Bitmap> bitmap = ImageCodec::decode(data);
  return bitmap ? fromBitmap(std::move(*bitmap), scale) : nullptr;
}

std::shared_ptr<Image> Image::create(Size size, Color fill, double scale) {
  if (!isDrawableSize(size, scale)) return nullptr;
  const std::int64_t width = pixelsFor(size.width, scale);
  const std::int64_t height = pixelsFor(size.height, scale);
  const std::array<std::uint8_t, 4> rgba{toByte(fill.r), toByte(fill.g), toByte(fill.b),
                                         toByte(fill.a)};
  Bitmap bitmap{static_cast<int>(width), static_cast<int>(height), {}};
  bitmap.rgba.resize(static_cast<std::size_t>(width * height) * 4);
  // Copies the filled part onto the rest, doubling it each time.
  std::copy(rgba.begin(), rgba.end(), bitmap.rgba.begin());
  // Each pass copies the already filled prefix after itself. For 3 pixels (12 bytes), 4 bytes are
  // copied, then 4 more to reach 12.
  for (std::size_t filled = rgba.size(); filled < bitmap.rgba.size(); filled *= 2) {
    const std::size_t count = std::min(filled, bitmap.rgba.size() - filled);
    std::copy_n(bitmap.rgba.begin(), count,
                bitmap.rgba.begin() + static_cast<std::ptrdiff_t>(filled));
  }
  return adopt(std::move(bitmap), size, scale);
}

std::shared_ptr<Image> Image::fromBitmap(Bitmap bitmap, double scale) {
  // `!(scale > 0)` also rejects NaN. The point size is the pixel size divided by the scale, so 200
  // pixels at scale 2 is 100 points.
  if (!bitmap.wellFormed() || !(scale > 0) || !std::isfinite(scale)) return nullptr;
  const Size size{bitmap.width / scale, bitmap.height / scale};
  return adopt(std::move(bitmap), size, scale);
}

std::array<std::uint8_t, 4> Image::pixel(int x, int y) const {
  // Out-of-range coordinates return all zeros, which lets callers sample past the edges without
  // checks.
  if (x < 0 || y < 0 || x >= pixelWidth() || y >= pixelHeight()) return {};
  const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pixelWidth()) +
                   static_cast<std::size_t>(x)) *
                  4;
  return {pixels()[at], pixels()[at + 1], pixels()[at + 2], pixels()[at + 3]};
}

Bytes Image::jpegData(double quality) const {
  // NaN maps to 0 and other values are clamped, so quality 0.75 is passed to the encoder as 75.
  const double clamped = std::isnan(quality) ? 0.0 : std::clamp(quality, 0.0, 1.0);
  return ImageCodec::encodeJpeg(*bitmap_, static_cast<int>(std::lround(clamped * 100)));
}

Bytes Image::pngData() const {
  return ImageCodec::encodePng(*bitmap_);
}

std::shared_ptr<Image> Image::scaledTo(Size size, double scale) const {
  if (!isDrawableSize(size, scale)) return nullptr;
  Bitmap bitmap = resample(*bitmap_, static_cast<int>(pixelsFor(size.width, scale)),
                           static_cast<int>(pixelsFor(size.height, scale)));
  return adopt(std::move(bitmap), size, scale);
}

std::shared_ptr<Image> Image::cropped(Rect rect) const {
  const auto clampTo = [](double pixel, int limit) {
    return static_cast<int>(std::clamp(pixel, 0.0, static_cast<double>(limit)));
  };
  // Edges are widened outward to whole pixels and clamped to the bitmap. At scale 2, x from 0.3 to
  // 1.2 becomes pixels 0 to 3.
  const int left = clampTo(std::floor(rect.minX() * scale_), pixelWidth());
  const int top = clampTo(std::floor(rect.minY() * scale_), pixelHeight());
  const int right = clampTo(std::ceil(rect.maxX() * scale_), pixelWidth());
  const int bottom = clampTo(std::ceil(rect.maxY() * scale_), pixelHeight());
  if (right <= left || bottom <= top) return nullptr;
  Bitmap bitmap{right - left, bottom - top, {}};
  const auto rowBytes = static_cast<std::ptrdiff_t>(bitmap.width) * 4;
  for (int y = top; y < bottom; ++y) {
    const auto start =
        pixels().begin() + (static_cast<std::ptrdiff_t>(y) * pixelWidth() + left) * 4;
    bitmap.rgba.insert(bitmap.rgba.end(), start, start + rowBytes);
  }
  // The new image gets no name, and its point size comes from the pixels copied, not from rect.
  return fromBitmap(std::move(bitmap), scale_);
}

std::shared_ptr<Image> Image::resizableImageWithCapInsets(EdgeInsets insets) const {
  // The implicit copy copies the bitmap pointer, so both images share the same pixels and name.
  auto copy = std::shared_ptr<Image>(new Image(*this));
  copy->capInsets_ = insets;
  return copy;
}

std::shared_ptr<Image> Image::imageWithRenderingMode(RenderingMode mode) const {
  auto copy = std::shared_ptr<Image>(new Image(*this));
  copy->renderingMode_ = mode;
  return copy;
}

std::string Image::description() const {
  std::ostringstream out;
  out << "<Image \"" << name_ << "\" " << size_ << " @" << scale_ << '>';
  return out.str();
}

}  // namespace platform::ui
