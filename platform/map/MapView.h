// MapView: a headless map. It keeps what the screens set (the region, the annotations and their
// views, the overlays and their renderers, the user-location display) and calls its delegate as
// the platform's map does. Nothing is drawn; every annotation counts as visible, so the delegate
// is asked for an annotation's view as soon as it is added. Tests and the device drive what a
// person or the GPS would do with the simulate...() calls.
//
//   auto map = MapView::create({0, 0, 320, 480});
//   map->setDelegate(screen);
//   map->setShowsUserLocation(true);
//   map->setRegion(map->regionThatFits({start, {0.005, 0.005}}), true);
//   map->addAnnotation(marker);                      // screen->viewForAnnotation(*map, marker)
//   map->simulateUserLocationUpdate({31.23, 121.47}); // screen->didUpdateUserLocation(...)
//
// Annotation views are subviews of the map, centred on the point of their annotation's
// coordinate in the current region (a plain linear mapping of degrees to points). Main thread
// only.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/map/Annotation.h"
#include "platform/map/AnnotationView.h"
#include "platform/map/Coordinate.h"
#include "platform/map/MapViewDelegate.h"
#include "platform/map/Overlay.h"
#include "platform/map/OverlayRenderer.h"
#include "platform/map/UserLocation.h"
#include "platform/ui/View.h"

namespace platform::map {

enum class MapType { Standard, Satellite, Hybrid };
enum class UserTrackingMode { None, Follow, FollowWithHeading };

class MapView : public ui::View {
 public:
  using Annotations = std::vector<std::shared_ptr<Annotation>>;
  using Overlays = std::vector<std::shared_ptr<Overlay>>;

  static std::shared_ptr<MapView> create(ui::Rect frame = {});

  std::shared_ptr<MapViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<MapViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- Region. A new map shows the whole world centred on (0, 0).
  const CoordinateRegion& region() const { return region_; }
  // Tells the delegate the region will change, takes the region as given and tells it the region
  // did change, both with `animated`. An invalid region, or the one already shown, changes
  // nothing and tells the delegate nothing.
  void setRegion(const CoordinateRegion& region, bool animated);
  // The `animated` of the last region change; false before any.
  bool lastRegionChangeAnimated() const { return last_region_change_animated_; }
  // The region with the same centre whose span has the view's shape: the narrower of the two
  // spans grows until longitudeDelta / latitudeDelta equals width / height (a degree of either
  // counts the same), then each is clamped to the globe. A view without area, or a region
  // without span, is returned unchanged.
  CoordinateRegion regionThatFits(const CoordinateRegion& region) const;
  Coordinate centerCoordinate() const { return region_.center; }
  // setRegion() with the same span around the new centre.
  void setCenterCoordinate(Coordinate center, bool animated);
  // Where the coordinate is in `view`'s coordinates (null: the root's), in the current region.
  ui::Point convertCoordinate(Coordinate coordinate, const ui::View* view) const;
  // Adds those not on the map yet, then shows the region that fits around all of them, with a
  // margin (and at least about 500 m across for a single point).
  void showAnnotations(const Annotations& annotations, bool animated);

  // ---- Presentation and what a person may do with the map.
  MapType mapType() const { return map_type_; }
  void setMapType(MapType type) { map_type_ = type; }
  bool isZoomEnabled() const { return zoom_enabled_; }
  void setZoomEnabled(bool enabled) { zoom_enabled_ = enabled; }
  bool isScrollEnabled() const { return scroll_enabled_; }
  void setScrollEnabled(bool enabled) { scroll_enabled_ = enabled; }
  bool isRotateEnabled() const { return rotate_enabled_; }
  void setRotateEnabled(bool enabled) { rotate_enabled_ = enabled; }

  // ---- The user's location. While shown, userLocation() is one of annotations(); the delegate
  // is asked for its view when the first position arrives. Switching it off forgets the position
  // and stops any tracking.
  bool showsUserLocation() const { return shows_user_location_; }
  void setShowsUserLocation(bool shows);
  const std::shared_ptr<UserLocation>& userLocation() const { return user_location_; }
  // Following shows the user's location and centres the map on every new position.
  UserTrackingMode userTrackingMode() const { return user_tracking_mode_; }
  void setUserTrackingMode(UserTrackingMode mode);

