// The listening screen's side menu: how it lies at load, opens, follows a finger and closes, its
// eight rows, the screens they open and the log-out.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "dispatch/ListenOrderVC_Cell_0.h"
#include "dispatch/ListenOrderVC_Cell_1.h"
#include "platform/ui/Image.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "tests/dispatch/MenuFixture.h"

namespace dispatch::test {
namespace {

using platform::ui::Color;
using platform::ui::GestureState;
using platform::ui::IndexPath;
using platform::ui::PanGestureRecognizer;
using platform::ui::View;

// Path of the available-orders poll. The tests count requests to it to see whether the poll is
// still running.
constexpr const char* kPoll = "walker/available-orders";

// Shared by every menu test. open() drives the real menu button. row() fetches the menu's cells
// the way the table would.
class SideMenuTest : public MenuFixture {
 protected:
  void open() {
    // This taps the menu button itself rather than setting the state, so the open animation and
    // the veil change happen as they would for a user.
    ASSERT_TRUE(screen()->view()->viewNamed("sideMenuBtn")->tap());
    ASSERT_EQ(screen()->sideMenuState(), SideMenuDrawer::kOpen);
  }
  std::shared_ptr<platform::ui::TableViewCell> row(std::int64_t index) const {
    // Every menu row lives in section 0. The header is row 0, the six entries are rows 1 to 6 and
    // the log-out row is row 7.
    return menu()->cellForRowAtIndexPath(IndexPath::forRow(index, 0));
  }
};

// ---- Opening and closing

TEST_F(SideMenuTest, AtLoadTheMenuWaitsOffTheLeftEdgeWithItsGesturesOnTheScreen) {
  openMenuScreen();
  EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kClosed);
  // A closed menu sits a full width left of the screen, so its right edge is at x 0 and none of it
  // shows. The height is the screen's 568.
  EXPECT_EQ(menu()->frame(), (platform::ui::Rect{-kMenuWidth, 0, kMenuWidth, 568}));
  EXPECT_TRUE(veil()->isHidden());
  // The veil is hidden but already accepts touches, so its tap and pan work as soon as it is
  // shown.
  EXPECT_TRUE(veil()->isUserInteractionEnabled());

  const auto onMenu = recognizerOn<PanGestureRecognizer>(*menu());
  ASSERT_NE(onMenu, nullptr);
  // Only the menu's own pan has no delegate. The edge pan and the veil pan both report to the
  // drawer, which settles how they interact.
  EXPECT_EQ(onMenu->delegate(), nullptr);
  const auto edge = recognizerOn<platform::ui::ScreenEdgePanGestureRecognizer>(*screen()->view());
  ASSERT_NE(edge, nullptr);
  EXPECT_EQ(edge->edges(), platform::ui::RectEdge::Left);
  EXPECT_EQ(edge->delegate(), screen()->sideMenu());
  const auto onVeil = recognizerOn<PanGestureRecognizer>(*veil());
  ASSERT_NE(onVeil, nullptr);
  EXPECT_EQ(onVeil->delegate(), screen()->sideMenu());
  EXPECT_NE(recognizerOn<platform::ui::TapGestureRecognizer>(*veil()), nullptr);
  // The drawer orders the edge pan against the veil pan, so the two do not both track the same
  // touch.
  EXPECT_TRUE(screen()->sideMenu()->shouldBeRequiredToFailBy(*edge, *onVeil));
  EXPECT_EQ(menu()->dataSource(), screen()->sideMenu());
}

TEST_F(SideMenuTest, TheMenuButtonOpensAClosedMenuInHalfASecondOverTheGreyVeil) {
  openMenuScreen();
  open();
  EXPECT_EQ(menuX(), 0);
  // The duration of the last animation started is read, so this checks the move that open()
  // caused.
  EXPECT_EQ(View::lastAnimation().duration, SideMenuDrawer::kFullMoveSeconds);
  EXPECT_TRUE(screen()->showBlurView());
  EXPECT_FALSE(veil()->isHidden());
  // The veil is a mid grey at 0.4 alpha, so the listening screen stays visible behind the menu.
  EXPECT_EQ(veil()->backgroundColor(), (Color{0.5, 0.5, 0.5, 0.4}));

  // While it is dragged, the button leaves it alone.
  screen()->setSideMenuState(SideMenuDrawer::kDragging);
  // The state is set directly, with no pan, so only the drawer's own guard against a second move
  // is tested.
  screen()->showSideMenu();
  EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kDragging);
}

