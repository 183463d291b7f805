/*
 * Models a modal alert. Buttons are title-and-closure entries, and text fields are rebuilt from
 * the style. Shown alerts are held as shared pointers in a function-local static stack. show()
 * pushes the alert between the delegate's will and did calls. tapButton and
 * dismissWithClickedButtonIndex both go through takeOffScreen, which removes the alert from the
 * stack and keeps it alive, before dismiss tells the delegate. show and takeOffScreen call
 * shared_from_this, so an alert must be owned by a shared_ptr, as create makes it.
 */
#include "platform/ui/AlertView.h"

#include <algorithm>

#include "platform/ui/TextField.h"

namespace platform::ui {

namespace {

// Text fields are laid out from this constant frame's bottom edge, not from the view's current
// frame.
constexpr Rect kAlertFrame{0, 0, 270, 140};
constexpr double kFieldInset = 16;
constexpr double kFieldHeight = 24;
constexpr double kFieldSpacing = 4;

// The shown alerts, oldest first. They live here until dismissed, as on the platform.
std::vector<std::shared_ptr<AlertView>>& visibleStack() {
  // Shared pointers: an alert on the stack stays alive after every other owner lets go, until it
  // is taken off.
  static std::vector<std::shared_ptr<AlertView>> alerts;
  return alerts;
}

}  // namespace

std::shared_ptr<AlertView> AlertView::create(std::string title, std::string message,
                                             std::weak_ptr<AlertViewDelegate> delegate,
                                             std::optional<std::string> cancelButtonTitle,
                                             std::vector<std::string> otherButtonTitles) {
  std::shared_ptr<AlertView> alert(
      new AlertView(std::move(title), std::move(message), std::move(delegate)));
  if (cancelButtonTitle) {
    // Added before any other title, so the cancel button is index 0.
    alert->addButtonWithTitle(std::move(*cancelButtonTitle));
    alert->has_cancel_button_ = true;
  }
  for (auto& other : otherButtonTitles) alert->addButtonWithTitle(std::move(other));
  return alert;
}

AlertView::AlertView(std::string title, std::string message,
                     std::weak_ptr<AlertViewDelegate> delegate)
    : View(kAlertFrame),
      title_(std::move(title)),
      message_(std::move(message)),
      delegate_(std::move(delegate)) {}

std::vector<std::shared_ptr<AlertView>> AlertView::visibleAlerts() {
  // Returns a copy, so tapping or dismissing alerts while walking the result leaves it intact.
  return visibleStack();
}

// ---- Buttons

int AlertView::addButtonWithTitle(std::string title, Action action) {
  buttons_.push_back({std::move(title), std::move(action)});
  // The new button is last, so its index is the count minus one.
  return numberOfButtons() - 1;
}

void AlertView::setButtonAction(int buttonIndex, Action action) {
  if (hasButton(buttonIndex))
    buttons_[static_cast<std::size_t>(buttonIndex)].action = std::move(action);
}

std::string AlertView::buttonTitleAtIndex(int buttonIndex) const {
  return hasButton(buttonIndex) ? buttons_[static_cast<std::size_t>(buttonIndex)].title
                                : std::string();
}

int AlertView::indexOfButtonWithTitle(std::string_view title) const {
  // Matches the first button whose title is equal. A later button with the same title is never
  // found by title.
  const auto found = std::ranges::find(buttons_, title, &ButtonEntry::title);
  return found == buttons_.end() ? -1 : static_cast<int>(found - buttons_.begin());
}

int AlertView::firstOtherButtonIndex() const {
  // For example, cancel plus "OK" gives 1, and cancel alone gives -1 because there is no button 1.
  // Without a cancel button, "OK" alone gives 0.
  const int first = has_cancel_button_ ? 1 : 0;
  return hasButton(first) ? first : -1;
}

// ---- Text input

void AlertView::setAlertViewStyle(AlertViewStyle style) {
  style_ = style;
  // Old fields leave the view first, so setting any style, even the current one, starts from new,
  // empty fields.
  for (const auto& field : text_fields_) field->removeFromSuperview();
  text_fields_.clear();
  switch (style) {
    case AlertViewStyle::Default:
      break;
    case AlertViewStyle::PlainTextInput:
      addTextField(false, "");
      break;
    case AlertViewStyle::SecureTextInput:
      addTextField(true, "");
      break;
    case AlertViewStyle::LoginAndPasswordInput:
      addTextField(false, "Login");
      addTextField(true, "Password");
      break;
  }
}

std::shared_ptr<TextField> AlertView::addTextField(bool secure, std::string placeholder) {
  // Each field sits 28 points above the previous one. In the 140-high frame, the first field is at
  // y 112 and the second at y 84, both 238 wide.
  const double y = kAlertFrame.height() -
                   static_cast<double>(text_fields_.size() + 1) * (kFieldHeight + kFieldSpacing);
  auto field =
      TextField::create({kFieldInset, y, kAlertFrame.width() - 2 * kFieldInset, kFieldHeight});
  field->setSecureTextEntry(secure);
  field->setPlaceholder(std::move(placeholder));
  field->setBorderStyle(TextBorderStyle::Line);
  addSubview(field);
  text_fields_.push_back(field);
  return field;
}

std::shared_ptr<TextField> AlertView::textFieldAtIndex(std::size_t index) const {
  return index < text_fields_.size() ? text_fields_[index] : nullptr;
}

// ---- Presentation

void AlertView::show() {
  // Keeps a visible alert from being pushed twice or announced again.
  if (visible_) return;
  const auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  const auto listener = delegate();
  // The delegate is locked once, so the same delegate hears both the will and the did call even if
  // it is replaced in between.
  if (listener) listener->willPresentAlertView(*this);
  visibleStack().push_back(self);
  visible_ = true;
  // Focus goes to the first field added, which is the login field in LoginAndPasswordInput.
  if (!text_fields_.empty()) text_fields_.front()->becomeFirstResponder();
  if (listener) listener->didPresentAlertView(*this);
}

bool AlertView::tapButton(int buttonIndex) {
  // Fails before any callback, so an alert already taken off by an earlier tap ignores a second
  // tap.
  if (!visible_ || !hasButton(buttonIndex)) return false;
  // From here isVisible() is false and the alert is off the stack, so an alert shown from a
  // callback goes in front of the remaining ones.
  const auto self = takeOffScreen();
  if (const auto listener = delegate()) listener->clickedButtonAtIndex(*this, buttonIndex);
  // Copies: a closure may replace itself while it runs.
  if (const Action action = buttons_[static_cast<std::size_t>(buttonIndex)].action) action();
  // Copied like the action, so reassigning onButtonClicked from inside it does not destroy the
  // running closure.
  if (const auto clicked = onButtonClicked) clicked(buttonIndex);
  // The delegate's dismissal calls come last, after every closure.
  dismiss(buttonIndex);
  return true;
}

bool AlertView::tapButton(std::string_view title) {
  return tapButton(indexOfButtonWithTitle(title));
}

void AlertView::dismissWithClickedButtonIndex(int buttonIndex, bool /*animated*/) {
  if (!visible_) return;
  // Keeps the alert alive through the delegate calls. Here buttonIndex is passed on without a
  // range check.
  const auto self = takeOffScreen();
  dismiss(buttonIndex);
}

std::shared_ptr<AlertView> AlertView::takeOffScreen() {
  auto self = std::static_pointer_cast<AlertView>(shared_from_this());
  // Removes every stack entry that points to this alert.
  std::erase(visibleStack(), self);
  visible_ = false;
  endEditing(true);
  return self;
}

void AlertView::dismiss(int buttonIndex) {
  const auto listener = delegate();
  // Without a delegate, the only effect of a dismissal is the stack change.
  if (!listener) return;
  listener->willDismissWithButtonIndex(*this, buttonIndex);
  listener->didDismissWithButtonIndex(*this, buttonIndex);
}

}  // namespace platform::ui
