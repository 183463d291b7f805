// CRBoost::image: an unsigned tag carried by an image, and images drawn from images, views and
// colours: scaled, tinted, recoloured, a view's picture and a plain swatch.
//
//   CRBoost::image::setType(*icon, 2);
//   auto tinted = CRBoost::image::imageByColorizingImage(icon, Color::orange());
//   auto shot = CRBoost::image::imageFromView(panel);       // at the screen's scale, opaque
//
// A null image or view gives a null result. Main thread only for views; images on any thread.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/GraphicsContext.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"

namespace CRBoost::image {

using ImagePtr = std::shared_ptr<platform::ui::Image>;
using platform::ui::BitmapOpacity;
using platform::ui::Color;
using platform::ui::Size;

// The tag stored on the image; 0 when never set.
std::uint64_t type(const platform::ui::Image& image);
void setType(const platform::ui::Image& image, std::uint64_t type);

// The image drawn into a new bitmap of that size, opacity and scale (0: the screen's). An opaque
// bitmap shows black where the image is transparent.
ImagePtr scaleToSize(const ImagePtr& image, Size size, BitmapOpacity opacity, double scale);
// The image drawn into a transparent bitmap of that size at the screen's scale.
ImagePtr imageByScalingImage(const ImagePtr& image, Size size);
// At scale 1 and the image's size: the colour where the image is not transparent, with the
// image multiplied over it (its shading kept, its colour tinted).
ImagePtr imageByColorizingImage(const ImagePtr& image, const Color& color);
// The same pixels in the colour: red, green and blue become the colour's (times 255,
// truncated), alpha the old alpha times the colour's alpha.
ImagePtr imageByRenderingImage(const ImagePtr& image, const Color& color);
// imageFromView(view, its bounds' size, the screen's scale).
ImagePtr imageFromView(const std::shared_ptr<platform::ui::View>& view);
// An opaque bitmap of that size and scale with the view's hierarchy drawn over its bounds.
ImagePtr imageFromView(const std::shared_ptr<platform::ui::View>& view, Size size, double scale);
// A bitmap of that size at scale 1 filled with the colour; null for an empty size.
ImagePtr imageWithColor(const Color& color, Size size);

}  // namespace CRBoost::image
