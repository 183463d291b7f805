// PolylineRenderer: the renderer of a Polyline; the style lives in OverlayRenderer.
//
//   auto renderer = PolylineRenderer::create(route);
//   renderer->setStrokeColor(ui::Color::blue());
//   renderer->polyline() == route;          // true
//
// Main thread only.
#pragma once

#include <memory>

#include "platform/map/OverlayRenderer.h"
#include "platform/map/Polyline.h"

namespace platform::map {

class PolylineRenderer final : public OverlayRenderer {
 public:
  static std::shared_ptr<PolylineRenderer> create(std::shared_ptr<Polyline> polyline) {
    return std::shared_ptr<PolylineRenderer>(new PolylineRenderer(std::move(polyline)));
  }

  // The overlay, which a polyline renderer only ever has as a Polyline.
  std::shared_ptr<Polyline> polyline() const {
    return std::static_pointer_cast<Polyline>(overlay());
  }

 private:
  explicit PolylineRenderer(std::shared_ptr<Polyline> polyline)
      : OverlayRenderer(std::move(polyline)) {}
};

}  // namespace platform::map
