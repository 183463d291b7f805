/*
 * Tests MapView against a RecordingDelegate that logs each callback as text and, at each region
 * callback, the map's centre. Each MapViewTest starts with a 320x480 map that has this delegate
 * set. The tests cover annotation views and their reuse, overlay renderers, region changes and
 * fitting, user-location updates, and taps. reuseViewsAs installs the dequeue-or-create view
 * factory, and parameterised suites vary the animated flag, the view shape and whether the user
 * location is shown.
 */
#include "platform/map/MapView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/map/PinAnnotationView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/Polyline.h"
#include "platform/map/PolylineRenderer.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace platform::map {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Records every call as a short text and answers views and renderers through closures.
class RecordingDelegate final : public MapViewDelegate {
 public:
  // When left empty, the delegate returns null and the map supplies a pin instead.
  std::function<std::shared_ptr<AnnotationView>(MapView&, const std::shared_ptr<Annotation>&)>
      makeView;
  std::function<std::shared_ptr<OverlayRenderer>(const std::shared_ptr<Overlay>&)> makeRenderer;
  std::vector<std::string> calls;
  // Centres captured at willChange and didChange show whether each call came before or after the
  // region moved.
  std::vector<Coordinate> centersAtCalls;

  std::shared_ptr<AnnotationView> viewForAnnotation(
      MapView& map, const std::shared_ptr<Annotation>& annotation) override {
    calls.push_back("viewFor " + annotation->title());
    return makeView ? makeView(map, annotation) : nullptr;
  }
  std::shared_ptr<OverlayRenderer> rendererForOverlay(
      MapView&, const std::shared_ptr<Overlay>& overlay) override {
    calls.push_back("rendererFor");
    return makeRenderer ? makeRenderer(overlay) : nullptr;
  }
  void didUpdateUserLocation(MapView&, const std::shared_ptr<UserLocation>& user) override {
    // std::to_string prints six decimals, so latitude 31.5 is logged as "31.500000".
    calls.push_back("didUpdate " + std::to_string(user->coordinate().latitude));
  }
  void regionWillChangeAnimated(MapView& map, bool animated) override {
    record("willChange", animated, map);
  }
  void regionDidChangeAnimated(MapView& map, bool animated) override {
    record("didChange", animated, map);
  }
  void didSelectAnnotationView(MapView&, const std::shared_ptr<AnnotationView>& view) override {
    calls.push_back("didSelect " + view->annotation()->title());
  }
  void didDeselectAnnotationView(MapView&, const std::shared_ptr<AnnotationView>& view) override {
    calls.push_back("didDeselect " + view->annotation()->title());
  }
  void didAddAnnotationViews(MapView&,
                             const std::vector<std::shared_ptr<AnnotationView>>& views) override {
    calls.push_back("didAdd " + std::to_string(views.size()));
  }

 private:
  void record(const std::string& what, bool animated, MapView& map) {
    calls.push_back(what + (animated ? " animated" : " still"));
    centersAtCalls.push_back(map.centerCoordinate());
  }
};

std::shared_ptr<PointAnnotation> marker(std::string title, Coordinate at = {31.2, 121.4}) {
  auto annotation = PointAnnotation::create(at);
  annotation->setTitle(std::move(title));
  return annotation;
}

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override { map->setDelegate(delegate); }

  // The screens' way: reuse a view by identifier or make one.
  void reuseViewsAs(const std::string& identifier) {
    // The identifier is captured by value, so the factory outlives the call that installed it.
    delegate->makeView = [identifier](MapView& m, const std::shared_ptr<Annotation>& a) {
      auto view = m.dequeueReusableAnnotationViewWithIdentifier(identifier);
      return view ? view : AnnotationView::create(a, identifier);
    };
  }

  std::shared_ptr<MapView> map = MapView::create({0, 0, 320, 480});
  std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
};