TEST_F(SideMenuTest, ATapOnTheVeilClosesTheMenuInHalfASecondAndTheVeilGoesAsTheMoveStarts) {
  openMenuScreen();
  open();
  ASSERT_TRUE(veil()->tap());

  EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kClosed);
  EXPECT_EQ(menuX(), -kMenuWidth);
  EXPECT_EQ(View::lastAnimation().duration, SideMenuDrawer::kFullMoveSeconds);
  // Checked straight after the tap, before the move's animation finishes, so the veil must already
  // be hidden when the move begins.
  EXPECT_TRUE(veil()->isHidden()) << "hidden before the move has run its course";
  EXPECT_FALSE(screen()->showBlurView());
}

TEST_F(SideMenuTest, AStateOutsideTheThreeIsOnlyStored) {
  openMenuScreen();
  open();
  // 5 matches none of kClosed, kOpen or kDragging. It is kept as the state, but the menu stays at
  // x 0 and the veil stays shown.
  screen()->setSideMenuState(5);
  EXPECT_EQ(screen()->sideMenuState(), 5U);
  EXPECT_EQ(menuX(), 0);
  EXPECT_FALSE(veil()->isHidden());
}

// ---- The drag

enum class Finger { OnMenu, FromEdge, OnVeil };

// One gesture event. It names the finger's recognizer, the phase and the finger's x, which is read
// through pan().
struct Step {
  Finger finger;
  GestureState state;
  double x;  // in the screen's view
};

// startsOpen picks the position the drag begins from. steps run in order. state and menuX are the
// expected result. lastMove is only checked when set, and is left empty where no release move
// should have started.
struct DragCase {
  std::string name;
  bool startsOpen;
  std::vector<Step> steps;
  std::uint64_t state;
  double menuX;
  std::optional<double> lastMove;  // the duration of the move the release started
};

class DragTest : public SideMenuTest, public ::testing::WithParamInterface<DragCase> {
 protected:
  platform::ui::GestureRecognizer& recognizer(Finger finger) {
    // FromEdge resolves to the screen's own view, whose pan recognizer is the left-edge one
    // checked at load.
    const std::shared_ptr<View> on = finger == Finger::OnMenu   ? std::shared_ptr<View>(menu())
                                     : finger == Finger::OnVeil ? veil()
                                                                : screen()->view();
    return *recognizerOn<PanGestureRecognizer>(*on);
  }
};

TEST_P(DragTest, TheMenuFollowsTheFingerAndOpensWhenHalfOfItShows) {
  openMenuScreen();
  // Open cases first run the real open, so the drag begins with the menu at x 0 and the veil
  // shown.
  if (GetParam().startsOpen) open();
  for (const Step& step : GetParam().steps) pan(recognizer(step.finger), step.state, step.x);

  EXPECT_EQ(screen()->sideMenuState(), GetParam().state);
  EXPECT_DOUBLE_EQ(menuX(), GetParam().menuX);
  // The veil shows in both kOpen and kDragging and is hidden only for kClosed.
  EXPECT_EQ(veil()->isHidden(), GetParam().state == SideMenuDrawer::kClosed);
  if (GetParam().lastMove) {
    EXPECT_DOUBLE_EQ(View::lastAnimation().duration, *GetParam().lastMove);
  }
}

// Short names keep each step in the case table on one line.
constexpr auto B = GestureState::Began;
constexpr auto C = GestureState::Changed;
constexpr auto E = GestureState::Ended;

