/*
 * Draws into a float RGBA bitmap kept premultiplied, then converts it to an 8-bit image. Each
 * drawing call turns point rectangles into pixel rectangles through a Placement: per-axis offset
 * and scale, a clip rectangle and an opacity. All pixel writes go through blend(), which also
 * applies the optional per-pixel coverage mask. clipToMask narrows that mask, and
 * saveState/restoreState keep a stack of masks. View drawing walks the hierarchy recursively,
 * nesting placements so that offsets, opacity and clips accumulate from parent to child.
 */
#include "platform/ui/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

namespace platform::ui {

namespace {

// Clamping first keeps out-of-range or overshooting floats from wrapping: 1.02 becomes 255, not 4.
std::uint8_t toByte(float component) {
  return static_cast<std::uint8_t>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255));
}

// The image's pixels at exactly width x height, resampled when its own size differs.
std::shared_ptr<const Image> sized(const Image& image, long width, long height) {
  if (image.pixelWidth() == width && image.pixelHeight() == height) {
    return {std::shared_ptr<const Image>(), &image};  // borrowed for the call
  }
  return image.scaledTo({static_cast<double>(width), static_cast<double>(height)}, 1.0);
}

}  // namespace

std::optional<GraphicsContext> GraphicsContext::create(Size size, double scale,
                                                       BitmapOpacity opacity) {
  // Image::create applies the shared size and scale checks; the blank image is discarded and only
  // its pixel dimensions are used.
  if (scale == 0) scale = Screen::mainScale();
  // The platform's own bitmap checks decide what size makes a bitmap.
  const auto blank = Image::create(size, Color::clear(), scale);
  if (!blank) return std::nullopt;
  return GraphicsContext(blank->pixelWidth(), blank->pixelHeight(), scale, opacity);
}

// Every float starts at 0, so a transparent bitmap starts clear.
GraphicsContext::GraphicsContext(int width, int height, double scale, BitmapOpacity opacity)
    : width_(width),
      height_(height),
      scale_(scale),
      opacity_(opacity),
      pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
  // Setting only the alpha channel to 1 makes an opaque bitmap start black.
  if (opacity == BitmapOpacity::Opaque) {
    for (std::size_t at = 3; at < pixels_.size(); at += 4) pixels_[at] = 1;
  }
}

GraphicsContext::Placement GraphicsContext::wholeBitmap() const {
  // The origin is at pixel (0, 0), one point covers `scale` pixels on each axis, and the clip is
  // the whole bitmap.
  return {0, 0, scale_, scale_, {0, 0, width_, height_}, 1};
}

GraphicsContext::PixelRect GraphicsContext::pixelsOf(Rect rect, const Placement& at) const {
  // Each edge is rounded on its own. For x from 0.3 to 1.5 at scale 2, left is lround(0.6) = 1 and
  // right is lround(3.0) = 3, so two pixels.
  return {std::lround(at.x + rect.minX() * at.sx), std::lround(at.y + rect.minY() * at.sy),
          std::lround(at.x + rect.maxX() * at.sx), std::lround(at.y + rect.maxY() * at.sy)};
}

