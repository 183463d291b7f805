// ImageCodec: JPEG (libjpeg-turbo) and PNG (libpng) encoding and decoding of 8-bit RGBA bitmaps.
//
// Used by Image; nothing here keeps state, so every function may be called from any thread.
// Broken input never aborts the process: decoding gives no bitmap, encoding gives empty bytes.
//
//   std::optional<Bitmap> bitmap = ImageCodec::decode(bytes);   // empty when not JPEG/PNG
//   Bytes jpeg = ImageCodec::encodeJpeg(*bitmap, 75);
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::ui {

// Pixels in rows from the top, four bytes each (red, green, blue, alpha; not premultiplied).
struct Bitmap {
  // Bigger bitmaps are refused rather than allocated (a few bytes of header can claim gigapixels).
  static constexpr std::int64_t kMaxPixels = std::int64_t{1} << 26;

  static constexpr bool acceptable(std::int64_t w, std::int64_t h) {
    return w > 0 && h > 0 && w <= kMaxPixels / h;
  }
  bool wellFormed() const {
    return acceptable(width, height) &&
           rgba.size() == static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
  }

  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

namespace ImageCodec {

// Decodes JPEG or PNG data, told apart by their leading magic bytes.
std::optional<Bitmap> decode(std::span<const std::uint8_t> data);

// Quality 1 (smallest) to 100 (best); alpha is dropped. Empty on failure.
Bytes encodeJpeg(const Bitmap& bitmap, int quality);
// Lossless; keeps alpha. Empty on failure.
Bytes encodePng(const Bitmap& bitmap);

}  // namespace ImageCodec
}  // namespace platform::ui
