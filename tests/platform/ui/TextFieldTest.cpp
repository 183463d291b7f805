/*
 * Tests how text fields take and give up focus, ask their delegate and send control events while
 * the user types, deletes, presses return or clears. RecordingDelegate logs each delegate call
 * under the field's name and refuses the entries a test puts in refused; each field made by the
 * fixture also logs its four editing control events into the same list, so one log shows how
 * delegate calls and events interleave. The fixture places fields a and b in a container inside a
 * window.
 */
#include "platform/ui/TextField.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/ui/Responder.h"
#include "tests/platform/ui/UiTestSupport.h"

namespace platform::ui {
namespace {

using test::TestWindow;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Logs every question and notice under the field's name and refuses what it is told to refuse:
// "<field> shouldBegin", "<field> shouldEnd", "return", "clear", or a typed character.
class RecordingDelegate final : public TextFieldDelegate {
 public:
  // Begin and end refusals are keyed by field name, as "a shouldEnd", while change, return and
  // clear are keyed by the bare text.
  bool textFieldShouldBeginEditing(TextField& f) override { return ask(f, "shouldBegin"); }
  void textFieldDidBeginEditing(TextField& f) override { note(f, "didBegin"); }
  bool textFieldShouldEndEditing(TextField& f) override { return ask(f, "shouldEnd"); }
  void textFieldDidEndEditing(TextField& f) override { note(f, "didEnd"); }
  bool shouldChangeCharactersInRange(TextField& f, TextRange range,
                                     const std::string& text) override {
    note(f, "change " + std::to_string(range.location) + "+" + std::to_string(range.length) + " '" +
                text + "'");
    // A typed character is refused when the exact inserted text is in refused, so "x" blocks
    // typing x.
    return !refused.contains(text);
  }
  bool textFieldShouldReturn(TextField& f) override {
    note(f, "return");
    return !refused.contains("return");
  }
  bool textFieldShouldClear(TextField& f) override {
    note(f, "clear");
    return !refused.contains("clear");
  }

  std::vector<std::string> log;
  std::set<std::string> refused;

 private:
  void note(TextField& f, const std::string& what) { log.push_back(f.name() + " " + what); }
  bool ask(TextField& f, const std::string& what) {
    note(f, what);
    return !refused.contains(f.name() + " " + what);
  }
};

class TextFieldTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window_->addSubview(container_);
    for (const auto& field : {a_, b_}) container_->addSubview(field);
  }

  std::shared_ptr<TextField> field(const std::string& name) {
    auto made = TextField::create({0, 0, 200, 30});
    made->setName(name);
    made->setDelegate(delegate_);
    // Each event gets a target named by its text, and every target writes into the delegate's log.
    for (auto [event, text] : {std::pair{ControlEvents::EditingDidBegin, "EditingDidBegin"},
                               std::pair{ControlEvents::EditingDidEnd, "EditingDidEnd"},
                               std::pair{ControlEvents::EditingChanged, "EditingChanged"},
                               std::pair{ControlEvents::EditingDidEndOnExit, "DidEndOnExit"}}) {
      std::string entry = name + " " + text;
      made->addTarget(
          this, text, [this, entry](Control&) { delegate_->log.push_back(entry); }, event);
    }
    return made;
  }

  std::vector<std::string>& log() { return delegate_->log; }

  // delegate_ is declared before a_ and b_ so it already exists when field() gives it to them;
  // members are built in declaration order.
  std::shared_ptr<RecordingDelegate> delegate_ = std::make_shared<RecordingDelegate>();
  std::shared_ptr<TestWindow> window_ = TestWindow::create();
  std::shared_ptr<View> container_ = View::create({0, 0, 320, 200});
  std::shared_ptr<TextField> a_ = field("a");
  std::shared_ptr<TextField> b_ = field("b");
};

TEST_F(TextFieldTest, FocusMovesInThePlatformsOrder) {
  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();

  EXPECT_TRUE(b_->tap());
  // The new field is asked to begin first, then the old one is asked to end, ends, and only then
  // does the new one begin.
  EXPECT_THAT(log(), ElementsAre("b shouldBegin", "a shouldEnd", "a didEnd", "a EditingDidEnd",
                                 "b didBegin", "b EditingDidBegin"));
  EXPECT_EQ(Responder::firstResponder(*window_), b_);
  EXPECT_FALSE(a_->isEditing());

  log().clear();
  EXPECT_TRUE(b_->resignFirstResponder());
  EXPECT_THAT(log(), ElementsAre("b shouldEnd", "b didEnd", "b EditingDidEnd"));
  EXPECT_EQ(Responder::firstResponder(*window_), nullptr);
}

TEST_F(TextFieldTest, ARefusalOnEitherSideKeepsTheFocus) {
  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();

  delegate_->refused = {"b shouldBegin"};
  EXPECT_FALSE(b_->becomeFirstResponder());
  // Once b is refused, a is never asked to end.
  EXPECT_THAT(log(), ElementsAre("b shouldBegin"));

  log().clear();
  delegate_->refused = {"a shouldEnd"};
  EXPECT_FALSE(b_->becomeFirstResponder());
  EXPECT_THAT(log(), ElementsAre("b shouldBegin", "a shouldEnd"));
  // When a refuses to end, b never begins and a keeps editing.
  EXPECT_TRUE(a_->isEditing());
}

TEST_F(TextFieldTest, EachWindowHasItsOwnFirstResponder) {
  auto other_window = TestWindow::create();
  auto c = field("c");
  other_window->addSubview(c);
  ASSERT_TRUE(a_->becomeFirstResponder());
  ASSERT_TRUE(c->becomeFirstResponder());
  // c taking focus in another window does not end a, because each window keeps its own first
  // responder.
  EXPECT_TRUE(a_->isEditing());
  EXPECT_EQ(Responder::firstResponder(*other_window), c);
}

