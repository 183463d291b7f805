/*
 * Reads and changes a view's frame one edge or corner at a time. Every getter goes through
 * frameOf, which gives a zero rectangle for a null view. Every frame setter goes through
 * changeFrame, which copies the frame, lets a lambda edit the copy and hands it back in one
 * setFrame() call. Bounds, corner radius and centring talk to the view directly.
 */
#include "app/ui/CRBoostView.h"

#include <functional>

namespace CRBoost::view {

using platform::ui::Point;
using platform::ui::Rect;
using platform::ui::Size;

namespace {

Rect frameOf(const ConstViewPtr& view) {
  // A null view reads as the zero rectangle, so every getter built on this gives 0.
  return view ? view->frame() : Rect{};
}

// Edits a copy of the frame and sets it back whole, so a view's setFrame() sees every change.
void changeFrame(const ViewPtr& view, const std::function<void(Rect&)>& change) {
  if (!view) return;
  Rect frame = view->frame();
  change(frame);
  view->setFrame(frame);
}

}  // namespace

double x(const ConstViewPtr& view) {
  return frameOf(view).minX();
}
double y(const ConstViewPtr& view) {
  return frameOf(view).minY();
}
double width(const ConstViewPtr& view) {
  return frameOf(view).width();
}
double height(const ConstViewPtr& view) {
  return frameOf(view).height();
}
double rightMostX(const ConstViewPtr& view) {
  return frameOf(view).maxX();
}
double topY(const ConstViewPtr& view) {
  return frameOf(view).maxY();
}
Point origin(const ConstViewPtr& view) {
  return frameOf(view).origin;
}
Point bottomRightPoint(const ConstViewPtr& view) {
  return {rightMostX(view), y(view)};
}
Point topLeftPoint(const ConstViewPtr& view) {
  return {x(view), topY(view)};
}
Point topRightPoint(const ConstViewPtr& view) {
  return {rightMostX(view), topY(view)};
}
Size size(const ConstViewPtr& view) {
  return frameOf(view).size;
}
Size boundSize(const ConstViewPtr& view) {
  return view ? view->bounds().size : Size{};
}
double cornerRadius(const ConstViewPtr& view) {
  return view ? view->layer().cornerRadius : 0;
}

void setX(const ViewPtr& view, double value) {
  changeFrame(view, [value](Rect& f) { f.origin.x = value; });
}
void setY(const ViewPtr& view, double value) {
  changeFrame(view, [value](Rect& f) { f.origin.y = value; });
}
void setWidth(const ViewPtr& view, double value) {
  changeFrame(view, [value](Rect& f) { f.size.width = value; });
}
void setHeight(const ViewPtr& view, double value) {
  changeFrame(view, [value](Rect& f) { f.size.height = value; });
}
void setRightMostX(const ViewPtr& view, double value) {
  // The width is read from the current frame: width 40 and a value of 100 put x at 60.
  changeFrame(view, [value](Rect& f) { f.origin.x = value - f.width(); });
}
void setTopY(const ViewPtr& view, double value) {
  changeFrame(view, [value](Rect& f) { f.origin.y = value - f.height(); });
}
void setOrigin(const ViewPtr& view, Point point) {
  changeFrame(view, [point](Rect& f) { f.origin = point; });
}
void setBottomRightPoint(const ViewPtr& view, Point point) {
  // Only the origin moves: x comes back by the width, and y is taken as given.
  changeFrame(view, [point](Rect& f) { f.origin = {point.x - f.width(), point.y}; });
}
void setTopLeftPoint(const ViewPtr& view, Point point) {
  changeFrame(view, [point](Rect& f) { f.origin = {point.x, point.y - f.height()}; });
}
void setTopRightPoint(const ViewPtr& view, Point point) {
  // A 40 by 30 frame with the point (100, 100) gets its origin at (60, 70).
  changeFrame(view, [point](Rect& f) { f.origin = {point.x - f.width(), point.y - f.height()}; });
}
void setSize(const ViewPtr& view, Size value) {
  changeFrame(view, [value](Rect& f) { f.size = value; });
}
void setBoundSize(const ViewPtr& view, Size value) {
  if (view) view->setBounds({{0, 0}, value});
}

void setCornerRadius(const ViewPtr& view, double radius) {
  // Nothing is changed for a null view or a negative radius; 0 still turns clipping on.
  if (!view || radius < 0) return;
  view->layer().cornerRadius = radius;
  view->setClipsToBounds(true);
}

void centerHorizontally(const ViewPtr& view) {
  if (!view || !view->superview()) return;
  // Both widths are frame widths: a superview 320 wide and a view 100 wide put x at 110.
  setX(view, (width(view->superview()) - width(view)) * 0.5);
}
void centerVertically(const ViewPtr& view) {
  if (!view || !view->superview()) return;
  setY(view, (height(view->superview()) - height(view)) * 0.5);
}
void centerInSuperview(const ViewPtr& view) {
  if (!view) return;
  const auto superview = view->superview();
  // Read once, so the null check and both measures use the same superview.
  if (!superview) return;
  // setCenter moves the view's centre, so its own size needs no subtraction.
  view->setCenter({width(superview) * 0.5, height(superview) * 0.5});
}

}  // namespace CRBoost::view
