// OverlayRenderer: how the map draws one overlay. Nothing is drawn here: the renderer records
// its overlay and the style the screen gives it, for the device and the tests to read.
//
//   auto renderer = PolylineRenderer::create(route);
//   renderer->setStrokeColor(ui::Color::blue());
//   renderer->setLineWidth(1.0);
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/map/Overlay.h"
#include "platform/ui/Color.h"

namespace platform::map {

enum class LineJoin { Miter, Round, Bevel };
enum class LineCap { Butt, Round, Square };

class OverlayRenderer {
 public:
  static std::shared_ptr<OverlayRenderer> create(std::shared_ptr<Overlay> overlay) {
    return std::shared_ptr<OverlayRenderer>(new OverlayRenderer(std::move(overlay)));
  }
  virtual ~OverlayRenderer() = default;
  OverlayRenderer(const OverlayRenderer&) = delete;
  OverlayRenderer& operator=(const OverlayRenderer&) = delete;

  const std::shared_ptr<Overlay>& overlay() const { return overlay_; }

  double alpha() const { return alpha_; }
  void setAlpha(double alpha) { alpha_ = alpha; }
  // Clear colours draw nothing, as no colour at all.
  const ui::Color& fillColor() const { return fill_color_; }
  void setFillColor(const ui::Color& color) { fill_color_ = color; }
  const ui::Color& strokeColor() const { return stroke_color_; }
  void setStrokeColor(const ui::Color& color) { stroke_color_ = color; }
  // 0 draws the thinnest line the screen can show.
  double lineWidth() const { return line_width_; }
  void setLineWidth(double width) { line_width_ = width; }
  LineJoin lineJoin() const { return line_join_; }
  void setLineJoin(LineJoin join) { line_join_ = join; }
  LineCap lineCap() const { return line_cap_; }
  void setLineCap(LineCap cap) { line_cap_ = cap; }

 protected:
  explicit OverlayRenderer(std::shared_ptr<Overlay> overlay) : overlay_(std::move(overlay)) {}

 private:
  std::shared_ptr<Overlay> overlay_;
  double alpha_ = 1.0;
  ui::Color fill_color_;
  ui::Color stroke_color_;
  double line_width_ = 0;
  LineJoin line_join_ = LineJoin::Round;
  LineCap line_cap_ = LineCap::Round;
};

}  // namespace platform::map
