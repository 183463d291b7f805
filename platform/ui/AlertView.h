// AlertView: a modal question with a title, a message, buttons and, in the input styles, text
// fields. show() puts it on the process-wide stack of visible alerts, where tests and the device
// find it; a tap on a button takes it off the stack, then tells the delegate and the closures.
//
//   auto alert = AlertView::create("", "登陆失效，请重新登陆", screen, std::nullopt, {"OK"});
//   alert->setTag(4003);
//   alert->show();
//   AlertView::visibleAlerts().back()->tapButton("OK");   // screen->clickedButtonAtIndex(*alert,
//   0)
//
// Buttons are numbered as the platform numbers them: the cancel button, when there is one, is 0;
// the other buttons follow in the order they were given or added. A shown alert is kept alive by
// the stack until it is dismissed. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/View.h"

namespace platform::ui {

class AlertView;
class TextField;

// What an alert tells its delegate; every method does nothing unless overridden.
class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView&, int /*buttonIndex*/) {}
  virtual void willPresentAlertView(AlertView&) {}
  virtual void didPresentAlertView(AlertView&) {}
  virtual void willDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
  virtual void didDismissWithButtonIndex(AlertView&, int /*buttonIndex*/) {}
};

enum class AlertViewStyle { Default, SecureTextInput, PlainTextInput, LoginAndPasswordInput };

class AlertView final : public View {
 public:
  using Action = std::function<void()>;

  // No cancel title (std::nullopt) means no cancel button.
  static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate = {},
                                           std::optional<std::string> cancelButtonTitle = {},
                                           std::vector<std::string> otherButtonTitles = {});

  // The alerts on screen, oldest first: the last one is in front and answers the taps.
  static std::vector<std::shared_ptr<AlertView>> visibleAlerts();

  const std::string& title() const { return title_; }
  void setTitle(std::string title) { title_ = std::move(title); }
  const std::string& message() const { return message_; }
  void setMessage(std::string message) { message_ = std::move(message); }
  std::shared_ptr<AlertViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // ---- Buttons
  // Appends a button; its action runs when it is tapped. Returns its index.
  int addButtonWithTitle(std::string title, Action action = {});
  // The closure a tapped button runs after the delegate heard of it; ignored out of range.
  void setButtonAction(int buttonIndex, Action action);
  int numberOfButtons() const { return static_cast<int>(buttons_.size()); }
  // Empty out of range.
  std::string buttonTitleAtIndex(int buttonIndex) const;
  // -1 when there is no such button.
  int indexOfButtonWithTitle(std::string_view title) const;
  int cancelButtonIndex() const { return has_cancel_button_ ? 0 : -1; }
  int firstOtherButtonIndex() const;
  // Runs after the button's own action with the tapped index (0 the cancel button, 1 the first
  // other button when there is a cancel button).
  std::function<void(int buttonIndex)> onButtonClicked;

  // ---- Text input
  AlertViewStyle alertViewStyle() const { return style_; }
  // Replaces the text fields with those of the style: one plain field, one secure field, or a
  // login field and a secure password field.
  void setAlertViewStyle(AlertViewStyle style);
  // Null when the style has no such field.
  std::shared_ptr<TextField> textFieldAtIndex(std::size_t index) const;

  // ---- Presentation
  // Puts the alert in front of the visible ones and focuses its first text field; a visible
  // alert stays where it is.
  void show();
  bool isVisible() const { return visible_; }
  // What a finger on a button does: the alert leaves the stack, then the delegate's
  // clickedButtonAtIndex, the button's action, onButtonClicked, willDismissWithButtonIndex and
  // didDismissWithButtonIndex follow. False when the alert is not visible or has no such button.
  bool tapButton(int buttonIndex);
  bool tapButton(std::string_view title);
  // Dismissal from code: as a tap, without clickedButtonAtIndex and the closures. Nothing when
  // the alert is not visible.
  void dismissWithClickedButtonIndex(int buttonIndex, bool animated);

 private:
  struct ButtonEntry {
    std::string title;
    Action action;
  };

  AlertView(std::string title, std::string message, std::weak_ptr<AlertViewDelegate> delegate);
  bool hasButton(int buttonIndex) const {
    return buttonIndex >= 0 && buttonIndex < numberOfButtons();
  }
  // Takes the alert off the stack. Returns the alert, kept alive for the callbacks that follow,
  // since the stack may have held the last other reference.
  std::shared_ptr<AlertView> takeOffScreen();
  // Tells the delegate that the alert went.
  void dismiss(int buttonIndex);
  std::shared_ptr<TextField> addTextField(bool secure, std::string placeholder);

  std::string title_;
  std::string message_;
  std::weak_ptr<AlertViewDelegate> delegate_;
  std::vector<ButtonEntry> buttons_;
  bool has_cancel_button_ = false;
  AlertViewStyle style_ = AlertViewStyle::Default;
  std::vector<std::shared_ptr<TextField>> text_fields_;
  bool visible_ = false;
};

}  // namespace platform::ui