// Movement is counted from the Began x. The first Changed only takes the menu over. Later ones
// place it at its start x plus the distance from Began, kept between -kMenuWidth and 0. For
// example, Began 10 then 100 gives -kMenuWidth + 90, which is -150. A release moves the rest of
// the way at the full-move speed: the duration is the distance left divided by kMenuWidth, times
// 0.5. So 120 left gives 0.25, and a release already at the end gives 0. A pan left on a closed
// menu, or a touch with no Changed, never takes it over.
INSTANTIATE_TEST_SUITE_P(
    Drags, DragTest,
    ::testing::Values(
        // Closed: the first move right takes the menu over, the next ones move it.
        DragCase{"ClosedPulledRightFollowsTheFinger",
                 false,
                 {{Finger::FromEdge, B, 10}, {Finger::FromEdge, C, 40}, {Finger::FromEdge, C, 100}},
                 SideMenuDrawer::kDragging,
                 -150,
                 std::nullopt},
        DragCase{"ClosedTakenOverWithoutMovingYet",
                 false,
                 {{Finger::FromEdge, B, 10}, {Finger::FromEdge, C, 40}},
                 SideMenuDrawer::kDragging,
                 -kMenuWidth,
                 std::nullopt},
        DragCase{"ReleasedWithExactlyHalfShowingOpens",
                 false,
                 {{Finger::FromEdge, B, 10},
                  {Finger::FromEdge, C, 20},
                  {Finger::FromEdge, C, 130},
                  {Finger::FromEdge, E, 130}},
                 SideMenuDrawer::kOpen,
                 0,
                 0.25},
        DragCase{"ReleasedWithLessThanHalfShowingCloses",
                 false,
                 {{Finger::OnMenu, B, 10},
                  {Finger::OnMenu, C, 20},
                  {Finger::OnMenu, C, 129},
                  {Finger::OnMenu, E, 129}},
                 SideMenuDrawer::kClosed,
                 -kMenuWidth,
                 119.0 / kMenuWidth * 0.5},
        DragCase{"ClosedPannedLeftStaysClosed",
                 false,
                 {{Finger::FromEdge, B, 100},
                  {Finger::FromEdge, C, 100},
                  {Finger::FromEdge, C, 40},
                  {Finger::FromEdge, E, 40}},
                 SideMenuDrawer::kClosed,
                 -kMenuWidth,
                 std::nullopt},
        // Open: any move takes the menu over.
        DragCase{"OpenDraggedFarLeftStopsAtItsWidthAndCloses",
                 true,
                 {{Finger::OnVeil, B, 200},
                  {Finger::OnVeil, C, 210},
                  {Finger::OnVeil, C, -100},
                  {Finger::OnVeil, E, -100}},
                 SideMenuDrawer::kClosed,
                 -kMenuWidth,
                 0.0},
        DragCase{"OpenDraggedRightStaysAtTheEdgeAndACancelReopens",
                 true,
                 {{Finger::OnMenu, B, 100},
                  {Finger::OnMenu, C, 110},
                  {Finger::OnMenu, C, 200},
                  {Finger::OnMenu, GestureState::Cancelled, 200}},
                 SideMenuDrawer::kOpen,
                 0,
                 0.0},
        DragCase{"OpenDraggedAQuarterLeftSlidesBackOpenAtTheSameSpeed",
                 true,
                 {{Finger::OnVeil, B, 200},
                  {Finger::OnVeil, C, 190},
                  {Finger::OnVeil, C, 140},
                  {Finger::OnVeil, E, 140}},
                 SideMenuDrawer::kOpen,
                 0,
                 60.0 / kMenuWidth * 0.5},
        DragCase{"OpenTouchedAndLetGoStaysOpen",
                 true,
                 {{Finger::OnVeil, B, 200}, {Finger::OnVeil, E, 200}},
                 SideMenuDrawer::kOpen,
                 0,
                 std::nullopt}),
    CaseName());

// ---- The rows

TEST_F(SideMenuTest, EightRowsTheHeaderHighTheEntriesWithTheirIconsAndNames) {
  openMenuScreen();
  open();
  // Row 0 is the header at 120 points. Rows 1 to 7 are 40 points each.
  ASSERT_EQ(menu()->numberOfRowsInSection(0), 8);
  EXPECT_EQ(menu()->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).height(), 120);
  for (std::int64_t r = 1; r < 8; ++r) {
    EXPECT_EQ(menu()->rectForRowAtIndexPath(IndexPath::forRow(r, 0)).height(), 40) << r;
  }

  // Icon image name and title for rows 1 to 6, in row order. The loop indexes this with r - 1.
  const std::pair<const char*, const char*> entries[] = {
      {"sideMenuDirection1", "个人资料"}, {"sideMenuDirection9", "历史订单"},
      {"sideMenuDirection3", "我的钱包"}, {"sideMenuDirection5", "消息中心"},
      {"sideMenuDirection6", "资费标准"}, {"sideMenuDirection10", "关于瓦罗"}};
  for (std::int64_t r = 1; r <= 6; ++r) {
    const auto entry = std::dynamic_pointer_cast<ListenOrderVC_Cell_1>(row(r));
    ASSERT_NE(entry, nullptr) << r;
    const auto& [icon, name] = entries[r - 1];
    ASSERT_NE(entry->iconImage()->image(), nullptr) << r;
    EXPECT_EQ(entry->iconImage()->image()->name(), icon);
    EXPECT_EQ(entry->functionName()->text(), name);
    // The entries share one cell type whose description label is left empty.
    EXPECT_EQ(entry->descripLable()->text(), "");
  }
  ASSERT_NE(row(7), nullptr);
  // The log-out row is a plain cell, found by its reuse identifier. Its control is found by tag
  // rather than by cell type.
  EXPECT_EQ(row(7)->reuseIdentifier(), "maincell2");
  ASSERT_NE(row(7)->viewWithTag(SideMenuRows::kLogOutTag), nullptr);
}