// The result may have right < left or bottom < top when the inputs miss each other; the drawing
// loops then run zero times.
GraphicsContext::PixelRect GraphicsContext::intersect(const PixelRect& a, const PixelRect& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

void GraphicsContext::blend(long x, long y, const float* source, float coverage, BlendMode mode) {
  const auto index =
      static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
  // The mask has one entry per pixel, indexed like the bitmap, so a masked-out pixel is skipped
  // before it is touched.
  if (!mask_.empty()) coverage *= mask_[index];
  if (coverage <= 0) return;
  float* d = &pixels_[index * 4];
  const float sa = source[3] * coverage;
  const float da = d[3];
  for (int c = 0; c < 3; ++c) {
    const float s = source[c] * coverage;
    // Both modes use premultiplied values. For opaque source 0.5 over opaque destination 0.8,
    // Normal gives 0.5 and Multiply gives 0.5 × 0.8 = 0.4. Where either side is uncovered,
    // Multiply falls back to the other colour.
    d[c] = mode == BlendMode::Multiply ? s * d[c] + s * (1 - da) + d[c] * (1 - sa)
                                       : s + d[c] * (1 - sa);
  }
  d[3] = sa + da * (1 - sa);
}

void GraphicsContext::fillPixels(const PixelRect& area, Color color, double opacity) {
  const auto alpha = static_cast<float>(color.a * opacity);
  if (alpha <= 0) return;
  // Colour is premultiplied here because blend() expects premultiplied input.
  const float source[4] = {static_cast<float>(color.r) * alpha, static_cast<float>(color.g) * alpha,
                           static_cast<float>(color.b) * alpha, alpha};
  for (long y = area.top; y < area.bottom; ++y) {
    for (long x = area.left; x < area.right; ++x) blend(x, y, source, 1, BlendMode::Normal);
  }
}

void GraphicsContext::fill(Rect rect, Color color) {
  const Placement whole = wholeBitmap();
  fillPixels(intersect(pixelsOf(rect, whole), whole.clip), color, 1);
}

void GraphicsContext::drawPixels(const Image& image, const PixelRect& area, const Placement& at,
                                 BlendMode mode) {
  const long width = area.right - area.left;
  const long height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  // The image is resampled once to the whole area. Pixels are then read at their offset from
  // area.left and area.top, so a clipped area still shows the right part of the image.
  const auto source = sized(image, width, height);
  if (!source) return;
  const PixelRect visible = intersect(area, at.clip);
  const auto opacity = static_cast<float>(at.opacity);
  for (long y = visible.top; y < visible.bottom; ++y) {
    for (long x = visible.left; x < visible.right; ++x) {
      const auto rgba =
          source->pixel(static_cast<int>(x - area.left), static_cast<int>(y - area.top));
      // Image bytes are straight alpha; they are scaled to 0–1 and premultiplied by alpha times
      // the placement opacity.
      const float alpha = rgba[3] / 255.0f * opacity;
      const float premultiplied[4] = {rgba[0] / 255.0f * alpha, rgba[1] / 255.0f * alpha,
                                      rgba[2] / 255.0f * alpha, alpha};
      blend(x, y, premultiplied, 1, mode);
    }
  }
}

void GraphicsContext::drawImage(const Image& image, Rect rect, BlendMode mode) {
  const Placement whole = wholeBitmap();
  drawPixels(image, pixelsOf(rect, whole), whole, mode);
}

void GraphicsContext::clipToMask(Rect rect, const Image& mask) {
  const PixelRect area = pixelsOf(rect, wholeBitmap());
  const long width = area.right - area.left;
  const long height = area.bottom - area.top;
  // An empty rectangle leaves no source, so the new coverage is all zero and later drawing covers
  // nothing.
  const auto source = width > 0 && height > 0 ? sized(mask, width, height) : nullptr;
  std::vector<float> coverage(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
  if (source) {
    const PixelRect inside = intersect(area, wholeBitmap().clip);
    for (long y = inside.top; y < inside.bottom; ++y) {
      for (long x = inside.left; x < inside.right; ++x) {
        const auto alpha =
            source->pixel(static_cast<int>(x - area.left), static_cast<int>(y - area.top))[3];
        // Pixels outside the rectangle keep coverage 0, so nothing is drawn there afterwards.
        coverage[static_cast<std::size_t>(y * width_ + x)] = alpha / 255.0f;
      }
    }
  }
  if (!mask_.empty()) {
    // Multiplying by the current mask means nested clips only narrow the coverage. Coverage 0.5
    // and then 0.5 gives 0.25.
    for (std::size_t i = 0; i < coverage.size(); ++i) coverage[i] *= mask_[i];
  }
  mask_ = std::move(coverage);
}

void GraphicsContext::saveState() {
  // Pushes a copy; an empty mask is saved too, so restoring it removes clipping entirely.
  saved_masks_.push_back(mask_);
}

void GraphicsContext::restoreState() {
  if (saved_masks_.empty()) return;
  mask_ = std::move(saved_masks_.back());
  saved_masks_.pop_back();
}

void GraphicsContext::drawViewHierarchy(const View& view, Rect rect) {
  const Rect bounds = view.bounds();
  if (bounds.isEmpty()) return;
  Placement at = wholeBitmap();
  // The bounds are mapped onto the rectangle. For bounds 100×50 at the origin, rect x 10 with
  // width 200, and scale 2: sx = 4 and x = 20, so bounds x 100 lands at pixel 420 = (10 + 200) ×
  // 2.
  at.sx = scale_ * rect.width() / bounds.width();
  at.sy = scale_ * rect.height() / bounds.height();
  at.x = rect.minX() * scale_ - bounds.minX() * at.sx;
  at.y = rect.minY() * scale_ - bounds.minY() * at.sy;
  // Nothing is drawn outside the target rectangle, even where subviews extend past the bounds.
  at.clip = intersect(pixelsOf(rect, wholeBitmap()), at.clip);
  drawView(view, at);
}

void GraphicsContext::drawSublayers(const Layer& layer, const Placement& at) {
  for (const auto& sublayer : layer.sublayers) {
    if (!sublayer) continue;
    const PixelRect area = pixelsOf(sublayer->frame, at);
    // A sublayer's frame is placed in the parent's coordinates. Its own sublayers are offset by
    // the frame origin, and they are clipped to the frame only when masksToBounds is set.
    if (sublayer->contents) drawPixels(*sublayer->contents, area, at, BlendMode::Normal);
    Placement inside = at;
    inside.x += sublayer->frame.minX() * at.sx;
    inside.y += sublayer->frame.minY() * at.sy;
    if (sublayer->masksToBounds) inside.clip = intersect(area, at.clip);
    drawSublayers(*sublayer, inside);
  }
}

void GraphicsContext::drawView(const View& view, Placement at) {
  if (!view.isDrawn()) return;
  // Opacity multiplies down the hierarchy, so a child at alpha 0.5 inside a parent at alpha 0.5 is
  // drawn at 0.25.
  at.opacity *= view.alpha();
  const PixelRect area = pixelsOf(view.bounds(), at);
  // Drawing order sets what covers what: background, layer contents, image-view image, sublayers,
  // then subviews on top.
  fillPixels(intersect(area, at.clip), view.backgroundColor(), at.opacity);
  if (view.layer().contents) drawPixels(*view.layer().contents, area, at, BlendMode::Normal);
  const auto* imageView = dynamic_cast<const ImageView*>(&view);
  if (imageView && imageView->image()) {
    drawPixels(*imageView->image(), area, at, BlendMode::Normal);
  }
  drawSublayers(view.layer(), at);
  // The clip is narrowed only after the view's own content is drawn, so it limits only the
  // subviews.
  if (view.clipsToBounds()) at.clip = intersect(area, at.clip);
  for (const auto& subview : view.subviews()) {
    Placement child = at;
    // Subtracting the bounds origin shifts the content. A subview with bounds x 30 draws its point
    // 30 at its frame's left edge.
    child.x += (subview->frame().minX() - subview->bounds().minX()) * at.sx;
    child.y += (subview->frame().minY() - subview->bounds().minY()) * at.sy;
    drawView(*subview, child);
  }
}

std::shared_ptr<Image> GraphicsContext::image() const {
  Bitmap bitmap{width_, height_, std::vector<std::uint8_t>(pixels_.size())};
  for (std::size_t at = 0; at < pixels_.size(); at += 4) {
    // The premultiplied values are divided back to straight colour. An opaque bitmap is read with
    // alpha 1, which ignores its alpha channel.
    const float alpha = opacity_ == BitmapOpacity::Opaque ? 1 : pixels_[at + 3];
    for (std::size_t c = 0; c < 3; ++c) {
      bitmap.rgba[at + c] = alpha > 0 ? toByte(pixels_[at + c] / alpha) : 0;
    }
    bitmap.rgba[at + 3] = toByte(alpha);
  }
  return Image::fromBitmap(std::move(bitmap), scale_);
}

}  // namespace platform::ui
