/*
 * Drives a TextView through its test entry points, typeText and tap, and checks what its delegate
 * is told and in what order. It also checks how contentSize tracks the wrapped text. The fixture
 * attaches a recording delegate before each test; that delegate logs every callback as a string
 * and can refuse editing.
 */
#include "platform/ui/TextView.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextMetrics.h"

namespace platform::ui {
namespace {

using ::testing::ElementsAre;

// allow_editing is the answer given to textViewShouldBeginEditing. Each didChange entry carries
// the view's text at the moment of the call, so the log shows the text growing one character at a
// time.
class RecordingTextViewDelegate final : public TextViewDelegate {
 public:
  bool textViewShouldBeginEditing(TextView&) override {
    log.push_back("shouldBegin");
    return allow_editing;
  }
  void textViewDidBeginEditing(TextView&) override { log.push_back("didBegin"); }
  void textViewDidChange(TextView& view) override { log.push_back("didChange " + view.text()); }
  void scrollViewDidScroll(ScrollView&) override { log.push_back("didScroll"); }

  bool allow_editing = true;
  std::vector<std::string> log;
};

class TextViewTest : public ::testing::Test {
 protected:
  void SetUp() override { view_->setDelegate(delegate_); }

  std::shared_ptr<TextView> view_ = TextView::create({0, 0, 100, 300});
  std::shared_ptr<RecordingTextViewDelegate> delegate_ =
      std::make_shared<RecordingTextViewDelegate>();
};

TEST_F(TextViewTest, TypingTellsTheDelegateAfterEachCharacter) {
  EXPECT_TRUE(view_->typeText("接单"));
  EXPECT_THAT(delegate_->log,
              ElementsAre("shouldBegin", "didBegin", "didChange 接", "didChange 接单"));
}

// A read-only view rejects the tap before asking the delegate, so the log stays empty. An editable
// view asks once and, when refused, neither begins editing nor becomes first responder.
TEST_F(TextViewTest, NoFocusWhenReadOnlyOrRefused) {
  view_->setEditable(false);
  EXPECT_FALSE(view_->tap());
  EXPECT_TRUE(delegate_->log.empty());

  view_->setEditable(true);
  delegate_->allow_editing = false;
  EXPECT_FALSE(view_->tap());
  EXPECT_FALSE(view_->isFirstResponder());
  EXPECT_THAT(delegate_->log, ElementsAre("shouldBegin"));
}

TEST_F(TextViewTest, ContentSizeFollowsTheWrappedText) {
  Font font = Font::systemFont(10);
  view_->setFont(font);
  int changes = 0;
  view_->onContentSizeChange = [&changes] { ++changes; };
  double line = TextMetrics::lineHeight(font);
  EXPECT_EQ(view_->contentSize(), (Size{100, line + 16}));  // an empty text is one line high

  // 90 points a line: the text container insets and the line padding take 10.
  std::string words = "abcd abcd abcd abcd abcd abcd";
  view_->setText(words);
  // The expected line count comes from TextMetrics at the 90-point line width, so the test follows
  // whatever wrapping measure does. The 16 points added on top stay the same whatever the text.
  double lines = TextMetrics::measure(words, font, 90).height / line;
  EXPECT_GT(lines, 1);
  EXPECT_EQ(view_->contentSize(), (Size{100, lines * line + 16}));
  EXPECT_EQ(changes, 1);
  // Only a real change fires onContentSizeChange; setting the same text again leaves the count at
  // 1.
  view_->setText(words);
  EXPECT_EQ(changes, 1);
  view_->setContentOffset({0, 10});
  EXPECT_THAT(delegate_->log, ElementsAre("didScroll"));  // also the scroll view's delegate
}

}  // namespace
}  // namespace platform::ui