// ---- The header

enum class Download { None, Arrives, Fails };

// portrait is what is stored under "portrait". An absent Value stores nothing. download says
// whether a picture request is expected and how it ends. shownName and pictured are the header's
// expected end state.
struct HeaderCase {
  std::string name;
  Value portrait;  // stored under "portrait"
  Download download;
  std::string shownName;
  bool pictured;
};

class HeaderTest : public SideMenuTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(HeaderTest, APortraitStoredShowsRoundWithTheNameOtherwiseTheHeaderStaysBare) {
  const HeaderCase& tested = GetParam();
  // An absent portrait leaves the key unset, while an empty string is stored. Neither one starts a
  // download.
  if (!tested.portrait.isAbsent()) defaults().setObject(tested.portrait, "portrait");
  // The name is stored in every case, yet it shows only where a download started. In the Empty and
  // NoneStored cases the label stays "".
  defaults().setObject("赵师傅", "name");
  openMenuScreen();
  open();
  const auto header = std::dynamic_pointer_cast<ListenOrderVC_Cell_0>(row(0));
  ASSERT_NE(header, nullptr);

  // At most one picture request, and it goes to the stored URL.
  ASSERT_EQ(pictures_->requests().size(), tested.download == Download::None ? 0U : 1U);
  if (tested.download != Download::None) {
    EXPECT_EQ(pictures_->requests()[0].url, "http://pictures.test/me.png");
    // The name shows while the picture is on its way.
    EXPECT_EQ(header->walkerName()->text(), tested.shownName);
    if (tested.download == Download::Arrives) {
      // The reply body is the PNG data of an 8 by 8 white image.
      pictures_->reply(0, Value(platform::ui::Image::create({8, 8}, Color::white())->pngData()));
    } else {
      pictures_->fail(0, platform::TransportError{});
    }
    // The reply or failure is delivered on the loop, so the header updates only after it runs.
    loop_.runUntilIdle();
  }
  const auto portrait = header->potrait();
  EXPECT_EQ(header->walkerName()->text(), tested.shownName);
  EXPECT_EQ(portrait->image() != nullptr, tested.pictured);
  if (tested.pictured) {
    // A corner radius of half the width, plus clipping, makes the portrait round. It gets a
    // 2-point white border.
    EXPECT_EQ(portrait->layer().cornerRadius, portrait->frame().width() / 2);
    EXPECT_TRUE(portrait->clipsToBounds());
    EXPECT_EQ(portrait->layer().borderWidth, 2.0);
    EXPECT_EQ(portrait->layer().borderColor, Color::white());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Portraits, HeaderTest,
    ::testing::Values(HeaderCase{"Stored", "http://pictures.test/me.png", Download::Arrives,
                                 "赵师傅", true},
                      HeaderCase{"StoredButNotLoaded", "http://pictures.test/me.png",
                                 Download::Fails, "赵师傅", false},
                      HeaderCase{"Empty", "", Download::None, "", false},
                      HeaderCase{"NoneStored", Value(), Download::None, "", false}),
    CaseName());

TEST_F(SideMenuTest, APortraitThatComesAfterTheScreenIsGoneIsDropped) {
  defaults().setObject("http://pictures.test/me.png", "portrait");
  openMenuScreen();
  open();
  // Weak references let the test see whether the pending download keeps the header cell or the
  // screen alive.
  const std::weak_ptr<platform::ui::TableViewCell> header = row(0);
  ASSERT_FALSE(header.expired());
  std::weak_ptr<ListeningOrderVC> old = screen();
  logOut();
  ASSERT_TRUE(old.expired());
  EXPECT_TRUE(header.expired()) << "the download does not keep the header";

  // The reply goes to request 0, which was made before the log-out. The welcome screen must stay
  // the root after it is delivered.
  pictures_->reply(0, Value(platform::ui::Image::create({8, 8}, Color::white())->pngData()));
  loop_.runUntilIdle();
  EXPECT_EQ(rootIdentifier(), "homeVC");
}

// ---- What the rows open

struct OpenCase {
  // Each case taps one row and expects at most one of pushed and presented. An empty string means
  // nothing of that kind.
  std::string name;
  std::int64_t row;
  std::string pushed;     // the screen pushed, if any
  std::string presented;  // the screen presented, if any
  // Expected fromPage_ of the presented screen. It is only checked when something was presented.
  std::int64_t fromPage;
};

class MenuRowTest : public SideMenuTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(MenuRowTest, ARowIsDeselectedFirstThenOpensItsScreenAndTheMenuStaysOpen) {
  openMenuScreen();
  open();
  ASSERT_TRUE(menu()->tapRow(IndexPath::forRow(GetParam().row, 0)));

