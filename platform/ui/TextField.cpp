/*
 * Implements the text field's focus rules, side-view visibility and synthetic keyboard. The
 * responder hooks ask the weakly held delegate, then refresh the side views and send the editing
 * control events. Typing and deleting go through replace, which asks the delegate before each
 * change and sends EditingChanged after it. Side-view visibility is recomputed by modeShows
 * whenever a side view, a view mode or the editing state changes.
 */
#include "platform/ui/TextField.h"

namespace platform::ui {

std::shared_ptr<TextField> TextField::create(Rect frame) {
  return std::shared_ptr<TextField>(new TextField(frame));
}

TextField::TextField(Rect frame) : Control(frame) {}

bool TextField::isClearButtonShown() const {
  return !text_.empty() && modeShows(clear_button_mode_);
}

bool TextField::modeShows(TextFieldViewMode mode) const {
  switch (mode) {
    case TextFieldViewMode::Never:
      return false;
    case TextFieldViewMode::WhileEditing:
      return isEditing();
    case TextFieldViewMode::UnlessEditing:
      return !isEditing();
    case TextFieldViewMode::Always:
      return true;
  }
  // Reached only when the mode holds a value outside the four enumerators.
  return false;
}

// ---- Side views

void TextField::setLeftView(std::shared_ptr<View> view) {
  replaceSideView(left_view_, std::move(view));
}

void TextField::setRightView(std::shared_ptr<View> view) {
  replaceSideView(right_view_, std::move(view));
}

void TextField::setLeftViewMode(TextFieldViewMode mode) {
  left_view_mode_ = mode;
  showSideViews();
}

void TextField::setRightViewMode(TextFieldViewMode mode) {
  right_view_mode_ = mode;
  showSideViews();
}

void TextField::replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view) {
  // The old view is detached first so that it does not stay behind as a subview.
  if (slot) slot->removeFromSuperview();
  slot = std::move(view);
  if (slot) addSubview(slot);
  showSideViews();
}

void TextField::showSideViews() {
  if (left_view_) left_view_->setHidden(!modeShows(left_view_mode_));
  if (right_view_) right_view_->setHidden(!modeShows(right_view_mode_));
}

void TextField::layoutSubviews() {
  double height = frame().height();
  if (left_view_) {
    Size size = left_view_->frame().size;
    // Centred vertically: in a field 44 high, a view 20 high gets y = (44 - 20) * 0.5 = 12.
    left_view_->setFrame({0, (height - size.height) * 0.5, size.width, size.height});
  }
  if (right_view_) {
    Size size = right_view_->frame().size;
    right_view_->setFrame(
        {frame().width() - size.width, (height - size.height) * 0.5, size.width, size.height});
  }
}

// ---- Editing

bool TextField::shouldBecomeFirstResponder() {
  if (!isEnabled()) return false;
  auto listener = delegate();
  // Without a delegate, focus is always allowed.
  return !listener || listener->textFieldShouldBeginEditing(*this);
}

bool TextField::shouldResignFirstResponder() {
  auto listener = delegate();
  return !listener || listener->textFieldShouldEndEditing(*this);
}

void TextField::didBecomeFirstResponder() {
  // Visibility is refreshed before anyone is told, so WhileEditing side views already show when
  // the delegate and targets run.
  showSideViews();
  if (auto listener = delegate()) listener->textFieldDidBeginEditing(*this);
  sendActionsForControlEvents(ControlEvents::EditingDidBegin);
}

void TextField::didResignFirstResponder() {
  showSideViews();
  if (auto listener = delegate()) listener->textFieldDidEndEditing(*this);
  sendActionsForControlEvents(ControlEvents::EditingDidEnd);
}

// ---- The synthetic keyboard

bool TextField::tap() {
  return canBeTapped() && becomeFirstResponder();
}

bool TextField::typeText(std::string_view text) {
  // An unfocused field is tapped first; if that fails, nothing is typed.
  if (!isFirstResponder() && !tap()) return false;
  // The focused check lets typing stop partway if a delegate or action resigns the field during a
  // keystroke.
  return TextInput::type(
      text, text_, [this] { return isFirstResponder(); },
      [this](TextRange range, const std::string& character) { return replace(range, character); });
}

bool TextField::deleteBackward() {
  if (!isFirstResponder() || text_.empty()) return false;
  // Removes the last whole character: for "接单", the range is {3, 3} and "接" remains.
  return replace(TextInput::lastCharacter(text_), "");
}

bool TextField::pressReturn() {
  if (!isFirstResponder()) return false;
  // Holding self keeps the field alive while the delegate and actions run, even if they drop its
  // last other owner.
  auto self = shared_from_this();
  auto listener = delegate();
  if (listener && !listener->textFieldShouldReturn(*this)) return false;
  sendActionsForControlEvents(ControlEvents::EditingDidEndOnExit);
  // The field resigns only when some action from any target listens to EditingDidEndOnExit.
  if (!actionsForTarget(nullptr, ControlEvents::EditingDidEndOnExit).empty()) {
    resignFirstResponder();
  }
  return true;
}

bool TextField::tapClearButton() {
  if (!isClearButtonShown()) return false;
  auto listener = delegate();
  if (listener && !listener->textFieldShouldClear(*this)) return false;
  // Clearing skips shouldChangeCharactersInRange; textFieldShouldClear is the only check.
  text_.clear();
  sendActionsForControlEvents(ControlEvents::EditingChanged);
  return true;
}

bool TextField::replace(TextRange range, const std::string& replacement) {
  auto self = shared_from_this();
  auto listener = delegate();
  if (listener && !listener->shouldChangeCharactersInRange(*this, range, replacement)) {
    return false;
  }
  // The range is cut to the current text, since the delegate may have changed it meanwhile.
  TextInput::replace(text_, range, replacement);
  sendActionsForControlEvents(ControlEvents::EditingChanged);
  return true;
}

}  // namespace platform::ui