  // ---- Annotations, in the order added. Adding one already on the map, or null, does nothing;
  // the user location cannot be added or removed by hand.
  void addAnnotation(const std::shared_ptr<Annotation>& annotation);
  // Asks the delegate for each new annotation's view (the pin when it gives none), binds the view
  // to its annotation, then reports the new views in one didAddAnnotationViews().
  void addAnnotations(const Annotations& annotations);
  void removeAnnotation(const std::shared_ptr<Annotation>& annotation);
  // A removed annotation's view leaves the map and, when it has a reuse identifier, waits to be
  // dequeued.
  void removeAnnotations(const Annotations& annotations);
  Annotations annotations() const;
  // The view showing the annotation; null when it is not on the map or has no view.
  std::shared_ptr<AnnotationView> viewForAnnotation(
      const std::shared_ptr<Annotation>& annotation) const;
  // A view of a removed annotation with that identifier, prepared for reuse; null when none
  // waits.
  std::shared_ptr<AnnotationView> dequeueReusableAnnotationViewWithIdentifier(
      std::string_view identifier);
  // One annotation (with a view) is selected at a time; selecting another deselects it first.
  void selectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  void deselectAnnotation(const std::shared_ptr<Annotation>& annotation, bool animated);
  Annotations selectedAnnotations() const;

  // ---- Overlays, in the order added; the delegate's renderer for each is kept with it.
  void addOverlay(const std::shared_ptr<Overlay>& overlay);
  void addOverlays(const Overlays& overlays);
  void removeOverlay(const std::shared_ptr<Overlay>& overlay);
  void removeOverlays(const Overlays& overlays);
  Overlays overlays() const;
  // The renderer the delegate gave for the overlay; null when none or not on the map.
  std::shared_ptr<OverlayRenderer> rendererForOverlay(
      const std::shared_ptr<Overlay>& overlay) const;

  // ---- Drivers for tests and the device.
  // A new position of the device: ignored unless the user's location is shown and the
  // coordinate is valid; otherwise it becomes the user location's, the map follows it when
  // tracking, and the delegate hears didUpdateUserLocation().
  void simulateUserLocationUpdate(Coordinate coordinate);
  // A person dragging or pinching the map to `region`: setRegion(), not animated. Nothing happens
  // while neither scrolling nor zooming is enabled.
  void simulateRegionChangeByUser(const CoordinateRegion& region);
  // A tap at `point` (map coordinates): on an annotation view it selects that annotation,
  // elsewhere it deselects the selected one; then the tap recognisers of the map and its
  // ancestors see a tap (at the map's middle, as every synthetic tap of the kit). False when
  // nothing reacted.
  bool simulateTap(ui::Point point);
  // A tap at the map's middle.
  bool tap() override;

 protected:
  explicit MapView(ui::Rect frame);
  void layoutSubviews() override;
  void didMoveToWindow() override;

 private:
  struct Placed {
    std::shared_ptr<Annotation> annotation;
    std::shared_ptr<AnnotationView> view;
  };
  struct Drawn {
    std::shared_ptr<Overlay> overlay;
    std::shared_ptr<OverlayRenderer> renderer;
  };

  const Placed* find(const Annotation* annotation) const;
  Placed* find(const Annotation* annotation);
  // Asks the delegate (or makes the pin) and puts the view on the map; null when there is none.
  std::shared_ptr<AnnotationView> attachView(const std::shared_ptr<Annotation>& annotation);
  // Places the new views and tells the delegate about them.
  void announce(const std::vector<std::shared_ptr<AnnotationView>>& views);
  // Takes the annotation off the map, its view to the reuse pool.
  void detach(const std::shared_ptr<Annotation>& annotation);
  void placeAnnotationViews();
  std::shared_ptr<AnnotationView> annotationViewAt(ui::Point point);

  std::weak_ptr<MapViewDelegate> delegate_;
  CoordinateRegion region_{{0, 0}, kWholeWorldSpan};
  bool last_region_change_animated_ = false;
  MapType map_type_ = MapType::Standard;
  bool zoom_enabled_ = true;
  bool scroll_enabled_ = true;
  bool rotate_enabled_ = true;
  bool shows_user_location_ = false;
  std::shared_ptr<UserLocation> user_location_{new UserLocation()};
  UserTrackingMode user_tracking_mode_ = UserTrackingMode::None;
  std::vector<Placed> placed_;
  std::shared_ptr<Annotation> selected_;
  std::map<std::string, std::vector<std::shared_ptr<AnnotationView>>, std::less<>> reuse_pool_;
  std::vector<Drawn> drawn_;
  bool finished_loading_ = false;
};

}  // namespace platform::map