TEST_F(MapViewTest, AsksTheDelegateForEachNewAnnotationAtOnceAndBindsItsView) {
  auto a = marker("A");
  auto b = marker("B");
  std::shared_ptr<AnnotationView> given;
  delegate->makeView = [&](MapView&, const std::shared_ptr<Annotation>&) {
    // The view is made with no annotation, so the test shows that the map binds the annotation to
    // it.
    return given = AnnotationView::create(nullptr, "marker");
  };

  // The repeated a and the null entry are skipped, so the delegate is asked twice and didAdd
  // reports 2. Adding a again later asks nothing.
  map->addAnnotations({a, b, a, nullptr});
  map->addAnnotation(a);

  EXPECT_THAT(delegate->calls, ElementsAre("viewFor A", "viewFor B", "didAdd 2"));
  EXPECT_THAT(map->annotations(), ElementsAre(a, b));
  EXPECT_EQ(map->viewForAnnotation(b), given);
  EXPECT_EQ(given->annotation(), b);
  EXPECT_EQ(given->superview(), map);
}

TEST_F(MapViewTest, GivesAPinWhenTheDelegateGivesNoView) {
  auto a = marker("A");
  map->addAnnotation(a);

  auto pin = std::dynamic_pointer_cast<PinAnnotationView>(map->viewForAnnotation(a));
  ASSERT_NE(pin, nullptr);
  EXPECT_EQ(pin->annotation(), a);
  map->removeAnnotation(a);
  EXPECT_EQ(pin->superview(), nullptr);
  // A removed pin is not queued for reuse under the empty identifier.
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier(""), nullptr);
}

TEST_F(MapViewTest, ReusesTheViewOfARemovedAnnotationByIdentifier) {
  reuseViewsAs("VLAnnotationView");
  auto first = marker("first");
  auto second = marker("second");
  map->addAnnotation(first);
  auto view = map->viewForAnnotation(first);
  map->selectAnnotation(first, false);

  // Removing the annotation detaches its view and queues it only under "VLAnnotationView".
  map->removeAnnotation(first);
  EXPECT_EQ(view->superview(), nullptr);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("reuseAnnotation"), nullptr);
  map->addAnnotation(second);

  // The queued view is dequeued for the new annotation, rebound to it, left unselected and put
  // back on the map, which empties the queue.
  EXPECT_EQ(map->viewForAnnotation(second), view);
  EXPECT_EQ(view->annotation(), second);
  EXPECT_FALSE(view->isSelected());
  EXPECT_EQ(view->superview(), map);
  EXPECT_EQ(map->dequeueReusableAnnotationViewWithIdentifier("VLAnnotationView"), nullptr);
  EXPECT_THAT(map->annotations(), ElementsAre(second));
}

// Removing every annotation leaves the user location in place. It stays first, keeps its view, and
// the marker is added after it.
TEST_F(MapViewTest, RemovingAndAddingEveryMarkerKeepsTheUserLocation) {
  reuseViewsAs("VLAnnotationView");
  map->setShowsUserLocation(true);
  map->simulateUserLocationUpdate({31.0, 121.0});
  auto a = marker("A");
  map->addAnnotation(a);
  auto userView = map->viewForAnnotation(map->userLocation());
  ASSERT_NE(userView, nullptr);

  map->removeAnnotations(map->annotations());
  map->addAnnotation(a);

  EXPECT_THAT(map->annotations(), ElementsAre(map->userLocation(), a));
  EXPECT_EQ(map->viewForAnnotation(map->userLocation()), userView);
}

TEST_F(MapViewTest, AsksTheDelegateForEachOverlayAndKeepsItsRenderer) {
  auto route = Polyline::polylineWithCoordinates({{31.20, 121.40}, {31.25, 121.47}});
  auto other = Polyline::polylineWithCoordinates({{31.0, 121.0}});
  delegate->makeRenderer = [&](const std::shared_ptr<Overlay>& overlay) {
    std::shared_ptr<OverlayRenderer> none;
    if (overlay != route) return none;
    auto renderer = PolylineRenderer::create(route);
    renderer->setStrokeColor(ui::Color::blue());
    renderer->setLineWidth(1.0);
    // Cast to the base type so both returns in the lambda have the same type.
    return std::shared_ptr<OverlayRenderer>(renderer);
  };

  // The repeated route is asked about once. The overlay with no renderer is still kept.
  map->addOverlays({route, other, route});

  EXPECT_THAT(delegate->calls, ElementsAre("rendererFor", "rendererFor"));
  EXPECT_THAT(map->overlays(), ElementsAre(route, other));
  auto renderer = std::dynamic_pointer_cast<PolylineRenderer>(map->rendererForOverlay(route));
  ASSERT_NE(renderer, nullptr);
  EXPECT_EQ(renderer->polyline(), route);
  EXPECT_EQ(renderer->strokeColor(), ui::Color::blue());
  EXPECT_EQ(renderer->lineWidth(), 1.0);
  EXPECT_EQ(map->rendererForOverlay(other), nullptr);
  map->removeOverlay(route);
  EXPECT_THAT(map->overlays(), ElementsAre(other));
  // Removing an overlay also drops its renderer.
  EXPECT_EQ(map->rendererForOverlay(route), nullptr);
}

