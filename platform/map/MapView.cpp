/*
 * Implements the headless map: a region mapped linearly onto the bounds, a list pairing each
 * annotation with its view, a list pairing each overlay with its renderer, one selected annotation
 * and a pool of removed views keyed by reuse identifier. Records are pushed before the delegate is
 * asked for a view or renderer, so the delegate sees them and the map can notice one that was
 * removed meanwhile. Region changes, additions, location updates and layout all re-centre the
 * views through placeAnnotationViews(). The weak delegate is locked anew for each callback, so a
 * destroyed delegate only means skipped callbacks.
 */
#include "platform/map/MapView.h"

#include <algorithm>
#include <utility>

#include "platform/map/PinAnnotationView.h"

namespace platform::map {
namespace {

// showAnnotations() leaves a tenth of the span free on each side, and shows at least this many
// degrees (about 500 m) so that a single annotation does not zoom in without end.
constexpr double kShowAnnotationsMargin = 1.2;
constexpr double kShowAnnotationsMinimumSpan = 0.005;

// Points per degree across `extent` points; 0 for a span without degrees (all at the middle).
double pointsPerDegree(double extent, double degrees) {
  return degrees > 0 ? extent / degrees : 0;
}

}  // namespace

std::shared_ptr<MapView> MapView::create(ui::Rect frame) {
  // The constructor is protected, so std::make_shared cannot reach it.
  return std::shared_ptr<MapView>(new MapView(frame));
}

MapView::MapView(ui::Rect frame) : View(frame) {}

// ---- Region

void MapView::setRegion(const CoordinateRegion& region, bool animated) {
  // The region already shown is no change: a delegate that hides things on a change keeps them.
  if (!region.isValid() || region == region_) return;
  // This is recorded before the will-change callback, so lastRegionChangeAnimated() already holds
  // the new value during both callbacks.
  last_region_change_animated_ = animated;
  if (auto delegate = delegate_.lock()) delegate->regionWillChangeAnimated(*this, animated);
  region_ = region;
  // Views move before regionDidChangeAnimated, so the delegate sees them at their new positions.
  placeAnnotationViews();
  if (auto delegate = delegate_.lock()) delegate->regionDidChangeAnimated(*this, animated);
}

CoordinateRegion MapView::regionThatFits(const CoordinateRegion& region) const {
  ui::Size size = bounds().size;
  CoordinateSpan span = region.span;
  if (!region.isValid() || size.width <= 0 || size.height <= 0 ||
      (span.latitudeDelta == 0 && span.longitudeDelta == 0)) {
    return region;
  }
  double aspect = size.width / size.height;
  // For example, a 320×480 view has aspect 0.667. With span {0.005, 0.005}, 0.005 is not below
  // 0.005 × 0.667, so latitudeDelta grows to 0.005 / 0.667 = 0.0075, giving {0.0075, 0.005}.
  if (span.longitudeDelta < span.latitudeDelta * aspect) {
    span.longitudeDelta = span.latitudeDelta * aspect;
  } else {
    span.latitudeDelta = span.longitudeDelta / aspect;
  }
  // Only one delta grew, so clamping it to the globe can leave the result off the view's aspect
  // for very wide regions.
  span.latitudeDelta = std::min(span.latitudeDelta, kWholeWorldSpan.latitudeDelta);
  span.longitudeDelta = std::min(span.longitudeDelta, kWholeWorldSpan.longitudeDelta);
  return {region.center, span};
}

void MapView::setCenterCoordinate(Coordinate center, bool animated) {
  setRegion({center, region_.span}, animated);
}

ui::Point MapView::convertCoordinate(Coordinate coordinate, const ui::View* view) const {
  ui::Rect own = bounds();
  // Worked example: bounds 320×480 and the default region {0, 0} with span {180, 360}. Longitude
  // 90 maps to x = 160 + 90 × 320/360 = 240 and latitude 45 maps to y = 240 − 45 × 480/180 = 120.
  // Latitude is subtracted because north is up while y grows downward.
  ui::Point point{own.midX() + (coordinate.longitude - region_.center.longitude) *
                                   pointsPerDegree(own.width(), region_.span.longitudeDelta),
                  own.midY() - (coordinate.latitude - region_.center.latitude) *
                                   pointsPerDegree(own.height(), region_.span.latitudeDelta)};
  return convertPoint(point, view);
}

void MapView::showAnnotations(const Annotations& annotations, bool animated) {
  // Annotations already on the map are skipped here but still count toward the box below.
  addAnnotations(annotations);
  std::vector<Coordinate> coordinates;
  for (const auto& annotation : annotations) {
    if (annotation) coordinates.push_back(annotation->coordinate());
  }
  auto around = boundingRegion(coordinates);
  // Nothing valid to frame (empty list, only nulls or only invalid coordinates) leaves the region
  // as it was.
  if (!around) return;
  CoordinateSpan& span = around->span;
  // A single annotation has span 0, which stays 0 after the margin and is raised to 0.005. Two
  // points 0.01 apart get 0.012.
  span.latitudeDelta = std::clamp(span.latitudeDelta * kShowAnnotationsMargin,
                                  kShowAnnotationsMinimumSpan, kWholeWorldSpan.latitudeDelta);
  span.longitudeDelta = std::clamp(span.longitudeDelta * kShowAnnotationsMargin,
                                   kShowAnnotationsMinimumSpan, kWholeWorldSpan.longitudeDelta);
  setRegion(regionThatFits(*around), animated);
}

// ---- The user's location

void MapView::setShowsUserLocation(bool shows) {
  if (shows == shows_user_location_) return;
  shows_user_location_ = shows;
  user_location_->updating_ = shows;
  if (shows) {
    // The user location bypasses addAnnotations(), which refuses it, and joins the list without a
    // view. Its view is attached only when the first position arrives.
    placed_.push_back({user_location_, nullptr});
    return;
  }
  // detach() deselects it and drops its record. Clearing the position makes the next showing wait
  // for a new first position before asking for a view.
  user_tracking_mode_ = UserTrackingMode::None;
  detach(user_location_);
  user_location_->location_.reset();
}

void MapView::setUserTrackingMode(UserTrackingMode mode) {
  // Tracking implies showing, and setShowsUserLocation(true) does nothing when the location is
  // already shown. The map centres only once a position is known.
  if (mode != UserTrackingMode::None) setShowsUserLocation(true);
  user_tracking_mode_ = mode;
  if (mode != UserTrackingMode::None && user_location_->location_) {
    setCenterCoordinate(*user_location_->location_, true);
  }
}

// ---- Annotations

void MapView::addAnnotation(const std::shared_ptr<Annotation>& annotation) {
  addAnnotations({annotation});
}

void MapView::addAnnotations(const Annotations& annotations) {
  std::vector<std::shared_ptr<AnnotationView>> added;
  for (const auto& annotation : annotations) {
    // The record is pushed before the next entry is checked, so a duplicate within the same list
    // is also skipped.
    if (!annotation || annotation == user_location_ || find(annotation.get())) continue;
    // The record exists before attachView() runs, so its find() succeeds unless the delegate
    // removes the annotation during viewForAnnotation.
    placed_.push_back({annotation, nullptr});
    if (auto view = attachView(annotation)) added.push_back(std::move(view));
  }
  // Views are placed even when none was made, but the delegate hears nothing for an empty batch.
  announce(added);
}

void MapView::removeAnnotation(const std::shared_ptr<Annotation>& annotation) {
  removeAnnotations({annotation});
}

void MapView::removeAnnotations(const Annotations& annotations) {
  for (const auto& annotation : annotations) {
    if (annotation && annotation != user_location_) detach(annotation);
  }
}

MapView::Annotations MapView::annotations() const {
  Annotations list;
  list.reserve(placed_.size());
  for (const Placed& placed : placed_) list.push_back(placed.annotation);
  return list;
}

std::shared_ptr<AnnotationView> MapView::viewForAnnotation(
    const std::shared_ptr<Annotation>& annotation) const {
  const Placed* placed = find(annotation.get());
  return placed ? placed->view : nullptr;
}

std::shared_ptr<AnnotationView> MapView::dequeueReusableAnnotationViewWithIdentifier(
    std::string_view identifier) {
  // The std::less<> comparator lets a string_view look up the std::string keys without building a
  // string. Only views with a non-empty identifier ever enter the pool.
  auto waiting = reuse_pool_.find(identifier);
  if (waiting == reuse_pool_.end() || waiting->second.empty()) return nullptr;
  auto view = std::move(waiting->second.back());
  waiting->second.pop_back();
  view->prepareForReuse();
  return view;
}

void MapView::selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
  // Reselecting the selected annotation is a no-op, so the delegate gets no repeated callback.
  if (!annotation || annotation == selected_ || !viewForAnnotation(annotation)) return;
  if (selected_) deselectAnnotation(selected_, animated);
  auto view = viewForAnnotation(annotation);
  if (!view) return;  // the delegate took it off the map as the other one was deselected
  // selected_ is set before setSelected() and the callback, so selectedAnnotations() already
  // reports it to the delegate.
  selected_ = annotation;
  view->setSelected(true, animated);
  if (auto delegate = delegate_.lock()) delegate->didSelectAnnotationView(*this, view);
}

