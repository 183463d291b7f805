/*
 * Keeps a scroll view's content size matched to its text by re-measuring after every change of
 * text, font, inset or frame, and routes editing through the first-responder hooks to an optional
 * delegate. Typing and deleting both end in replace(), which asks the delegate, edits the text,
 * re-measures and then reports the change. Only one field, the weak delegate, is also handed to
 * ScrollView, so that object serves both roles.
 */
#include "platform/ui/TextView.h"

#include "platform/ui/TextMetrics.h"

namespace platform::ui {

std::shared_ptr<TextView> TextView::create(Rect frame) {
  // The constructor is protected, so std::make_shared cannot reach it; shared ownership is
  // required because replace() calls shared_from_this().
  return std::shared_ptr<TextView>(new TextView(frame));
}

TextView::TextView(Rect frame) : ScrollView(frame) {
  // Measured at once, so a new, empty view already reports the insets' height (8 + 8 by default)
  // plus whatever TextMetrics gives for empty text.
  updateContentSize();
}

void TextView::setText(std::string text) {
  text_ = std::move(text);
  updateContentSize();
}

void TextView::setFont(Font font) {
  font_ = std::move(font);
  updateContentSize();
}

void TextView::setTextContainerInset(const EdgeInsets& inset) {
  container_inset_ = inset;
  updateContentSize();
}

void TextView::setDelegate(std::weak_ptr<TextViewDelegate> delegate) {
  // The same weak pointer is kept typed as TextViewDelegate, so delegate() needs no cast to reach
  // the text callbacks.
  ScrollView::setDelegate(delegate);
  delegate_ = std::move(delegate);
}

void TextView::setFrame(const Rect& frame) {
  // The base frame is set first, so updateContentSize() reads the new width.
  ScrollView::setFrame(frame);
  updateContentSize();
}

void TextView::updateContentSize() {
  double width = frame().width();
  // For example, a 280-wide frame with 0 left and right insets gives 280 - 0 - 0 - 2 × 5 = 270 for
  // each line.
  double line_width =
      width - container_inset_.left - container_inset_.right - 2 * kLineFragmentPadding;
  double text_height = TextMetrics::measure(text_, font_, line_width).height;
  // The content is as wide as the frame; if TextMetrics reports 60 high, the default insets make
  // it 60 + 8 + 8 = 76.
  setContentSize({width, text_height + container_inset_.top + container_inset_.bottom});
}

// ---- Editing

bool TextView::shouldBecomeFirstResponder() {
  // A non-editable view never starts editing, and the delegate is not asked; with no delegate, an
  // editable view always may.
  if (!editable_) return false;
  auto listener = delegate();
  return !listener || listener->textViewShouldBeginEditing(*this);
}

bool TextView::shouldResignFirstResponder() {
  auto listener = delegate();
  return !listener || listener->textViewShouldEndEditing(*this);
}

void TextView::didBecomeFirstResponder() {
  if (auto listener = delegate()) listener->textViewDidBeginEditing(*this);
}

void TextView::didResignFirstResponder() {
  if (auto listener = delegate()) listener->textViewDidEndEditing(*this);
}

// ---- The synthetic keyboard

bool TextView::tap() {
  // Unlike View::tap(), no gesture recogniser is tried: the tap succeeds only by starting to edit.
  return acceptsTouches() && becomeFirstResponder();
}

bool TextView::typeText(std::string_view text) {
  // A view that is not editing is tapped first, so typing fails when it is unreachable or editing
  // is refused.
  if (!isFirstResponder() && !tap()) return false;
  // TextInput gets the live text, a test of whether the view is still editing, and replace() to
  // apply each character, so typed characters pass the same delegate check as deleteBackward().
  return TextInput::type(
      text, text_, [this] { return isFirstResponder(); },
      [this](TextRange range, const std::string& character) { return replace(range, character); });
}

bool TextView::deleteBackward() {
  // Unlike typeText(), this never taps to start editing; with empty text there is nothing to
  // remove.
  if (!isFirstResponder() || text_.empty()) return false;
  return replace(TextInput::lastCharacter(text_), "");
}

bool TextView::replace(TextRange range, const std::string& replacement) {
  // Holds the view alive while delegate callbacks run, even if one of them drops the last outside
  // owner.
  auto self = shared_from_this();
  auto listener = delegate();
  // A delegate veto leaves the text and content size untouched.
  if (listener && !listener->shouldChangeTextInRange(*this, range, replacement)) return false;
  TextInput::replace(text_, range, replacement);
  // Re-measured before textViewDidChange, so the delegate already sees the new content size.
  updateContentSize();
  if (listener) listener->textViewDidChange(*this);
  return true;
}

}  // namespace platform::ui