// The invalid point counts in pointCount but not in the box. Latitudes 31.20 to 31.30 centre on
// 31.25, and longitudes 121.40 to 121.60 centre on 121.50 with a span of 0.20.
TEST(PolylineTest, CentresOnTheBoxAroundItsValidPoints) {
  auto route = Polyline::polylineWithCoordinates(
      {{31.20, 121.40}, Coordinate::invalid(), {31.30, 121.50}, {31.25, 121.60}});
  EXPECT_EQ(route->pointCount(), 4u);
  EXPECT_DOUBLE_EQ(route->coordinate().latitude, 31.25);
  EXPECT_DOUBLE_EQ(route->coordinate().longitude, 121.50);
  EXPECT_NEAR(route->boundingRegion().span.longitudeDelta, 0.20, 1e-9);
  EXPECT_FALSE(Polyline::polylineWithCoordinates({})->coordinate().isValid());
}

class SetRegionTest : public MapViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SetRegionTest, RecordsTheAnimatedFlagAndCallsWillBeforeTheChangeAndDidAfter) {
  bool animated = GetParam();
  std::string how = animated ? " animated" : " still";
  Coordinate before = map->centerCoordinate();
  CoordinateRegion target{{31.23, 121.47}, {0.08, 0.08}};

  map->setRegion(target, animated);

  EXPECT_EQ(map->region(), target);
  EXPECT_EQ(map->lastRegionChangeAnimated(), animated);
  EXPECT_THAT(delegate->calls, ElementsAre("willChange" + how, "didChange" + how));
  // willChange sees the old centre and didChange the new one.
  EXPECT_THAT(delegate->centersAtCalls, ElementsAre(before, target.center));
}

INSTANTIATE_TEST_SUITE_P(Animated, SetRegionTest, ::testing::Bool());

TEST_F(MapViewTest, IgnoresAnInvalidRegion) {
  CoordinateRegion before = map->region();
  // Latitude 95 is out of range and the next span is negative, so neither call changes the region
  // or tells the delegate.
  map->setRegion({{95, 0}, {1, 1}}, true);
  map->setRegion({{30, 120}, {-1, 1}}, true);
  EXPECT_EQ(map->region(), before);
  EXPECT_THAT(delegate->calls, IsEmpty());
}

TEST_F(MapViewTest, TheRegionAlreadyShownIsNoChange) {
  const CoordinateRegion target{{31.23, 121.47}, {0.005, 0.005}};
  map->setRegion(target, true);
  map->setRegion(target, true);
  // Setting the same region again, or centring on the point already at the centre, gives no
  // callbacks, so the animated flag still belongs to the first change.
  map->setCenterCoordinate(target.center, false);
  EXPECT_THAT(delegate->calls, ElementsAre("willChange animated", "didChange animated"));
  EXPECT_TRUE(map->lastRegionChangeAnimated()) << "of the one change there was";

  map->setRegion({target.center, {0.006, 0.005}}, false);
  EXPECT_EQ(delegate->calls.size(), 4u) << "a new span is a change";
}

TEST_F(MapViewTest, UserRegionChangesAreNotAnimatedAndNeedScrollingOrZooming) {
  CoordinateRegion dragged{{31.3, 121.5}, {0.01, 0.01}};
  // A change made by the user is always reported as not animated.
  map->simulateRegionChangeByUser(dragged);
  EXPECT_EQ(map->region(), dragged);
  EXPECT_THAT(delegate->calls, ElementsAre("willChange still", "didChange still"));

  map->setScrollEnabled(false);
  map->setZoomEnabled(false);
  // With scrolling and zooming both disabled, the user's change is dropped.
  map->simulateRegionChangeByUser({{31.4, 121.5}, {0.01, 0.01}});
  EXPECT_EQ(map->region(), dragged);
  EXPECT_EQ(delegate->calls.size(), 2u);
}