void MapView::deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated) {
  if (!annotation || annotation != selected_) return;
  auto deselected = std::exchange(selected_, nullptr);  // `annotation` may be selected_ itself
  // selected_ is cleared even when the annotation has no view; then no view is touched and the
  // delegate is not called.
  auto view = viewForAnnotation(deselected);
  if (!view) return;
  view->setSelected(false, animated);
  if (auto delegate = delegate_.lock()) delegate->didDeselectAnnotationView(*this, view);
}

MapView::Annotations MapView::selectedAnnotations() const {
  return selected_ ? Annotations{selected_} : Annotations{};
}

// ---- Overlays

void MapView::addOverlay(const std::shared_ptr<Overlay>& overlay) {
  addOverlays({overlay});
}

void MapView::addOverlays(const Overlays& overlays) {
  for (const auto& overlay : overlays) {
    if (!overlay || std::ranges::find(drawn_, overlay, &Drawn::overlay) != drawn_.end()) continue;
    // The entry is pushed with no renderer before the delegate is asked, then found again, because
    // the delegate may add or remove overlays and reallocate drawn_.
    drawn_.push_back({overlay, nullptr});
    auto delegate = delegate_.lock();
    auto renderer = delegate ? delegate->rendererForOverlay(*this, overlay) : nullptr;
    auto drawn = std::ranges::find(drawn_, overlay, &Drawn::overlay);
    if (drawn != drawn_.end()) drawn->renderer = std::move(renderer);
  }
}

