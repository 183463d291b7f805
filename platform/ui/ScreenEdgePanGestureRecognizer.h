// ScreenEdgePanGestureRecognizer: a pan that starts at an edge of the screen (the left edge for
// a side menu). Driven like any pan.
//
//   auto edge = ScreenEdgePanGestureRecognizer::create(RectEdge::Left);
#pragma once

#include <memory>

#include "platform/ui/Bitmask.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace platform::ui {

enum class RectEdge : unsigned {
  None = 0,
  Top = 1 << 0,
  Left = 1 << 1,
  Bottom = 1 << 2,
  Right = 1 << 3,
  All = Top | Left | Bottom | Right,
};
template <>
struct EnableBitmask<RectEdge> : std::true_type {};

class ScreenEdgePanGestureRecognizer final : public PanGestureRecognizer {
 public:
  static std::shared_ptr<ScreenEdgePanGestureRecognizer> create(RectEdge edges = RectEdge::None) {
    return std::shared_ptr<ScreenEdgePanGestureRecognizer>(
        new ScreenEdgePanGestureRecognizer(edges));
  }

  RectEdge edges() const { return edges_; }
  void setEdges(RectEdge edges) { edges_ = edges; }

 private:
  explicit ScreenEdgePanGestureRecognizer(RectEdge edges) : edges_(edges) {}
  RectEdge edges_;
};

}  // namespace platform::ui