struct FitCase {
  ui::Size view;
  CoordinateSpan asked;
  // Span expected after fitting the asked span to the view.
  CoordinateSpan fitted;
};

class RegionThatFitsTest : public ::testing::TestWithParam<FitCase> {};

TEST_P(RegionThatFitsTest, KeepsTheCentreAndGrowsTheNarrowerSpanToTheViewsShape) {
  const FitCase& c = GetParam();
  auto map = MapView::create({{0, 0}, c.view});
  Coordinate center{31.23, 121.47};

  CoordinateRegion fitted = map->regionThatFits({center, c.asked});

  EXPECT_EQ(fitted.center, center);
  EXPECT_NEAR(fitted.span.latitudeDelta, c.fitted.latitudeDelta, 1e-12);
  EXPECT_NEAR(fitted.span.longitudeDelta, c.fitted.longitudeDelta, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, RegionThatFitsTest,
    ::testing::Values(FitCase{{320, 480}, {0.005, 0.005}, {0.0075, 0.005}},     // tall view
                      FitCase{{480, 320}, {0.005, 0.005}, {0.005, 0.0075}},     // wide view
                      FitCase{{320, 480}, {0.08, 0.01}, {0.08, 0.08 * 2 / 3}},  // thin region
                      FitCase{{320, 480}, {0.03, 0.02}, {0.03, 0.02}},          // already fits
                      FitCase{{100, 100}, {170, 360}, {180, 360}},              // whole globe
                      FitCase{{0, 0}, {0.005, 0.01}, {0.005, 0.01}}));          // no area

class UserLocationTest : public MapViewTest, public ::testing::WithParamInterface<bool> {};

TEST_P(UserLocationTest, UpdatesReachTheDelegateOnlyWhileTheUserLocationIsShown) {
  bool shows = GetParam();
  map->setShowsUserLocation(shows);

  // The first valid update adds the user annotation, whose empty title gives "viewFor ", before
  // each didUpdate. The invalid coordinate is ignored and the last valid one is kept.
  map->simulateUserLocationUpdate({31.5, 121.5});
  map->simulateUserLocationUpdate({32.5, 121.5});
  map->simulateUserLocationUpdate(Coordinate::invalid());

  auto user = map->userLocation();
  EXPECT_EQ(user->isUpdating(), shows);
  if (shows) {
    EXPECT_THAT(delegate->calls,
                ElementsAre("viewFor ", "didUpdate 31.500000", "didUpdate 32.500000"));
    EXPECT_EQ(user->location(), (Coordinate{32.5, 121.5}));
    EXPECT_THAT(map->annotations(), ElementsAre(user));
  } else {
    EXPECT_THAT(delegate->calls, IsEmpty());
    EXPECT_EQ(user->location(), std::nullopt);
    EXPECT_THAT(map->annotations(), IsEmpty());
  }
}

INSTANTIATE_TEST_SUITE_P(Shows, UserLocationTest, ::testing::Bool());

TEST_F(MapViewTest, HidingTheUserLocationForgetsItAndStopsFollowing) {
  // Following the user turns showsUserLocation on, and each update then recentres the map.
  map->setUserTrackingMode(UserTrackingMode::Follow);
  EXPECT_TRUE(map->showsUserLocation());
  map->simulateUserLocationUpdate({31.5, 121.5});
  EXPECT_EQ(map->centerCoordinate(), (Coordinate{31.5, 121.5}));

  // Hiding resets tracking to None, forgets the location and removes the annotation.
  map->setShowsUserLocation(false);

  EXPECT_EQ(map->userTrackingMode(), UserTrackingMode::None);
  EXPECT_EQ(map->userLocation()->location(), std::nullopt);
  EXPECT_THAT(map->annotations(), IsEmpty());
}

TEST_F(MapViewTest, TapsSelectTheAnnotationUnderTheFingerAndReachTheMapsRecognisers) {
  // Both markers lie inside this region, so their views are placed on screen and can be tapped.
  map->setRegion({{31.0, 121.0}, {0.3, 0.2}}, false);
  auto a = marker("A", {31.1, 121.05});
  auto b = marker("B", {30.9, 120.95});
  map->addAnnotations({a, b});
  int recognised = 0;
  auto tap = ui::TapGestureRecognizer::create();
  tap->addTarget(this, "handleTapOnMapView:", [&](ui::GestureRecognizer&) { ++recognised; });
  map->addGestureRecognizer(tap);
  // Clears the add-time callbacks so that only selection calls remain.
  delegate->calls.clear();

  // The first tap selects A. Tapping B's view deselects A and selects B. A tap at (1, 1) on empty
  // map deselects B. Each of the three taps also reaches the map's recogniser.
  EXPECT_TRUE(map->simulateTap(map->viewForAnnotation(a)->center()));
  EXPECT_TRUE(map->viewForAnnotation(b)->tap());
  EXPECT_TRUE(map->simulateTap({1, 1}));

  EXPECT_THAT(delegate->calls,
              ElementsAre("didSelect A", "didDeselect A", "didSelect B", "didDeselect B"));
  EXPECT_THAT(map->selectedAnnotations(), IsEmpty());
  EXPECT_EQ(recognised, 3);
}

TEST_F(MapViewTest, PlacesAnnotationViewsOnTheirCoordinatesAndFollowsMovedOnes) {
  reuseViewsAs("marker");
  map->setRegion({{31.0, 121.0}, {0.5, 0.25}}, false);
  auto a = marker("A", {31.0, 121.0});
  map->addAnnotation(a);
  auto view = map->viewForAnnotation(a);
  // The annotation at the region's centre sits at the view's centre, (160, 240).
  EXPECT_EQ(view->center(), (ui::Point{160, 240}));

  view->setCenterOffset({0, -10});
  // 0.25 north is half of the 0.5 latitude span, which is the top edge (y = 0). 0.125 east is half
  // of the 0.25 longitude span, which is the right edge (x = 320).
  a->setCoordinate({31.25, 121.125});  // the top right corner
  map->simulateTap({0, 0});
  // After the tap at (0, 0), the view's centre is the corner point plus its (0, -10) offset.
  EXPECT_EQ(view->center(), (ui::Point{320, -10}));
}

TEST_F(MapViewTest, ShowAnnotationsAddsThemAndFitsARegionAroundThem) {
  auto a = marker("A", {31.0, 121.0});
  auto b = marker("B", {31.2, 121.1});

  // The shown region is centred on the midpoint of the two markers, spans more than their 0.2 by
  // 0.1 extent, is already fitted to the view's shape, and records the animated flag.
  map->showAnnotations({a, b}, true);

  EXPECT_THAT(map->annotations(), ElementsAre(a, b));
  CoordinateRegion shown = map->region();
  EXPECT_NEAR(shown.center.latitude, 31.1, 1e-9);
  EXPECT_NEAR(shown.center.longitude, 121.05, 1e-9);
  EXPECT_GT(shown.span.latitudeDelta, 0.2);
  EXPECT_GT(shown.span.longitudeDelta, 0.1);
  EXPECT_EQ(shown, map->regionThatFits(shown));
  EXPECT_TRUE(map->lastRegionChangeAnimated());
}

TEST(CoordinateRegionTest, MakesRegionsFromDistancesOnASphere) {
  // 1000 m divided by the roughly 111195 m in one degree on the sphere gives about 0.0089832
  // degrees.
  auto equator = makeRegionWithDistance({0, 0}, 1000, 1000);
  EXPECT_NEAR(equator.span.latitudeDelta, 0.0089832, 1e-6);
  EXPECT_NEAR(equator.span.longitudeDelta, 0.0089832, 1e-6);
  auto north = makeRegionWithDistance({60, 10}, 1000, 1000);
  EXPECT_EQ(north.center, (Coordinate{60, 10}));
  // At latitude 60, cos is 0.5, so the same east-west distance takes twice the degrees of
  // longitude.
  EXPECT_NEAR(north.span.longitudeDelta, 2 * north.span.latitudeDelta, 1e-9);
  // At the pole the longitude span is the full 360 degrees.
  EXPECT_EQ(makeRegionWithDistance({90, 0}, 1000, 1000).span.longitudeDelta, 360);
}

}  // namespace
}  // namespace platform::map
