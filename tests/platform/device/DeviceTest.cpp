/*
 * Drives Device, the runner of text commands, over a fixture screen with a "greeting" label and a
 * "later" button whose tap changes the greeting two seconds afterwards through RunLoop::main().
 * The waiting commands (expect, gone, wait, server) let the run loop's clock move, and each test
 * measures that with now() against Device::kSliceSeconds, kSettleSeconds or kServerTimeoutSeconds.
 * Screens and prompts go to out_ and error lines to err_, and the tests compare both as text. The
 * onPosition and onServer hooks are swapped for lambdas that record what the device passes them.
 * runAtTerminal feeds typed lines through a pipe, while runScript reads from a stream.
 */
#include "platform/device/Device.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <functional>
#include <sstream>
#include <string>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/TextField.h"
#include "tests/platform/device/ScreenFixture.h"

namespace platform::device {
namespace {

using namespace platform::ui;
using ::testing::DoubleNear;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Optional;

// The search restarts one character past each hit, so overlapping matches count: "aaa" holds "aa"
// twice. The tests use it to count full screen dumps by their "--------" separator.
std::size_t count(const std::string& text, std::string_view part) {
  std::size_t found = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++found;
  return found;
}

// A screen whose button changes the greeting two seconds after the tap, as a reply would.
class DeviceTest : public test::ScreenFixture {
 protected:
  DeviceTest() {
    greeting_ = addLabel("Hello", "greeting");
    auto later = Button::create(ButtonType::System);
    later->setTitle("Later", ControlState::Normal);
    later->addTarget(
        this, "later:",
        [this](Control&) {
          // The change is posted rather than made inside the handler, so "Changed" appears only if
          // a later command lets the run loop run for two seconds.
          RunLoop::main().postAfter(2, [this] { greeting_->setText("Changed"); });
        },
        ControlEvents::TouchUpInside);
    add(later, "later");
  }

  Date now() const { return RunLoop::main().now(); }

