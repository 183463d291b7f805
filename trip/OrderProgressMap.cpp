/*
 * Keeps a weak handle to the map, the order's two ends and the last region asked for; attach must
 * come first, because the other calls read these. Locating and zooming edit the stored region and
 * pass it on through showRegion, which does nothing once the map is gone. showMarkers swaps every
 * annotation for two ReuseAnnotations, and viewForAnnotation gives those markers views with their
 * stored images.
 */
#include "trip/OrderProgressMap.h"

#include <string_view>
#include <utility>

#include "app/location/ReuseAnnotation.h"
#include "platform/ui/Image.h"

using platform::map::Coordinate;
using Markers = OrderProgressState::Markers;

namespace {

constexpr const char* kStartImage = "start";
constexpr const char* kEndImage = "end";
constexpr const char* kDriverImage = "map_driver_icon";
constexpr const char* kMarkerReuseIdentifier = "reuseAnnotation";

Coordinate coordinateOf(const platform::Value& latitude, const platform::Value& longitude) {
  // floatValue rounds each part to single precision before it is widened back to double.
  return {static_cast<double>(latitude.floatValue()), static_cast<double>(longitude.floatValue())};
}

// The image rides on the annotation, and viewForAnnotation reads it back from there.
std::shared_ptr<ReuseAnnotation> marker(Coordinate where, std::string_view image) {
  auto annotation = ReuseAnnotation::create();
  annotation->setCoordinate(where);
  annotation->setAnnoImage(platform::ui::Image::named(image));
  return annotation;
}

}  // namespace

void OrderProgressMap::attach(std::weak_ptr<platform::map::MapView> map, const Order& order) {
  map_ = std::move(map);
  start_ = coordinateOf(order.starting_latitude, order.starting_longitude);
  destination_ = coordinateOf(order.destination_latitude, order.destination_longitude);
}

void OrderProgressMap::locatePoint(Coordinate coordinate) {
  // Both parts must be above 1.0, which also turns away an unset (0, 0) point. Because the test is
  // negated, a NaN part returns as well.
  if (!(coordinate.latitude > 1.0 && coordinate.longitude > 1.0)) return;
  region_ = {coordinate, {kCentredSpan, kCentredSpan}};
  showRegion();
}

void OrderProgressMap::zoomAdd() {
  // Zooming out recentres on the start, discarding a centre set elsewhere. Each step adds 0.00001
  // degrees, so a span of 0.005 becomes 0.00501.
  region_.center = start_;
  region_.span.latitudeDelta += kZoomStep;
  region_.span.longitudeDelta += kZoomStep;
  showRegion();
}

void OrderProgressMap::zoomMinus() {
  // Keeps the current centre and narrows both spans by one step.
  region_.span.latitudeDelta -= kZoomStep;
  region_.span.longitudeDelta -= kZoomStep;
  showRegion();
}

void OrderProgressMap::showRegion() {
  // regionThatFits adjusts the spans to the view's shape, while region_ keeps what was asked for.
  if (auto map = map_.lock()) map->setRegion(map->regionThatFits(region_), true);
}

void OrderProgressMap::showMarkers(Markers markers, Coordinate driver) {
  if (markers == Markers::Unchanged) return;
  if (auto map = map_.lock()) {
    const bool atStart = markers == Markers::Start;
    // Every annotation on the map is removed, not only the markers added here.
    map->removeAnnotations(map->annotations());
    map->addAnnotations({marker(atStart ? start_ : destination_, atStart ? kStartImage : kEndImage),
                         marker(driver, kDriverImage)});
  }
  // This runs even when the map is gone, so region_ still becomes the start at kCentredSpan.
  locatePoint(start_);
}

std::shared_ptr<platform::map::AnnotationView> OrderProgressMap::viewForAnnotation(
    platform::map::MapView& map, const std::shared_ptr<platform::map::Annotation>& annotation) {
  // Annotations of any other type get a null view here.
  const auto found = std::dynamic_pointer_cast<ReuseAnnotation>(annotation);
  if (!found) return nullptr;
  auto view = map.dequeueReusableAnnotationViewWithIdentifier(kMarkerReuseIdentifier);
  // A reused view is pointed at the new annotation, while a new view is set up once to show
  // callouts. The image is set in both cases, since a reused view may still carry another marker's
  // image.
  if (view) {
    view->setAnnotation(annotation);
  } else {
    view = platform::map::AnnotationView::create(annotation, kMarkerReuseIdentifier);
    view->setCanShowCallout(true);
  }
  view->setImage(found->annoImage());
  return view;
}
