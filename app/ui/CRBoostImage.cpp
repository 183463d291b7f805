/*
 * Draws new images from images, views and colours, mostly through an offscreen GraphicsContext:
 * create it at a size, scale and opacity, draw into it, then take its image; a failed create gives
 * null. Recolouring instead copies the pixels and rewrites them byte by byte. An image's tag lives
 * in its associated objects under one file-local key.
 */
#include "app/ui/CRBoostImage.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "platform/ui/GraphicsContext.h"
#include "platform/ui/ImageCodec.h"
#include "platform/ui/Screen.h"

namespace CRBoost::image {

using platform::ui::BlendMode;
using platform::ui::GraphicsContext;
using platform::ui::Rect;

namespace {

// Only the variable's address is used, as the associated-object key; its value is never read.
const char kTypeKey = 0;

std::uint8_t truncatedByte(double component) {
  // Clamped to 0..1, then truncated: 0.5 gives 127, not 128.
  return static_cast<std::uint8_t>(std::clamp(component, 0.0, 1.0) * 255);
}

}  // namespace

std::uint64_t type(const platform::ui::Image& image) {
  const auto stored = image.associatedObjects().get<std::uint64_t>(&kTypeKey);
  return stored ? *stored : 0;
}

void setType(const platform::ui::Image& image, std::uint64_t type) {
  image.associatedObjects().set(&kTypeKey, std::make_shared<std::uint64_t>(type));
}

ImagePtr scaleToSize(const ImagePtr& image, Size size, BitmapOpacity opacity, double scale) {
  if (!image) return nullptr;
  auto context = GraphicsContext::create(size, scale, opacity);
  if (!context) return nullptr;
  context->drawImage(*image, {{0, 0}, size});
  return context->image();
}

ImagePtr imageByScalingImage(const ImagePtr& image, Size size) {
  return scaleToSize(image, size, BitmapOpacity::Transparent, platform::ui::Screen::mainScale());
}

ImagePtr imageByColorizingImage(const ImagePtr& image, const Color& color) {
  if (!image) return nullptr;
  // Scale 1, so the result's pixels match the image's point size.
  auto context = GraphicsContext::create(image->size(), 1, BitmapOpacity::Transparent);
  if (!context) return nullptr;
  const Rect area{{0, 0}, image->size()};
  context->saveState();
  // Inside the saved state, the fill reaches only where the image's mask lets it; restoring lifts
  // the clip before the image is multiplied on top.
  context->clipToMask(area, *image);
  context->fill(area, color);
  context->restoreState();
  context->drawImage(*image, area, BlendMode::Multiply);
  return context->image();
}

ImagePtr imageByRenderingImage(const ImagePtr& image, const Color& color) {
  if (!image) return nullptr;
  platform::ui::Bitmap bitmap{image->pixelWidth(), image->pixelHeight(), image->pixels()};
  const std::uint8_t red = truncatedByte(color.r);
  const std::uint8_t green = truncatedByte(color.g);
  const std::uint8_t blue = truncatedByte(color.b);
  const double alpha = std::clamp(color.a, 0.0, 1.0);
  // Four bytes per pixel, in red, green, blue, alpha order.
  for (std::size_t at = 0; at < bitmap.rgba.size(); at += 4) {
    bitmap.rgba[at] = red;
    bitmap.rgba[at + 1] = green;
    bitmap.rgba[at + 2] = blue;
    // Scales the old alpha: 200 with a colour alpha of 0.5 gives 100.
    bitmap.rgba[at + 3] = static_cast<std::uint8_t>(bitmap.rgba[at + 3] * alpha);
  }
  return platform::ui::Image::fromBitmap(std::move(bitmap), image->scale());
}

ImagePtr imageFromView(const std::shared_ptr<platform::ui::View>& view) {
  if (!view) return nullptr;
  return imageFromView(view, view->bounds().size, platform::ui::Screen::mainScale());
}

ImagePtr imageFromView(const std::shared_ptr<platform::ui::View>& view, Size size, double scale) {
  if (!view) return nullptr;
  auto context = GraphicsContext::create(size, scale, BitmapOpacity::Opaque);
  if (!context) return nullptr;
  context->drawViewHierarchy(*view, view->bounds());
  return context->image();
}

ImagePtr imageWithColor(const Color& color, Size size) {
  return platform::ui::Image::create(size, color, 1);
}

}  // namespace CRBoost::image