  // Runs the device at a terminal where the person types `typed`, to its end.
  void runAtTerminal(const std::string& typed) {
    // The whole input is written first, and the write end is closed before runTerminal so that
    // reading reaches end of file after the last typed line.
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    ASSERT_EQ(write(fds[1], typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
    close(fds[1]);
    EXPECT_EQ(device_.runTerminal(fds[0]), 0);
    close(fds[0]);
  }

  std::ostringstream out_;
  std::ostringstream err_;
  // Members are built in declaration order, so out_ and err_ already exist when device_ is
  // constructed with them.
  Device device_{out_, err_};
  std::shared_ptr<Label> greeting_;
};

TEST_F(DeviceTest, ExpectWaitsUntilTheTextShows) {
  const Date tapped = now();
  ASSERT_EQ(device_.execute("tap later"), Device::Status::Done);
  EXPECT_EQ(device_.execute("expect Changed"), Device::Status::Done);
  // expect returns only after the posted change, so the elapsed time lands within one slice of the
  // two-second delay.
  EXPECT_THAT(now() - tapped, DoubleNear(2, Device::kSliceSeconds));
  // A dump lists each element as its kind, its [name] and its quoted text, one per line.
  EXPECT_THAT(out_.str(), EndsWith("Label [greeting] \"Changed\"\nButton [later] \"Later\"\n"));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(DeviceTest, ExpectTimesOutShowingTheScreenAndTheError) {
  const Date start = now();
  // The trailing number is the timeout in seconds, and exactly 1.5 s passes (within 1e-9), so the
  // timeout is not rounded up to a whole slice.
  EXPECT_EQ(device_.execute("expect Changed 1.5"), Device::Status::Failed);
  EXPECT_THAT(now() - start, DoubleNear(1.5, 1e-9));
  // A failure prints the current screen, starting with the separator, and writes a one-line error
  // to err_ that names the text and the timeout.
  EXPECT_THAT(out_.str(),
              EndsWith("--------\nLabel [greeting] \"Hello\"\nButton [later] \"Later\"\n"));
  EXPECT_EQ(err_.str(), "error: expected \"Changed\" on screen within 1.5 s\n");
}

TEST_F(DeviceTest, GoneWaitsUntilTheTextLeavesTheScreen) {
  const Date tapped = now();
  ASSERT_EQ(device_.execute("tap later"), Device::Status::Done);
  EXPECT_EQ(device_.execute("gone Hello"), Device::Status::Done);
  EXPECT_THAT(now() - tapped, DoubleNear(2, Device::kSliceSeconds));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(DeviceTest, GoneTimesOutShowingTheScreenAndTheError) {
  EXPECT_EQ(device_.execute("gone Hello 0.5"), Device::Status::Failed);
  EXPECT_THAT(out_.str(), EndsWith("Label [greeting] \"Hello\"\nButton [later] \"Later\"\n"));
  EXPECT_EQ(err_.str(), "error: expected \"Hello\" off screen within 0.5 s\n");
}

TEST_F(DeviceTest, PrintsTheScreenOnlyWhenItChanged) {
  device_.execute("wait 1");
  device_.execute("tap later");
  // The first "wait 1" prints the opening screen and "wait 3" covers the change at two seconds;
  // the last "wait 1" changes nothing and so prints nothing, which leaves two separators.
  device_.execute("wait 3");
  device_.execute("wait 1");
  // The first screen, then the change two seconds after the tap.
  EXPECT_EQ(count(out_.str(), "--------"), 2u);
  EXPECT_THAT(out_.str(), HasSubstr("\"Hello\""));
  EXPECT_THAT(out_.str(), HasSubstr("\"Changed\""));
}

TEST_F(DeviceTest, QuietPrintsOnlyWhenAsked) {
  // A Device built with true as its third argument prints nothing until it is given "show".
  Device quiet(out_, err_, true);
  quiet.execute("tap later");
  quiet.execute("wait 3");
  EXPECT_EQ(out_.str(), "");
  quiet.execute("show");
  EXPECT_THAT(out_.str(), HasSubstr("\"Changed\""));
}

TEST_F(DeviceTest, ReportsWhatFailed) {
  EXPECT_EQ(device_.execute("dance"), Device::Status::Failed);
  EXPECT_EQ(device_.execute("tap nowhere"), Device::Status::Failed);
  // A comment line counts as Done, while quit returns its own Quit status rather than Done.
  EXPECT_EQ(device_.execute("# a comment"), Device::Status::Done);
  EXPECT_EQ(device_.execute("quit"), Device::Status::Quit);
  EXPECT_THAT(err_.str(), HasSubstr("error: unknown command \"dance\""));
  EXPECT_THAT(err_.str(), HasSubstr("error: nothing on screen is named or titled \"nowhere\""));
}

TEST_F(DeviceTest, PositionGoesToTheLocationHook) {
  std::vector<DevicePosition> heard;
  EXPECT_EQ(device_.position(), std::nullopt);
  device_.execute("position 31.23 121.47");
  // The hook is set only after the first position command, so it hears just the second one, while
  // position() reports the latest.
  device_.onPosition = [&heard](double lat, double lon) { heard.push_back({lat, lon}); };
  device_.execute("position 30.5 120.25");
  EXPECT_THAT(device_.position(), Optional(DevicePosition{30.5, 120.25}));
  EXPECT_THAT(heard, ::testing::ElementsAre(DevicePosition{30.5, 120.25}));
}

TEST_F(DeviceTest, ServerWaitsForTheAnswerAndReportsARefusal) {
  std::vector<command::Server> asked;
  // onServer gets the request and a done callback: an empty string means success, and any other
  // text becomes the error line.
  device_.onServer = [&asked](const command::Server& request,
                              std::function<void(std::string)> done) {
    asked.push_back(request);
    RunLoop::main().postAfter(1, [done = std::move(done), path = request.path] {
      done(path == "refused" ? "refused: HTTP status 404" : "");
    });
  };
  const Date start = now();
  EXPECT_EQ(device_.execute(R"(server standin/orders {"id": 7})"), Device::Status::Done);
  // done fires after one second, and the device then waits a further kSettleSeconds before
  // returning.
  EXPECT_THAT(now() - start, DoubleNear(1 + Device::kSettleSeconds, Device::kSliceSeconds));
  EXPECT_EQ(device_.execute("server refused"), Device::Status::Failed);
  // Any text after the path is parsed as a JSON body; "server refused" has no body.
  EXPECT_THAT(asked, ::testing::ElementsAre(command::Server{"standin/orders", {{"id", 7}}},
                                            command::Server{"refused"}));
  EXPECT_EQ(err_.str(), "error: refused: HTTP status 404\n");
}

TEST_F(DeviceTest, ServerGivesUpWhenNoAnswerComes) {
  // The handler never calls done, so the command fails after kServerTimeoutSeconds.
  device_.onServer = [](const command::Server&, std::function<void(std::string)>) {};
  const Date start = now();
  EXPECT_EQ(device_.execute("server silent"), Device::Status::Failed);
  EXPECT_THAT(now() - start, DoubleNear(Device::kServerTimeoutSeconds, Device::kSliceSeconds));
  EXPECT_EQ(err_.str(), "error: the server did not answer silent\n");
}

// At the terminal a ticking clock prints just the line that moved, every few seconds, and the
// device shows its prompt while it waits; any other change still prints the whole screen.
TEST_F(DeviceTest, AtTheTerminalAClockPrintsOnlyTheLineThatMoved) {
  auto clock = addLabel("30:00", "clock");
  int left = 1800;
  // tick counts down from 1800 s and posts itself again every second; the seconds are not
  // zero-padded, so 1795 shows as "29:55".
  std::function<void()> tick = [&] {
    --left;
    clock->setText(std::to_string(left / 60) + ":" + std::to_string(left % 60));
    RunLoop::main().postAfter(1, tick);
  };
  RunLoop::main().postAfter(1, tick);

  // Over the 11.5 s wait the clock is printed only at 5 and 10 s, each time as a single "~" line;
  // the greeting's change at 13.5 s prints the whole screen instead.
  runAtTerminal("wait 11.5\ntap later\nwait 2.5\nquit\n");
  const std::string printed = out_.str();
  EXPECT_THAT(printed, ::testing::StartsWith("--------\nLabel [greeting] \"Hello\"\n"));
  EXPECT_EQ(count(printed, "--------"), 2u) << "the first screen, then the greeting's change\n"
                                            << printed;
  EXPECT_EQ(count(printed, "~ Label [clock] "), 2u) << "after 5 and 10 s\n" << printed;
  EXPECT_THAT(printed, HasSubstr("~ Label [clock] \"29:55\"\n~ Label [clock] \"29:50\"\n"));
  // The prompt "> " comes right after the first screen, so the device shows it while it waits for
  // input.
  EXPECT_THAT(printed, HasSubstr("Label [clock] \"30:00\"\n> ")) << "the prompt follows the screen";
  EXPECT_THAT(printed, HasSubstr("\"Changed\""));
  EXPECT_THAT(printed, EndsWith("> "));
  EXPECT_EQ(err_.str(), "");
}

// What the person's own command changed shows at once, even when it only moved digits, as a
// figure typed into a field does: the clocks' pace is for time passing, not for his typing.
TEST_F(DeviceTest, AtTheTerminalATypedFigureShowsAtOnce) {
  add(TextField::create(), "phone");

  // The field holds "1380" after both commands, so type adds to the text already there, and the
  // change shows at once as a "~" line.
  runAtTerminal("type phone 138\ntype phone 0\nquit\n");
  EXPECT_THAT(out_.str(), HasSubstr("~ TextField [phone] \"1380\"")) << out_.str();
  EXPECT_EQ(err_.str(), "");
}

TEST_F(DeviceTest, AScriptRunsToQuitOrItsEnd) {
  // Comment and blank lines are skipped, and each command is echoed after "> ". quit ends the
  // script with 0 before "tap nowhere" is reached.
  std::istringstream script("# greets\ntap later\n\nexpect Changed\nquit\ntap nowhere\n");
  EXPECT_EQ(device_.runScript(script), 0);
  EXPECT_THAT(out_.str(), HasSubstr("> tap later\n"));
  EXPECT_THAT(out_.str(), Not(HasSubstr("> tap nowhere")));
  EXPECT_EQ(err_.str(), "");
}

TEST_F(DeviceTest, AScriptStopsAtTheFirstFailure) {
  std::istringstream script("expect Changed 1\ntap later\n");
  // The first failure returns 1 and names the line it stopped at, counting from 1.
  EXPECT_EQ(device_.runScript(script), 1);
  EXPECT_THAT(err_.str(), EndsWith("the script stopped at line 1\n"));
  EXPECT_THAT(out_.str(), Not(HasSubstr("> tap later")));
}

}  // namespace
}  // namespace platform::device
