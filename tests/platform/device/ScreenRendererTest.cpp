/*
 * Checks the text ScreenRenderer::render gives for the key window that the fixture sets up: a 320
 * by 480 window whose root controller's view is the screen. Each shown view gives one line with
 * its kind, its name in brackets if it has one, and what it says or its state. Children are
 * indented two spaces under a listed parent. A navigation bar opens the text, while a progress
 * overlay, an alert, the last text read aloud and the last address opened close it.
 */
#include "platform/device/ScreenRenderer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/map/MapView.h"
#include "platform/map/PointAnnotation.h"
#include "platform/map/Polyline.h"
#include "platform/speech/SpeechCaption.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TextField.h"
#include "tests/platform/device/ScreenFixture.h"

namespace platform::device {
namespace {

using namespace platform::ui;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class ScreenRendererTest : public test::ScreenFixture {};

TEST_F(ScreenRendererTest, WritesWhatEachShownViewSays) {
  addLabel("Hello", "greeting");
  addLabel("");  // nothing to read, no name: left out
  int taps = 0;
  addButton("Change", "change", taps);
  // A disabled control without a name gets no brackets and ends with "(disabled)".
  addButton("Send", "", taps)->setEnabled(false);
  add(TextField::create(), "phone")->setPlaceholder("手机号");
  auto password = add(TextField::create(), "password");
  // Secure text shows one bullet per character: the four characters of "密码12" give four bullets,
  // though they take eight bytes.
  password->setSecureTextEntry(true);
  password->setText("密码12");
  add(Switch::create(), "remember")->setOn(true);
  add(ImageView::create(), "photo")->setImage(Image::create({2, 2}, Color::black()));
  // A hidden view is left out together with its text.
  addLabel("secret", "hiddenLabel")->setHidden(true);
  auto panel = add(View::create({0, 300, 320, 100}), "panel");
  auto unnamed = View::create({0, 0, 320, 50});
  // The unnamed plain view between panel and label gets no line of its own, so the label sits only
  // one level under panel. Its newline is written escaped, which keeps the view on one line.
  panel->addSubview(unnamed);
  auto inside = Label::create();
  inside->setText("two\nlines");
  unnamed->addSubview(inside);

  EXPECT_EQ(ScreenRenderer::render(),
            "Label [greeting] \"Hello\"\n"
            "Button [change] \"Change\"\n"
            "Button \"Send\" (disabled)\n"
            "TextField [phone] placeholder \"手机号\"\n"
            "TextField [password] \"••••\"\n"
            "Switch [remember] on\n"
            "Image [photo] photo 2x2\n"
            "View [panel]\n"
            "  Label \"two\\nlines\"\n");
}

TEST_F(ScreenRendererTest, ListsTheVisibleRowsOfATableWithTheirPaths) {
  auto source = std::make_shared<test::ListSource>(std::vector<std::string>{"北京", "上海"});
  addTable(source, "cities");

  // Rows follow the table line as [section, row] and then the cell's text.
  EXPECT_THAT(ScreenRenderer::render(),
              HasSubstr("Table [cities] 2 rows\n  [0, 0] 北京\n  [0, 1] 上海\n"));
}

TEST_F(ScreenRendererTest, LeavesOutWhatLiesWhollyOutsideTheWindow) {
  // A drawer parked beyond the left edge, with its rows, until it slides in.
  auto drawer = add(View::create({-240, 0, 240, 480}), "drawer");
  auto row = Label::create({0, 0, 240, 40});
  row->setText("个人资料");
  drawer->addSubview(row);
  addLabel("edge", "edge")->setFrame({-10, 0, 20, 20});  // partly on screen
  // Content below the window that scrolling brings into sight.
  auto scroller = add(ScrollView::create({0, 400, 320, 80}), "scroller");
  scroller->setContentSize({320, 400});
  auto below = Label::create({0, 300, 320, 40});
  below->setText("滚动可见");
  scroller->addSubview(below);

  // The drawer spans x -240 to 0 and overlaps none of the window, so it and its row are missing.
  // The edge label spans -10 to 10 and is kept. The label at y 300 inside the scroller also stays,
  // because it lies within the content height of 400.
  const std::string rest = "Label [edge] \"edge\"\nView [scroller]\n  Label \"滚动可见\"\n";
  EXPECT_EQ(ScreenRenderer::render(), rest);
  // Moved to x -120, the drawer covers -120 to 120. It now comes first because it was added before
  // the others.
  drawer->setFrame({-120, 0, 240, 480});
  EXPECT_EQ(ScreenRenderer::render(), "View [drawer]\n  Label \"个人资料\"\n" + rest);
}

TEST_F(ScreenRendererTest, WritesAMapOnOneLine) {
  auto map = add(map::MapView::create({0, 0, 320, 300}), "mapView");
  map->setRegion({{31.2304, 121.4737}, {0.01, 0.01}}, false);
  auto start = map::PointAnnotation::create({31.23, 121.47});
  start->setTitle("起点");
  map->addAnnotation(start);
  map->addAnnotation(map::PointAnnotation::create({31.24, 121.48}));
  map->addOverlay(map::Polyline::polylineWithCoordinates({{31.23, 121.47}, {31.24, 121.48}}));
  map->setShowsUserLocation(true);
  map->simulateUserLocationUpdate({31.2, 121.4});

  // A map is one line: its centre, the annotation count with each titled annotation quoted and
  // each untitled one as pin, each polyline by its point count, and the user's location.
  EXPECT_EQ(ScreenRenderer::render(),
            "Map [mapView] centre {31.2304, 121.4737}, 2 annotations: \"起点\", pin; "
            "line of 2 points; you at {31.2, 121.4}\n");
}

TEST_F(ScreenRendererTest, StartsWithTheNavigationBarOfTheTopController) {
  auto home = ViewController::create();
  home->setTitle("Home");
  auto detail = ViewController::create();
  detail->setTitle("Detail");
  detail->navigationItem().setRightBarButtonItem(BarButtonItem::create("完成"));
  auto navigation = NavigationController::create(home);
  window_->setRootViewController(navigation);
  navigation->pushViewController(detail, false);
  auto label = Label::create();
  label->setText("on detail");
  detail->view()->addSubview(label);

  // The bar shows the top controller's title, the previous controller's title as back, and the
  // right item, separated by two spaces. Only the pushed controller's view follows it.
  EXPECT_EQ(ScreenRenderer::render(),
            "Navigation \"Detail\"  back \"Home\"  right \"完成\"\nLabel \"on detail\"\n");

  navigation->setNavigationBarHidden(true);
  EXPECT_THAT(ScreenRenderer::render(), Not(HasSubstr("Navigation")));
}

TEST_F(ScreenRendererTest, ShowsThePresentedScreenInsteadOfThePresenter) {
  addLabel("below");
  auto sheet = ViewController::create();
  auto label = Label::create();
  label->setText("presented");
  sheet->view()->addSubview(label);
  root_->presentViewController(sheet, false);

  // Only the presented controller's view is rendered, so "below" on the presenter does not appear.
  EXPECT_EQ(ScreenRenderer::render(), "Label \"presented\"\n");
}

TEST_F(ScreenRendererTest, PutsOverlaysAndAlertsInFrontOfTheScreen) {
  addLabel("Hello");
  ProgressHUD::showText(screen(), "请求中...", 2.0);
  // The cancel title is numbered 0 and the other titles follow from 1.
  auto alert = AlertView::create("提示", "登陆失效", {}, "取消", {"OK"});
  alert->show();

  EXPECT_THAT(ScreenRenderer::render(), StartsWith("Label \"Hello\"\n"));
  EXPECT_THAT(
      ScreenRenderer::render(),
      EndsWith("HUD \"请求中...\"\nAlert \"提示\"\n  \"登陆失效\"\n  [0] \"取消\"  [1] \"OK\"\n"));

  alert->tapButton("OK");
  loop_.runFor(3);  // the overlay's delayed hide and fade
  // Tapping OK dismisses the alert. After 3 s on the manual loop the overlay shown for 2 s has
  // hidden, so only the label is left.
  EXPECT_EQ(ScreenRenderer::render(), "Label \"Hello\"\n");
}

TEST_F(ScreenRendererTest, TheLastTextReadAloudEndsTheScreenUntilTheNext) {
  addLabel("Hello");
  auto alert = AlertView::create("提示", "登陆失效", {}, "取消");
  alert->show();
  speech::SpeechCaption::set("出发地,人民广场");
  EXPECT_THAT(ScreenRenderer::render(), EndsWith("  [0] \"取消\"\nSpeech \"出发地,人民广场\"\n"));
  alert->tapButton("取消");
  speech::SpeechCaption::set("出发地,虹桥");
  // Once the alert is gone the caption follows the screen directly, and the newer caption replaces
  // the older one. Resetting the caption removes the line.
  EXPECT_EQ(ScreenRenderer::render(), "Label \"Hello\"\nSpeech \"出发地,虹桥\"\n");
  speech::SpeechCaption::reset();
  EXPECT_EQ(ScreenRenderer::render(), "Label \"Hello\"\n");
}

// A photo picked or downloaded has no name: it reads as its size, also in a cell without text.
TEST_F(ScreenRendererTest, APhotoReadsAsItsSize) {
  const auto photo = Image::create({640, 480}, Color::black());
  auto slot = Button::create(ButtonType::Custom);
  slot->setFrame({0, 0, 100, 80});
  slot->setBackgroundImage(photo, ControlState::Normal);
  add(slot, "portrait");
  auto source = std::make_shared<test::ListSource>(std::vector<std::string>{""});
  auto table = addTable(source, "slots");
  table->reloadData();
  // reloadData comes first so the table has a cell at row 0 to add the image view to. Because that
  // cell's text is empty, its row reads as the image's size.
  auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
  ASSERT_NE(cell, nullptr);
  cell->contentView()->addSubview(ImageView::create({0, 0, 60, 40}));
  dynamic_cast<ImageView&>(*cell->contentView()->subviews().back())
      .setImage(Image::create({64, 48}, Color::black()));

  EXPECT_THAT(ScreenRenderer::render(), HasSubstr("Button [portrait] photo 640x480\n"));
  EXPECT_THAT(ScreenRenderer::render(), HasSubstr("  [0, 0] photo 64x48\n"));
}

TEST_F(ScreenRendererTest, TheLastAddressOpenedEndsTheScreen) {
  addLabel("关于我们");
  EXPECT_EQ(ScreenRenderer::render(), "Label \"关于我们\"\n");
  Application::shared().openURL("http://www.example.com");
  // Opening an address adds an Opened line after the screen's views.
  EXPECT_EQ(ScreenRenderer::render(), "Label \"关于我们\"\nOpened \"http://www.example.com\"\n");
}

TEST_F(ScreenRendererTest, SaysSoWhenThereIsNoWindow) {
  // With the shared application reset there is no key window, and render says so instead of
  // returning empty text.
  Application::shared().reset();
  EXPECT_EQ(ScreenRenderer::render(), "(no window)\n");
}

}  // namespace
}  // namespace platform::device
