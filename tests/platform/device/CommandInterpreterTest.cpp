/*
 * Checks the device command interpreter in two halves. CommandInterpreter::parse turns one text
 * line into a Command, into nothing for blank and comment lines, or into an error message.
 * CommandInterpreter::perform carries a Command out and returns an empty string on success or a
 * message saying what stopped it. The perform tests build screens on test::ScreenFixture through
 * window_, root_, loop_, add, addButton and addTable. The device tests act on the shared
 * LocationSource, OfflineSwitch and the run loop.
 */
#include "platform/device/CommandInterpreter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/location/LocationManager.h"
#include "platform/location/LocationSource.h"
#include "platform/net/OfflineSwitch.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "tests/platform/device/ScreenFixture.h"
#include "tests/support/CaseName.h"

namespace platform::device {
namespace {

using namespace platform::ui;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// ---- Reading lines

struct ParseCase {
  // The label the case is listed under.
  const char* name;
  const char* line;
  Command expected;
};

// Test listings show the case's name rather than the bytes of its command.
void PrintTo(const ParseCase& parseCase, std::ostream* out) {
  *out << parseCase.name;
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// An accepted line yields a command and an empty error. Comparing the variant with EXPECT_EQ needs
// Command to compare by value.
TEST_P(ParseTest, ReadsTheCommand) {
  ParsedLine parsed = CommandInterpreter::parse(GetParam().line);
  EXPECT_EQ(parsed.error, "");
  ASSERT_TRUE(parsed.command.has_value());
  EXPECT_EQ(*parsed.command, GetParam().expected);
}

// The cases pin the grammar. Runs of spaces are ignored, a quoted argument keeps its spaces, and
// type takes the rest of the line as its text. row takes a row, a section and a row, or a table
// name then both. In "expect Order 5 10" the last number is the timeout, while quotes keep a
// number in the text. expect defaults to 5 seconds, gone is expect with its third field false,
// gpx's pace defaults to 1, and a trailing carriage return is dropped.
INSTANTIATE_TEST_SUITE_P(
    Commands, ParseTest,
    ::testing::Values(
        ParseCase{"TapByName", "tap loginButton", command::Tap{"loginButton"}},
        ParseCase{"TapQuotedTitle", "  tap  \"Log in\" ", command::Tap{"Log in"}},
        ParseCase{"TypeKeepsSpaces", "type phone 138 0013", command::Type{"phone", "138 0013"}},
        ParseCase{"TypeQuotedPlaceholder", "type \"手 机\" 13800", command::Type{"手 机", "13800"}},
        ParseCase{"Clear", "clear \"手 机\"", command::Clear{"手 机"}},
        ParseCase{"RowOnly", "row 3", command::Row{"", 0, 3}},
        ParseCase{"SectionAndRow", "row 1 2", command::Row{"", 1, 2}},
        ParseCase{"NamedTable", "row orders 1 2", command::Row{"orders", 1, 2}},
        ParseCase{"AlertButton", "alert 确定", command::AnswerAlert{"确定"}},
        ParseCase{"Push", R"(push {"msg": "新订单", "id": 7})",
                  command::Push{Dictionary{{"msg", "新订单"}, {"id", 7}}}},
        ParseCase{"Position", "position 31.23 -121.5", command::Position{31.23, -121.5}},
        ParseCase{"Wait", "wait 1.5", command::Wait{1.5}},
        ParseCase{"ExpectDefaultTimeout", "expect Changed", command::Expect{"Changed", 5}},
        ParseCase{"ExpectTimeout", "expect Order 5 10", command::Expect{"Order 5", 10}},
        ParseCase{"ExpectQuotedNumber", "expect \"Order 5\"", command::Expect{"Order 5", 5}},
        ParseCase{"Gone", "gone HUD", command::Expect{"HUD", 5, false}},
        ParseCase{"GoneAtOnce", "gone 抢单中 0", command::Expect{"抢单中", 0, false}},
        ParseCase{"Back", "back", command::Back{}},
        ParseCase{"Pick", "pick photos/licence.jpg", command::Pick{"photos/licence.jpg"}},
        ParseCase{"Cancel", "cancel", command::Cancel{}},
        ParseCase{"ServerPathOnly", "server standin/approve", command::Server{"standin/approve"}},
        ParseCase{"ServerForm", R"(server standin/approve {"phone": "13700000000"})",
                  command::Server{"standin/approve", Dictionary{{"phone", "13700000000"}}}},
        ParseCase{"Replay", "gpx drive.gpx", command::Replay{"drive.gpx", 1}},
        ParseCase{"ReplayFaster", "gpx \"my drive.gpx\" 20", command::Replay{"my drive.gpx", 20}},
        ParseCase{"LocationOff", "location off",
                  command::Locating{command::Locating::Setting::Off}},
        ParseCase{"LocationDeny", "location deny",
                  command::Locating{command::Locating::Setting::Deny}},
        ParseCase{"Offline", "network off", command::Network{false}},
        ParseCase{"Online", "network on", command::Network{true}},
        ParseCase{"Show", "show", command::Show{}}, ParseCase{"Help", "help", command::Help{}},
        ParseCase{"Quit", "quit\r", command::Quit{}}),
    support::CaseName());

class ParseNothingTest : public ::testing::TestWithParam<const char*> {};

// Empty lines, whitespace-only lines and lines starting with # give neither a command nor an
// error, so a script may hold comments.
TEST_P(ParseNothingTest, BlankLinesAndCommentsAreNoCommand) {
  ParsedLine parsed = CommandInterpreter::parse(GetParam());
  EXPECT_FALSE(parsed.command.has_value());
  EXPECT_EQ(parsed.error, "");
}

INSTANTIATE_TEST_SUITE_P(Lines, ParseNothingTest, ::testing::Values("", "   \t", "# tap x"));

class ParseErrorTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ParseErrorTest, RefusesTheLine) {
  ParsedLine parsed = CommandInterpreter::parse(GetParam());
  EXPECT_FALSE(parsed.command.has_value());
  EXPECT_NE(parsed.error, "");
}

// Refused lines include unknown words and a capitalised command word. Others lack an argument or
// carry an extra one. Some give a number that is not one or is negative, latitude 91, or a gpx
// pace of 0 or in words. The rest give a location or network setting other than those the parse
// cases accept.
INSTANTIATE_TEST_SUITE_P(Lines, ParseErrorTest,
                         ::testing::Values("dance", "Tap x", "tap", "type phone", "row", "row a b",
                                           "row -1", "row 1 2 3", "push [1]", "push {", "clear",
                                           "position 91 0", "position 1", "wait -1", "wait soon",
                                           "back now", "expect", "expect x -2", "gone", "gone x -1",
                                           "server", "server a [1]", "server a {", "gpx", "gpx a 0",
                                           "gpx a fast", "location", "location maybe", "network",
                                           "network up"));

// A line and the exact error message expected for it.
struct JsonErrorCase {
  const char* line;
  const char* error;
};

class JsonErrorTest : public ::testing::TestWithParam<JsonErrorCase> {};

// A mistake in a notification or a form is told where it is, not answered with the usage alone.
TEST_P(JsonErrorTest, SaysWhatIsWrongWithTheJson) {
  // Exact equality makes the parser's wording and column part of what is checked, prefixed by the
  // command's name.
  EXPECT_EQ(CommandInterpreter::parse(GetParam().line).error, GetParam().error);
}

// Columns count from the start of the JSON, not the line. In the first push case the stray } is
// the 18th character of {"msgCode": 2001,}, and in the server case the unquoted key fails at
// column 2, the r after {. Bare push gets the usage text instead.
INSTANTIATE_TEST_SUITE_P(
    Lines, JsonErrorTest,
    ::testing::Values(
        JsonErrorCase{R"(push {"msgCode": 2001,})",
                      "push: no JSON object: parse error at line 1, column 18: syntax error while "
                      "parsing object key - unexpected '}'; expected string literal"},
        JsonErrorCase{R"(push {"msgCode": 2001)",
                      "push: no JSON object: parse error at line 1, column 17: syntax error while "
                      "parsing object - unexpected end of input; expected '}'"},
        JsonErrorCase{"push [1]", "push: a JSON object is needed, not a list"},
        JsonErrorCase{"push", "usage: push <JSON object>"},
        JsonErrorCase{R"(server standin/offer-order {remark: 1})",
                      "server: no JSON object: parse error at line 1, column 2: syntax error while "
                      "parsing object key - invalid literal; last read: '{r'; expected string "
                      "literal"}));

// ---- Acting on the screen

class PerformTest : public test::ScreenFixture {};

struct TapCase {
  const char* name;
  const char* target;
};

class TapTest : public PerformTest, public ::testing::WithParamInterface<TapCase> {};

// addButton takes the title, the outlet name and a counter its action increments. Either name must
// reach the button exactly once.
TEST_P(TapTest, TapsTheButton) {
  int taps = 0;
  addButton("Change", "change", taps);
  EXPECT_EQ(CommandInterpreter::perform(command::Tap{GetParam().target}), "");
  EXPECT_EQ(taps, 1);
}

INSTANTIATE_TEST_SUITE_P(Targets, TapTest,
                         ::testing::Values(TapCase{"ByOutletName", "change"},
                                           TapCase{"ByTitle", "Change"}),
                         support::CaseName());

// One button is titled OK and the other is the outlet named OK. "OK" reaches the outlet, and the
// titled button stays untouched.
TEST_F(PerformTest, TapPrefersTheOutletNameToATitle) {
  int named = 0;
  int titled = 0;
  addButton("OK", "send", titled);
  addButton("Send", "OK", named);
  EXPECT_EQ(CommandInterpreter::perform(command::Tap{"OK"}), "");
  EXPECT_EQ(named, 1);
  EXPECT_EQ(titled, 0);
}

// A disabled button is found but refuses the tap. A hidden one and one wholly beyond the screen's
// edge count as not on screen. An unknown target is quoted back in the message, and no counter
// moves.
TEST_F(PerformTest, TapFailsOnWhatCannotBeTapped) {
  int taps = 0;
  addButton("Send", "send", taps)->setEnabled(false);
  addButton("Gone", "gone", taps)->setHidden(true);
  addButton("Parked", "parked", taps)->setFrame({-100, 20, 100, 40});  // beyond the left edge

  EXPECT_THAT(CommandInterpreter::perform(command::Tap{"send"}), HasSubstr("did not take the tap"));
  EXPECT_THAT(CommandInterpreter::perform(command::Tap{"gone"}), HasSubstr("nothing on screen"));
  EXPECT_THAT(CommandInterpreter::perform(command::Tap{"parked"}), HasSubstr("nothing on screen"));
  EXPECT_THAT(CommandInterpreter::perform(command::Tap{"nowhere"}), HasSubstr("\"nowhere\""));
  EXPECT_EQ(taps, 0);
}

// Text inside a cell taps that cell, and 上海 is row 1, so the source records IndexPath 1 of section
// 0.
TEST_F(PerformTest, TapOnATextInACellSelectsItsRow) {
  auto source = std::make_shared<test::ListSource>(std::vector<std::string>{"北京", "上海"});
  addTable(source);
  loop_.runUntilIdle();  // the table loads at its first layout pass
  EXPECT_EQ(CommandInterpreter::perform(command::Tap{"上海"}), "");
  EXPECT_THAT(source->selected, ElementsAre(IndexPath::forRow(1, 0)));
}

// An empty table name means the table on screen. Row 25 of 30 must be scrolled to before it is
// tapped.
TEST_F(PerformTest, RowTapsARowOfTheTableScrollingItIntoView) {
  std::vector<std::string> cities(30, "city");
  auto source = std::make_shared<test::ListSource>(cities);
  addTable(source, "cities");

  EXPECT_EQ(CommandInterpreter::perform(command::Row{"", 0, 25}), "");
  EXPECT_EQ(CommandInterpreter::perform(command::Row{"cities", 0, 2}), "");
  EXPECT_THAT(source->selected, ElementsAre(IndexPath::forRow(25, 0), IndexPath::forRow(2, 0)));
  // Rows run 0 to 29, so row 30 is refused with its section and row in the message. An unknown
  // table is named in quotes.
  EXPECT_THAT(CommandInterpreter::perform(command::Row{"", 0, 30}), HasSubstr("no row [0, 30]"));
  EXPECT_THAT(CommandInterpreter::perform(command::Row{"orders", 0, 0}), HasSubstr("\"orders\""));
}

// Typing appends and leaves the field editing: "138" by outlet name then "00" by placeholder give
// "13800".
TEST_F(PerformTest, TypeFindsTheFieldByOutletNameOrPlaceholder) {
  auto phone = add(TextField::create(), "phone");
  phone->setPlaceholder("手机号");
  EXPECT_EQ(CommandInterpreter::perform(command::Type{"phone", "138"}), "");
  EXPECT_EQ(CommandInterpreter::perform(command::Type{"手机号", "00"}), "");
  EXPECT_EQ(phone->text(), "13800");
  EXPECT_TRUE(phone->isEditing());
  EXPECT_THAT(CommandInterpreter::perform(command::Type{"email", "x"}), HasSubstr("no field"));
}

// A disabled field takes none of the text, and perform says so instead of succeeding silently.
TEST_F(PerformTest, TypeReportsAFieldThatRefusesTheText) {
  add(TextField::create(), "phone")->setEnabled(false);
  EXPECT_THAT(CommandInterpreter::perform(command::Type{"phone", "1"}),
              HasSubstr("did not take all of the text"));
}

// Records the index of every button clicked, in order.
class LoggingAlertDelegate final : public AlertViewDelegate {
 public:
  void clickedButtonAtIndex(AlertView&, int index) override { clicked.push_back(index); }
  std::vector<int> clicked;
};

struct AlertCase {
  const char* name;
  const char* button;
  int expectedIndex;
};

class AlertTest : public PerformTest, public ::testing::WithParamInterface<AlertCase> {};

// The cancel button 取消 comes first, index 0, and OK second, index 1. A number picks the button by
// index. Either way the alert is gone afterwards.
TEST_P(AlertTest, TapsTheButtonOfTheAlertInFront) {
  auto delegate = std::make_shared<LoggingAlertDelegate>();
  AlertView::create("", "登陆失效", delegate, "取消", {"OK"})->show();
  EXPECT_EQ(CommandInterpreter::perform(command::AnswerAlert{GetParam().button}), "");
  EXPECT_THAT(delegate->clicked, ElementsAre(GetParam().expectedIndex));
  EXPECT_THAT(AlertView::visibleAlerts(), IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Buttons, AlertTest,
                         ::testing::Values(AlertCase{"ByTitle", "OK", 1},
                                           AlertCase{"ByNumber", "0", 0}),
                         support::CaseName());

// With no cancel button the alert's only button, OK, is index 0. The text-input style gives it one
// text field.
TEST_F(PerformTest, AnAlertTakesEveryTapWhileItIsUp) {
  int taps = 0;
  addButton("Change", "change", taps);
  auto delegate = std::make_shared<LoggingAlertDelegate>();
  auto alert = AlertView::create("提示", "", delegate, std::nullopt, {"OK"});
  alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
  alert->show();

  // While an alert is up, taps and rows on the screen beneath are refused, and an unknown button
  // title is named as missing.
  EXPECT_THAT(CommandInterpreter::perform(command::Tap{"change"}), HasSubstr("an alert is up"));
  EXPECT_THAT(CommandInterpreter::perform(command::Row{"", 0, 0}), HasSubstr("an alert is up"));
  EXPECT_THAT(CommandInterpreter::perform(command::AnswerAlert{"Later"}), HasSubstr("no button"));
  // "0" names the alert's first text field rather than a screen field.
  EXPECT_EQ(CommandInterpreter::perform(command::Type{"0", "王"}), "");
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "王");
  // Tap on "OK" goes to the alert's button, not the screen, so the screen's counter stays 0.
  EXPECT_EQ(CommandInterpreter::perform(command::Tap{"OK"}), "");
  EXPECT_EQ(taps, 0);
  EXPECT_THAT(delegate->clicked, ElementsAre(0));
  EXPECT_THAT(CommandInterpreter::perform(command::AnswerAlert{"OK"}), HasSubstr("no alert"));
}

// The detail screen is pushed without animation over Home, so a back button exists. Its right bar
// item is tapped by title.
TEST_F(PerformTest, BackAndBarItemsActOnTheNavigationBar) {
  auto home = ViewController::create();
  home->setTitle("Home");
  auto detail = ViewController::create();
  int done = 0;
  detail->navigationItem().setRightBarButtonItem(
      BarButtonItem::create("完成", BarButtonItemStyle::Done, [&done](BarButtonItem&) { ++done; }));
  auto navigation = NavigationController::create(home);
  window_->setRootViewController(navigation);
  navigation->pushViewController(detail, false);

  EXPECT_EQ(CommandInterpreter::perform(command::Tap{"完成"}), "");
  EXPECT_EQ(done, 1);
  EXPECT_EQ(CommandInterpreter::perform(command::Back{}), "");
  EXPECT_EQ(navigation->topViewController(), home);
  // Back already brought Home to the top, so a second back finds no back button.
  EXPECT_THAT(CommandInterpreter::perform(command::Back{}), HasSubstr("no back button"));
}

// A screen at the root of its stack may have a left bar button of its own (a portrait that opens
// the order's details): back is not that button.
TEST_F(PerformTest, BackWithoutABackButtonTapsNothing) {
  auto root = ViewController::create();
  int opened = 0;
  root->navigationItem().setLeftBarButtonItem(BarButtonItem::create(
      "详情", BarButtonItemStyle::Plain, [&opened](BarButtonItem&) { ++opened; }));
  window_->setRootViewController(NavigationController::create(root));

  EXPECT_EQ(CommandInterpreter::perform(command::Back{}),
            "the navigation bar shows no back button (tap names a bar button)");
  EXPECT_EQ(opened, 0);
  EXPECT_EQ(CommandInterpreter::perform(command::Tap{"详情"}), "");
  EXPECT_EQ(opened, 1);
}

// A wrong digit is mended by clearing the field and typing it anew, as with the delete key: the
// field's delegate is asked for each character.
TEST_F(PerformTest, ClearEmptiesAFieldOfTheScreenOrOfTheAlert) {
  // Explicit frames keep both fields on screen, since perform refuses what lies beyond it.
  auto phone = add(TextField::create({20, 100, 200, 30}), "phone");
  phone->setPlaceholder("手机号");
  ASSERT_EQ(CommandInterpreter::perform(command::Type{"phone", "138001"}), "");
  EXPECT_EQ(CommandInterpreter::perform(command::Clear{"phone"}), "");
  EXPECT_EQ(phone->text(), "");
  // Clearing a field already empty succeeds, found here by its placeholder.
  EXPECT_EQ(CommandInterpreter::perform(command::Clear{"手机号"}), "") << "already empty";
  ASSERT_EQ(CommandInterpreter::perform(command::Type{"手机号", "13800"}), "");
  EXPECT_EQ(phone->text(), "13800");
  EXPECT_THAT(CommandInterpreter::perform(command::Clear{"nowhere"}), HasSubstr("no field"));
  auto code = add(TextField::create({20, 140, 200, 30}), "code");
  code->setText("12");
  code->setEnabled(false);
  // A disabled field is refused with "takes no typing" and keeps its "12".
  EXPECT_THAT(CommandInterpreter::perform(command::Clear{"code"}), HasSubstr("takes no typing"));
  EXPECT_EQ(code->text(), "12");

  // An alert with no delegate; its text field is addressed as "0", as the Type command addresses
  // it.
  auto alert = AlertView::create("取消理由(必填)", "", {}, "取消", {"OK"});
  alert->setAlertViewStyle(AlertViewStyle::PlainTextInput);
  alert->show();
  ASSERT_EQ(CommandInterpreter::perform(command::Type{"0", "路上堵车"}), "");
  EXPECT_EQ(CommandInterpreter::perform(command::Clear{"0"}), "");
  EXPECT_EQ(alert->textFieldAtIndex(0)->text(), "");
}

// Installed as the application's delegate, it records every remote notification payload it is
// given.
class PushRecorder final : public ApplicationDelegate {
 public:
  void didReceiveRemoteNotification(Application&, const Dictionary& payload) override {
    received.push_back(payload);
  }
  std::vector<Dictionary> received;
};

// Push must hand the exact payload to the application delegate once.
TEST_F(PerformTest, PushDeliversThePayloadToTheApplication) {
  auto recorder = std::make_shared<PushRecorder>();
  Application::shared().setDelegate(recorder);
  const Dictionary payload{{"msg", "新订单"}};
  EXPECT_EQ(CommandInterpreter::perform(command::Push{payload}), "");
  EXPECT_THAT(recorder->received, ElementsAre(payload));
}

// Counts the two answers a picker can give: picked media and a cancel.
class PickerRecorder final : public ImagePickerControllerDelegate {
 public:
  void didFinishPickingMediaWithInfo(ImagePickerController&, const Dictionary& info) override {
    picked.push_back(info);
  }
  void imagePickerControllerDidCancel(ImagePickerController&) override { ++cancelled; }
  std::vector<Dictionary> picked;
  int cancelled = 0;
};

// Writes a real 4×4 black PNG to the test temp directory, so Pick has a readable image. The picker
// is presented without animation so it is in front at once.
TEST_F(PerformTest, PickAndCancelAnswerThePresentedImagePicker) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "device-pick.png";
  const Bytes png = Image::create({4, 4}, Color::black())->pngData();
  std::ofstream(file, std::ios::binary)
      .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  auto recorder = std::make_shared<PickerRecorder>();
  auto picker = ImagePickerController::create();
  picker->setDelegate(recorder);
  root_->presentViewController(picker, false);

