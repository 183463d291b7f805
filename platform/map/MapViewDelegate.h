// MapViewDelegate: what a screen hears from its map and what it supplies to it (the views of
// annotations, the renderers of overlays). Every method has a default that does nothing or
// supplies nothing; the map holds its delegate weakly.
//
//   class RouteScreen final : public MapViewDelegate {
//     std::shared_ptr<OverlayRenderer> rendererForOverlay(
//         MapView&, const std::shared_ptr<Overlay>& overlay) override { ... }
//   };
//   map->setDelegate(screen);
//
// Main thread only.
#pragma once

#include <memory>
#include <vector>

namespace platform::map {

class Annotation;
class AnnotationView;
class MapView;
class Overlay;
class OverlayRenderer;
class UserLocation;

class MapViewDelegate {
 public:
  virtual ~MapViewDelegate() = default;

  // The view for a new annotation; none gives the map's pin (and nothing for the user location).
  virtual std::shared_ptr<AnnotationView> viewForAnnotation(MapView&,
                                                            const std::shared_ptr<Annotation>&) {
    return nullptr;
  }
  // The renderer of a new overlay; none leaves the overlay undrawn.
  virtual std::shared_ptr<OverlayRenderer> rendererForOverlay(MapView&,
                                                              const std::shared_ptr<Overlay>&) {
    return nullptr;
  }
  virtual void didUpdateUserLocation(MapView&, const std::shared_ptr<UserLocation>&) {}
  virtual void regionWillChangeAnimated(MapView&, bool /*animated*/) {}
  virtual void regionDidChangeAnimated(MapView&, bool /*animated*/) {}
  virtual void didSelectAnnotationView(MapView&, const std::shared_ptr<AnnotationView>&) {}
  virtual void didDeselectAnnotationView(MapView&, const std::shared_ptr<AnnotationView>&) {}
  // The views made by one addAnnotations() (or for the user location's first position).
  virtual void didAddAnnotationViews(MapView&,
                                     const std::vector<std::shared_ptr<AnnotationView>>&) {}
  // Once, when the map first enters a window.
  virtual void mapViewDidFinishLoadingMap(MapView&) {}
};

}  // namespace platform::map
