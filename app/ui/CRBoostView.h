// CRBoost::view: a view's frame read and moved edge by edge, and its corners rounded.
//
// Geometry is the view's frame in its superview's coordinates. `topY` and the "top" points name
// the edge with the larger y (the lower edge on screen); `bottomRightPoint` is the corner at the
// smaller y. Every setter replaces the whole frame through setFrame() and keeps what it does not
// name. A null view reads as zero and ignores every change.
//
//   CRBoost::view::setTopY(badge, 100);   // a badge 30 high now starts at y 70
//   CRBoost::view::setCornerRadius(portrait, CRBoost::view::width(portrait) * 0.5);
//
// Main thread only, like the views.
#pragma once

#include <memory>

#include "platform/ui/Geometry.h"
#include "platform/ui/View.h"

namespace CRBoost::view {

using ConstViewPtr = std::shared_ptr<const platform::ui::View>;
using ViewPtr = std::shared_ptr<platform::ui::View>;

double x(const ConstViewPtr& view);
double y(const ConstViewPtr& view);
double width(const ConstViewPtr& view);
double height(const ConstViewPtr& view);
double rightMostX(const ConstViewPtr& view);  // x + width
double topY(const ConstViewPtr& view);        // y + height
platform::ui::Point origin(const ConstViewPtr& view);
platform::ui::Point bottomRightPoint(const ConstViewPtr& view);  // (rightMostX, y)
platform::ui::Point topLeftPoint(const ConstViewPtr& view);      // (x, topY)
platform::ui::Point topRightPoint(const ConstViewPtr& view);     // (rightMostX, topY)
platform::ui::Size size(const ConstViewPtr& view);
platform::ui::Size boundSize(const ConstViewPtr& view);
double cornerRadius(const ConstViewPtr& view);

void setX(const ViewPtr& view, double value);
void setY(const ViewPtr& view, double value);
void setWidth(const ViewPtr& view, double value);
void setHeight(const ViewPtr& view, double value);
// Moves the view so that its right edge is at the value; the width stays.
void setRightMostX(const ViewPtr& view, double value);
// Moves the view so that its larger-y edge is at the value; the height stays.
void setTopY(const ViewPtr& view, double value);
void setOrigin(const ViewPtr& view, platform::ui::Point point);
void setBottomRightPoint(const ViewPtr& view, platform::ui::Point point);
void setTopLeftPoint(const ViewPtr& view, platform::ui::Point point);
void setTopRightPoint(const ViewPtr& view, platform::ui::Point point);
void setSize(const ViewPtr& view, platform::ui::Size value);
// Bounds become (0, 0, width, height).
void setBoundSize(const ViewPtr& view, platform::ui::Size value);

// A negative radius changes nothing. Otherwise the layer takes the radius (0 squares the corners)
// and the view clips to its bounds, so an image inside is cut to the rounded shape.
void setCornerRadius(const ViewPtr& view, double radius);

// Without a superview these do nothing.
void centerHorizontally(const ViewPtr& view);
void centerVertically(const ViewPtr& view);
void centerInSuperview(const ViewPtr& view);

}  // namespace CRBoost::view
