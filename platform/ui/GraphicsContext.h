// GraphicsContext: a bitmap to draw into, as the platform's image contexts: rectangles filled
// with a colour, images drawn in a blend mode, an image's alpha as a mask that limits what later
// drawing covers, and a view hierarchy drawn as it shows. Coordinates are points from the top
// left; the bitmap has (size x scale) whole pixels.
//
//   auto context = GraphicsContext::create(icon->size(), 1.0, BitmapOpacity::Transparent);
//   context->saveState();
//   context->clipToMask({{0, 0}, icon->size()}, *icon);
//   context->fill({{0, 0}, icon->size()}, Color::red());
//   context->restoreState();                                   // the mask ends here
//   context->drawImage(*icon, {{0, 0}, icon->size()}, BlendMode::Multiply);
//   std::shared_ptr<Image> tinted = context->image();
//
// A view hierarchy is drawn with its background colours, the images of its image views and the
// contents of its layers and their sublayers, each view faded by its alpha, hidden views left out
// and clipped where a view clips to its bounds; text, borders and rounded corners are not drawn.
// A context belongs to one thread at a time; drawing a view is for the main thread.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"

namespace platform::ui {

class Image;
class Layer;
class View;

// Normal lays the source over the destination; Multiply multiplies their colours where both are
// covered, as the platform's separable multiply blend.
enum class BlendMode { Normal, Multiply };

// An opaque bitmap has no alpha: it starts black and what is drawn onto it stays opaque. A
// transparent one starts clear.
enum class BitmapOpacity { Transparent, Opaque };

class GraphicsContext final {
 public:
  // A scale of 0 is the screen's. None for a size or scale that makes no bitmap (empty, not
  // finite, too large).
  static std::optional<GraphicsContext> create(Size size, double scale, BitmapOpacity opacity);

  void fill(Rect rect, Color color);
  // The image scaled into the rectangle.
  void drawImage(const Image& image, Rect rect, BlendMode mode = BlendMode::Normal);
  // From now on drawing covers only where the image, scaled into the rectangle, is not
  // transparent (partly where it is partly transparent), and nothing outside the rectangle.
  void clipToMask(Rect rect, const Image& mask);
  // Keeps the mask as it is, for the matching restoreState(); saved states nest. A restore
  // without a saved state changes nothing.
  void saveState();
  void restoreState();
  // The view's hierarchy with its bounds scaled into the rectangle.
  void drawViewHierarchy(const View& view, Rect rect);

  // What has been drawn, at the context's scale.
  std::shared_ptr<Image> image() const;

 private:
  // A rectangle in pixels, end exclusive.
  struct PixelRect {
    long left = 0, top = 0, right = 0, bottom = 0;
  };
  // Where drawing in points lands: offset and points-to-pixels factor per axis, and the clip.
  struct Placement {
    double x = 0, y = 0, sx = 1, sy = 1;
    PixelRect clip;
    double opacity = 1;
  };

  GraphicsContext(int width, int height, double scale, BitmapOpacity opacity);
  Placement wholeBitmap() const;
  PixelRect pixelsOf(Rect rect, const Placement& at) const;
  void fillPixels(const PixelRect& area, Color color, double opacity);
  void drawPixels(const Image& image, const PixelRect& area, const Placement& at, BlendMode mode);
  static PixelRect intersect(const PixelRect& a, const PixelRect& b);
  void drawView(const View& view, Placement at);
  // Sublayer frames are in the coordinates `at` places.
  void drawSublayers(const Layer& layer, const Placement& at);
  // Blends one premultiplied source pixel into the bitmap at (x, y).
  void blend(long x, long y, const float* source, float coverage, BlendMode mode);

  int width_ = 0;
  int height_ = 0;
  double scale_ = 1;
  BitmapOpacity opacity_ = BitmapOpacity::Transparent;
  std::vector<float> pixels_;  // premultiplied red, green, blue, alpha from 0 to 1
  std::vector<float> mask_;    // coverage per pixel; empty while nothing masks
  std::vector<std::vector<float>> saved_masks_;
};

}  // namespace platform::ui