void MapView::removeOverlay(const std::shared_ptr<Overlay>& overlay) {
  removeOverlays({overlay});
}

void MapView::removeOverlays(const Overlays& overlays) {
  // Each removed overlay's renderer is dropped with it, and the delegate is not told.
  std::erase_if(drawn_, [&](const Drawn& drawn) {
    return std::ranges::find(overlays, drawn.overlay) != overlays.end();
  });
}

MapView::Overlays MapView::overlays() const {
  Overlays list;
  list.reserve(drawn_.size());
  for (const Drawn& drawn : drawn_) list.push_back(drawn.overlay);
  return list;
}

std::shared_ptr<OverlayRenderer> MapView::rendererForOverlay(
    const std::shared_ptr<Overlay>& overlay) const {
  auto drawn = std::ranges::find(drawn_, overlay, &Drawn::overlay);
  return overlay && drawn != drawn_.end() ? drawn->renderer : nullptr;
}

// ---- Drivers

void MapView::simulateUserLocationUpdate(Coordinate coordinate) {
  if (!shows_user_location_ || !coordinate.isValid()) return;
  // Only the first position after showing attaches and announces a view.
  bool first = !user_location_->location_;
  user_location_->location_ = coordinate;
  if (first) {
    auto view = attachView(user_location_);
    // An empty list still places the views but skips didAddAnnotationViews.
    announce(view ? std::vector{view} : std::vector<std::shared_ptr<AnnotationView>>{});
  }
  // When the centre does not change, setRegion() returns early without placing the views, so the
  // explicit placement below is still needed.
  if (user_tracking_mode_ != UserTrackingMode::None) setCenterCoordinate(coordinate, true);
  placeAnnotationViews();
  if (auto delegate = delegate_.lock()) delegate->didUpdateUserLocation(*this, user_location_);
}

void MapView::simulateRegionChangeByUser(const CoordinateRegion& region) {
  // Either scrolling or zooming being enabled is enough to let the change through.
  if (!scroll_enabled_ && !zoom_enabled_) return;
  setRegion(region, false);
}

