// Image: an immutable bitmap (8-bit RGBA, rows from the top) with its size in points and its
// scale (pixels per point), as the platform's images. Images are made by the factories below and
// shared; every operation that changes something returns a new image. Loading never crashes: an
// unknown name, a missing file or broken data give null.
//
//   auto sample = Image::named("profile-card-sample");   // the device shows it by its name
//   Bytes jpeg = photo->scaledTo({768, 512})->jpegData(0.75);
//
// An image may be used on any thread; named() keeps a small cache shared by all threads.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "platform/foundation/AssociatedObjects.h"
#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/ImageCodec.h"

namespace platform::ui {

class Image final : public Object {
 public:
  enum class RenderingMode { Automatic, AlwaysOriginal, AlwaysTemplate };

  // <resources>/images/<name> with ".png", "@2x.png" or ".jpg" appended, in this order, or as
  // given (a name with its extension). Loaded images are cached by name.
  static std::shared_ptr<Image> named(std::string_view name);
  // A file name ending in "@2x" or "@3x" (before the extension) sets the scale.
  static std::shared_ptr<Image> fromFile(const std::filesystem::path& path);
  // JPEG or PNG data, told apart by their magic bytes.
  static std::shared_ptr<Image> fromData(std::span<const std::uint8_t> data, double scale = 1.0);
  // A bitmap of that size at that scale filled with the colour; null for an empty size.
  static std::shared_ptr<Image> create(Size size, Color fill, double scale = 1.0);
  // Null when the pixels do not match the dimensions.
  static std::shared_ptr<Image> fromBitmap(Bitmap bitmap, double scale = 1.0);

  Size size() const { return size_; }
  double scale() const { return scale_; }
  int pixelWidth() const { return bitmap_->width; }
  int pixelHeight() const { return bitmap_->height; }
  const std::vector<std::uint8_t>& pixels() const { return bitmap_->rgba; }
  // Red, green, blue and alpha of one pixel; all 0 outside the bitmap.
  std::array<std::uint8_t, 4> pixel(int x, int y) const;

  // The name named() loaded it by; empty for every other image.
  const std::string& name() const { return name_; }
  EdgeInsets capInsets() const { return capInsets_; }
  RenderingMode renderingMode() const { return renderingMode_; }
  // What other code attaches to the image (a shared image stays immutable; this table does not
  // count as its content). A derived image starts without them.
  AssociatedObjects& associatedObjects() const { return associatedObjects_; }

  // Quality 0 (smallest) to 1 (best), mapped to the encoder's 1 to 100. Empty on failure.
  Bytes jpegData(double quality) const;
  Bytes pngData() const;

  // The image drawn into a bitmap of that size (area averaging when shrinking, bilinear when
  // enlarging); null for an empty size.
  std::shared_ptr<Image> scaledTo(Size size, double scale = 1.0) const;
  // The part inside rect (in points, widened to whole pixels); null when it misses the image.
  std::shared_ptr<Image> cropped(Rect rect) const;
  // The same pixels and name, recording how the image is stretched or drawn.
  std::shared_ptr<Image> resizableImageWithCapInsets(EdgeInsets insets) const;
  std::shared_ptr<Image> imageWithRenderingMode(RenderingMode mode) const;

  // <Image "name" {width, height} @scale>
  std::string description() const override;

 private:
  Image(std::shared_ptr<const Bitmap> bitmap, Size size, double scale);
  static std::shared_ptr<Image> adopt(Bitmap bitmap, Size size, double scale);

  std::shared_ptr<const Bitmap> bitmap_;
  Size size_;
  double scale_ = 1.0;
  std::string name_;
  EdgeInsets capInsets_;
  RenderingMode renderingMode_ = RenderingMode::Automatic;
  mutable AssociatedObjects associatedObjects_;
};

}  // namespace platform::ui