TEST_F(TextFieldTest, TypingAsksForEachCharacterAndSkipsRefusedOnes) {
  delegate_->refused = {"x"};
  EXPECT_FALSE(a_->typeText("1x2"));
  EXPECT_EQ(a_->text(), "12");
  // The field begins editing first; the refused 'x' is not inserted, so '2' is still asked at
  // location 1, and EditingChanged follows each accepted character only.
  EXPECT_THAT(log(), ElementsAre("a shouldBegin", "a didBegin", "a EditingDidBegin",
                                 "a change 0+0 '1'", "a EditingChanged", "a change 1+0 'x'",
                                 "a change 1+0 '2'", "a EditingChanged"));
}

TEST_F(TextFieldTest, DeleteBackwardRemovesOneWholeCharacter) {
  a_->setText("接单");
  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();
  EXPECT_TRUE(a_->deleteBackward());
  EXPECT_EQ(a_->text(), "接");
  // Each of the two characters is 3 bytes in UTF-8, so the range 3+3 is the last character in byte
  // units.
  EXPECT_THAT(log(), ElementsAre("a change 3+3 ''", "a EditingChanged"));
}

TEST_F(TextFieldTest, ADisabledFieldTakesNeitherFocusNorTyping) {
  a_->setEnabled(false);
  EXPECT_FALSE(a_->tap());
  EXPECT_FALSE(a_->typeText("1"));
  EXPECT_EQ(a_->text(), "");
  EXPECT_THAT(log(), IsEmpty());
}

TEST_F(TextFieldTest, ReturnEndsEditingOnlyWhenAnActionListensForIt) {
  ASSERT_TRUE(a_->becomeFirstResponder());
  delegate_->refused = {"return"};
  EXPECT_FALSE(a_->pressReturn());

  delegate_->refused.clear();
  EXPECT_TRUE(b_->becomeFirstResponder());
  // Passing null and an empty action removes b's listener for DidEndOnExit.
  b_->removeTarget(nullptr, "", ControlEvents::EditingDidEndOnExit);
  log().clear();
  EXPECT_TRUE(b_->pressReturn());
  EXPECT_THAT(log(), ElementsAre("b return"));
  // With nothing listening for DidEndOnExit, return is accepted but editing goes on.
  EXPECT_TRUE(b_->isEditing());

  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();
  EXPECT_TRUE(a_->pressReturn());
  // With a listener, DidEndOnExit fires and then the usual end sequence runs, asking shouldEnd.
  EXPECT_THAT(log(), ElementsAre("a return", "a DidEndOnExit", "a shouldEnd", "a didEnd",
                                 "a EditingDidEnd"));
}

TEST_F(TextFieldTest, RemovingTheFieldEndsEditingWithoutAsking) {
  ASSERT_TRUE(a_->becomeFirstResponder());
  delegate_->refused = {"a shouldEnd"};
  log().clear();
  container_->removeFromSuperview();
  // Removal ends editing although shouldEnd would refuse, because it is never asked.
  EXPECT_THAT(log(), ElementsAre("a didEnd", "a EditingDidEnd"));
  EXPECT_FALSE(a_->isEditing());
}

TEST_F(TextFieldTest, EndEditingAsksUnlessForced) {
  ASSERT_TRUE(a_->becomeFirstResponder());
  delegate_->refused = {"a shouldEnd"};
  // endEditing on a view that does not contain the editing field reports true.
  EXPECT_TRUE(b_->endEditing(false));  // a is not inside b
  EXPECT_FALSE(window_->endEditing(false));
  EXPECT_TRUE(a_->isEditing());
  log().clear();
  // Forcing skips shouldEnd and ends editing anyway.
  EXPECT_TRUE(window_->endEditing(true));
  EXPECT_THAT(log(), ElementsAre("a didEnd", "a EditingDidEnd"));
}

TEST_F(TextFieldTest, JoiningTwoTreesLeavesOneFirstResponder) {
  auto loose = field("c");
  ASSERT_TRUE(loose->becomeFirstResponder());  // focused in its own tree
  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();
  container_->addSubview(loose);
  // The field that joins the window's tree gives up its focus, and a stays first responder.
  EXPECT_THAT(log(), ElementsAre("c didEnd", "c EditingDidEnd"));
  EXPECT_EQ(Responder::firstResponder(*window_), a_);
}

TEST_F(TextFieldTest, TheClearButtonWorksOnlyWhereItShows) {
  a_->setClearButtonMode(TextFieldViewMode::WhileEditing);
  a_->setText("abc");
  // In WhileEditing mode the button does nothing until the field is editing.
  EXPECT_FALSE(a_->tapClearButton());

  ASSERT_TRUE(a_->becomeFirstResponder());
  log().clear();
  EXPECT_TRUE(a_->tapClearButton());
  EXPECT_EQ(a_->text(), "");
  EXPECT_THAT(log(), ElementsAre("a clear", "a EditingChanged"));
  EXPECT_FALSE(a_->tapClearButton());  // nothing left to clear
}

TEST_F(TextFieldTest, SideViewsShowAsTheirModesSay) {
  auto icon = View::create({0, 0, 20, 10});
  a_->setLeftView(icon);
  a_->setLeftViewMode(TextFieldViewMode::UnlessEditing);
  a_->layoutIfNeeded();
  // The 10-point icon is centred in the 30-point field: (30 - 10) / 2 = 10.
  EXPECT_EQ(icon->frame(), (Rect{0, 10, 20, 10}));
  EXPECT_FALSE(icon->isHidden());
  ASSERT_TRUE(a_->becomeFirstResponder());
  EXPECT_TRUE(icon->isHidden());
}

}  // namespace
}  // namespace platform::ui