  // After the tap the row is no longer selected.
  EXPECT_FALSE(menu()->indexPathForSelectedRow().has_value());
  EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kOpen);
  EXPECT_EQ(menuX(), 0);
  // Both are compared by identifier. The empty string stands for no screen of that type on top and
  // nothing presented.
  const auto top = std::dynamic_pointer_cast<MenuStandIn>(navigation()->topViewController());
  EXPECT_EQ(top ? top->identifier() : "", GetParam().pushed);
  EXPECT_EQ(presented() ? presented()->identifier() : "", GetParam().presented);
  if (presented()) {
    EXPECT_EQ(presented()->fromPage_, GetParam().fromPage);
    // The row's screen is presented from the navigation controller, not from the listening screen.
    EXPECT_EQ(presented()->presentingViewController(), navigation());
  }
}

// Only the profile row pushes. Rows 2 to 6 present, and only the fare screen gets fromPage_ 2. The
// header and log-out rows open nothing.
INSTANTIATE_TEST_SUITE_P(Rows, MenuRowTest,
                         ::testing::Values(OpenCase{"Header", 0, "", "", 0},
                                           OpenCase{"Profile", 1, "VLProfileViewController", "", 0},
                                           OpenCase{"History", 2, "", "historyOrderVC", 0},
                                           OpenCase{"Wallet", 3, "", "myWalletVC", 0},
                                           OpenCase{"Announcements", 4, "", "announcementVC", 0},
                                           OpenCase{"FareStandard", 5, "", "carTypeVC", 2},
                                           OpenCase{"About", 6, "", "aboutVC", 0},
                                           OpenCase{"LogOutRow", 7, "", "", 0}),
                         CaseName());

TEST_F(SideMenuTest, BackFromARowsScreenTheMenuIsStillOpenAndThePollStillRuns) {
  openMenuScreen();
  // With check-state answered 1, the poll runs, which is what this test watches.
  answerCheckState(1);
  open();
  ASSERT_TRUE(menu()->tapRow(IndexPath::forRow(3, 0)));
  const std::size_t polls = requestsTo(kPoll);
  // One poll interval while the wallet screen is up gives exactly one more poll request.
  loop_.runFor(ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls + 1);

  presented()->dismissViewControllerAnimated(true);
  // After the dismissal nothing is presented from the listening screen, and the drawer is still
  // open with its veil.
  EXPECT_EQ(screen()->presentedViewController(), nullptr);
  EXPECT_EQ(screen()->sideMenuState(), SideMenuDrawer::kOpen);
  EXPECT_FALSE(veil()->isHidden());
}

// ---- Log-out

TEST_F(SideMenuTest, LogOutTakesTheControlOutOfReachStopsThePollAndLeadsToTheWelcomeScreen) {
  openMenuScreen();
  answerCheckState(1);
  open();
  const auto control = row(7)->viewWithTag(SideMenuRows::kLogOutTag);
  ASSERT_TRUE(control->tap());

  // After one tap the control no longer takes touches.
  EXPECT_FALSE(control->isUserInteractionEnabled());
  EXPECT_EQ(rootIdentifier(), "homeVC");
  // The log-out clears the stored walker id and the login flag.
  EXPECT_TRUE(defaults().objectForKey("walker_id").isAbsent());
  EXPECT_FALSE(defaults().boolForKey("islogin"));
  const std::size_t polls = requestsTo(kPoll);
  // Three poll intervals pass with no new request, so the poll ended with the log-out.
  loop_.runFor(3 * ListeningOrderVC::kPollInterval);
  EXPECT_EQ(requestsTo(kPoll), polls);
}

}  // namespace
}  // namespace dispatch::test