bool MapView::simulateTap(ui::Point point) {
  if (!acceptsTouches()) return false;
  // Views are placed first so the hit test sees their current frames.
  placeAnnotationViews();
  bool reacted = true;
  if (auto view = annotationViewAt(point)) {
    selectAnnotation(view->annotation(), true);
  } else if (selected_) {
    deselectAnnotation(selected_, true);
  } else {
    reacted = false;
  }
  // The tap recognisers run whether or not an annotation reacted, and either one makes the result
  // true.
  bool recognized = recognizeTap();
  return reacted || recognized;
}

bool MapView::tap() {
  return simulateTap({bounds().midX(), bounds().midY()});
}

// ---- View hooks

void MapView::layoutSubviews() {
  placeAnnotationViews();
}

void MapView::didMoveToWindow() {
  // finished_loading_ is never reset, so leaving a window and entering another does not repeat the
  // callback.
  if (finished_loading_ || !window()) return;
  finished_loading_ = true;
  if (auto delegate = delegate_.lock()) delegate->mapViewDidFinishLoadingMap(*this);
}

// ---- Helpers

const MapView::Placed* MapView::find(const Annotation* annotation) const {
  auto placed =
      std::ranges::find(placed_, annotation, [](const Placed& p) { return p.annotation.get(); });
  // A null annotation yields null.
  return annotation && placed != placed_.end() ? &*placed : nullptr;
}

MapView::Placed* MapView::find(const Annotation* annotation) {
  // This is safe because *this is non-const here: the const overload's result points into placed_,
  // which this object owns mutably.
  return const_cast<Placed*>(std::as_const(*this).find(annotation));
}

std::shared_ptr<AnnotationView> MapView::attachView(const std::shared_ptr<Annotation>& annotation) {
  std::shared_ptr<AnnotationView> view;
  if (auto delegate = delegate_.lock()) view = delegate->viewForAnnotation(*this, annotation);
  // The default pin has an empty reuse identifier, so detach() never pools it. The user location
  // gets no view unless the delegate supplies one.
  if (!view && annotation != user_location_) view = PinAnnotationView::create(annotation, "");
  Placed* placed = find(annotation.get());
  if (!view || !placed) return nullptr;  // the delegate may have removed the annotation
  // This binds the view to the annotation, including a dequeued view whose annotation detach()
  // cleared.
  view->setAnnotation(annotation);
  placed->view = view;
  addSubview(view);
  return view;
}

void MapView::announce(const std::vector<std::shared_ptr<AnnotationView>>& views) {
  placeAnnotationViews();
  if (views.empty()) return;
  if (auto delegate = delegate_.lock()) delegate->didAddAnnotationViews(*this, views);
}

void MapView::detach(const std::shared_ptr<Annotation>& annotation) {
  // Deselecting comes first, while the view is still on the map, so didDeselectAnnotationView gets
  // that view.
  deselectAnnotation(annotation, false);
  Placed* placed = find(annotation.get());
  if (!placed) return;
  // Moving the view out leaves the record empty before it is erased. A view with no identifier is
  // then released.
  if (auto view = std::move(placed->view)) {
    view->removeFromSuperview();
    view->setAnnotation(nullptr);
    if (!view->reuseIdentifier().empty()) {
      reuse_pool_[view->reuseIdentifier()].push_back(std::move(view));
    }
  }
  std::erase_if(placed_, [&](const Placed& p) { return p.annotation == annotation; });
}

void MapView::placeAnnotationViews() {
  // Records without a view, such as the user location before its first position, are skipped.
  for (const Placed& placed : placed_) {
    if (!placed.view) continue;
    ui::Point point = convertCoordinate(placed.annotation->coordinate(), this);
    ui::Point offset = placed.view->centerOffset();
    placed.view->setCenter({point.x + offset.x, point.y + offset.y});
  }
}

std::shared_ptr<AnnotationView> MapView::annotationViewAt(ui::Point point) {
  // This walks from the deepest hit view up toward the map, so a tap on a subview inside an
  // annotation view still finds that annotation view, a direct subview of the map.
  for (auto view = hitTest(point); view && view.get() != this; view = view->superview()) {
    auto annotationView = std::dynamic_pointer_cast<AnnotationView>(view);
    if (annotationView && view->superview().get() == this) return annotationView;
  }
  // A hit on the map itself, or on nothing, yields null.
  return nullptr;
}

}  // namespace platform::map