  // A file that does not exist is refused, and the delegate hears nothing.
  EXPECT_THAT(CommandInterpreter::perform(command::Pick{"missing.png"}), HasSubstr("did not take"));
  EXPECT_EQ(CommandInterpreter::perform(command::Pick{file.string()}), "");
  EXPECT_EQ(recorder->picked.size(), 1u);
  EXPECT_EQ(CommandInterpreter::perform(command::Cancel{}), "");
  EXPECT_EQ(recorder->cancelled, 1);

  root_->dismissViewControllerAnimated(false);
  // Once the picker is dismissed, Cancel has nothing to answer and says so.
  EXPECT_THAT(CommandInterpreter::perform(command::Cancel{}), HasSubstr("no image picker"));
  std::filesystem::remove(file);
}

// ---- Acting on the device

class DeviceSettingsTest : public PerformTest {
 protected:
  // A reference to the shared source, so the tests see every setting perform changes on it.
  location::LocationSource& source_ = location::LocationSource::shared();
};

// Off and On switch the services. Deny and Allow set the authorization the person would give,
// Allow as AuthorizedAlways, and then locating is allowed.
TEST_F(DeviceSettingsTest, LocationSwitchesServicesAndAnswersForThePerson) {
  using Setting = command::Locating::Setting;
  using location::AuthorizationStatus;
  EXPECT_EQ(CommandInterpreter::perform(command::Locating{Setting::Off}), "");
  EXPECT_FALSE(source_.servicesEnabled());
  EXPECT_EQ(CommandInterpreter::perform(command::Locating{Setting::On}), "");
  EXPECT_TRUE(source_.servicesEnabled());

  CommandInterpreter::perform(command::Locating{Setting::Deny});
  EXPECT_EQ(source_.authorization(), AuthorizationStatus::Denied);
  CommandInterpreter::perform(command::Locating{Setting::Allow});
  EXPECT_EQ(source_.authorization(), AuthorizationStatus::AuthorizedAlways);
  EXPECT_TRUE(source_.allowsLocating());
}

// A deny on the device outlasts a fresh question: once reset to NotDetermined, the application's
// request still ends Denied.
TEST_F(DeviceSettingsTest, ADeniedDeviceRefusesTheApplicationsQuestionToo) {
  CommandInterpreter::perform(command::Locating{command::Locating::Setting::Deny});
  source_.setAuthorization(location::AuthorizationStatus::NotDetermined);  // asked anew
  location::LocationManager().requestAlwaysAuthorization();
  EXPECT_EQ(source_.authorization(), location::AuthorizationStatus::Denied);
}

// Network off turns OfflineSwitch on, and network on turns it off.
TEST_F(DeviceSettingsTest, NetworkPutsTheDeviceOfflineAndBack) {
  EXPECT_EQ(CommandInterpreter::perform(command::Network{false}), "");
  EXPECT_TRUE(OfflineSwitch::isOn());
  EXPECT_EQ(CommandInterpreter::perform(command::Network{true}), "");
  EXPECT_FALSE(OfflineSwitch::isOn());
}

// A two-point track written to the temp directory, replayed at twice the pace.
TEST_F(DeviceSettingsTest, GpxDrivesTheDeviceAlongTheTrack) {
  const auto file = std::filesystem::path(::testing::TempDir()) / "device-drive.gpx";
  std::ofstream(file) << R"(<gpx><trk><trkseg>
      <trkpt lat="31.2304" lon="121.4737"/><trkpt lat="31.1942" lon="121.3203"/>
      </trkseg></trk></gpx>)";

  // A missing file cannot be replayed, and perform reports it rather than starting.
  EXPECT_THAT(CommandInterpreter::perform(command::Replay{"missing.gpx"}),
              HasSubstr("cannot replay"));
  EXPECT_EQ(CommandInterpreter::perform(command::Replay{file.string(), 2}), "");
  // After 0.4 seconds of the run loop the first track point is the device's last location.
  loop_.runFor(0.4);
  ASSERT_TRUE(source_.lastLocation().has_value());
  EXPECT_EQ(source_.lastLocation()->coordinate(), (map::Coordinate{31.2304, 121.4737}));
  loop_.runFor(0.2);  // a second apart on the track, half a second at twice the pace
  EXPECT_EQ(source_.lastLocation()->coordinate(), (map::Coordinate{31.1942, 121.3203}));
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace platform::device
