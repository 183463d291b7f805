// TextField: a one-line editable text. It edits while it is the first responder; the delegate
// is asked and told in the platform's order:
//
//   becomeFirstResponder (or tap):  textFieldShouldBeginEditing, then the previous first
//       responder resigns (textFieldShouldEndEditing, textFieldDidEndEditing), then
//       textFieldDidBeginEditing and EditingDidBegin
//   resignFirstResponder:  textFieldShouldEndEditing, textFieldDidEndEditing, EditingDidEnd
//
// A synthetic keyboard types into it one character at a time, each asked of
// shouldChangeCharactersInRange and followed by EditingChanged. Setting the text from code sends
// nothing.
//
//   phone->setDelegate(screen);                  // weak
//   phone->typeText("13800138000");              // focuses the field first, as a finger would
//   phone->pressReturn();                        // textFieldShouldReturn
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/AttributedText.h"
#include "platform/ui/Control.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {

class TextField;

class TextFieldDelegate {
 public:
  virtual ~TextFieldDelegate() = default;
  virtual bool textFieldShouldBeginEditing(TextField&) { return true; }
  virtual void textFieldDidBeginEditing(TextField&) {}
  virtual bool textFieldShouldEndEditing(TextField&) { return true; }
  virtual void textFieldDidEndEditing(TextField&) {}
  virtual bool shouldChangeCharactersInRange(TextField&, TextRange, const std::string&) {
    return true;
  }
  virtual bool textFieldShouldReturn(TextField&) { return true; }
  virtual bool textFieldShouldClear(TextField&) { return true; }
};

enum class TextBorderStyle { None, Line, Bezel, RoundedRect };
// When the clear button and the side views show.
enum class TextFieldViewMode { Never, WhileEditing, UnlessEditing, Always };

class TextField : public Control {
 public:
  static std::shared_ptr<TextField> create(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  std::string placeholder() const { return placeholder_.string(); }
  void setPlaceholder(std::string text) { placeholder_ = AttributedText::plain(std::move(text)); }
  const AttributedText& attributedPlaceholder() const { return placeholder_; }
  void setAttributedPlaceholder(AttributedText text) { placeholder_ = std::move(text); }
  const Font& font() const { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  const Color& textColor() const { return text_color_; }
  void setTextColor(const Color& color) { text_color_ = color; }
  TextAlignment textAlignment() const { return text_alignment_; }
  void setTextAlignment(TextAlignment alignment) { text_alignment_ = alignment; }
  TextBorderStyle borderStyle() const { return border_style_; }
  void setBorderStyle(TextBorderStyle style) { border_style_ = style; }
  bool isSecureTextEntry() const { return secure_; }
  void setSecureTextEntry(bool secure) { secure_ = secure; }
  KeyboardType keyboardType() const { return keyboard_type_; }
  void setKeyboardType(KeyboardType type) { keyboard_type_ = type; }
  ReturnKeyType returnKeyType() const { return return_key_type_; }
  void setReturnKeyType(ReturnKeyType type) { return_key_type_ = type; }
  TextFieldViewMode clearButtonMode() const { return clear_button_mode_; }
  void setClearButtonMode(TextFieldViewMode mode) { clear_button_mode_ = mode; }
  // The clear button shows over a non-empty text when its mode allows.
  bool isClearButtonShown() const;

  // Side views are subviews at the left and right edges, shown as their modes say.
  const std::shared_ptr<View>& leftView() const { return left_view_; }
  void setLeftView(std::shared_ptr<View> view);
  TextFieldViewMode leftViewMode() const { return left_view_mode_; }
  void setLeftViewMode(TextFieldViewMode mode);
  const std::shared_ptr<View>& rightView() const { return right_view_; }
  void setRightView(std::shared_ptr<View> view);
  TextFieldViewMode rightViewMode() const { return right_view_mode_; }
  void setRightViewMode(TextFieldViewMode mode);

  std::shared_ptr<TextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(std::weak_ptr<TextFieldDelegate> delegate) { delegate_ = std::move(delegate); }
  bool isEditing() const { return isFirstResponder(); }

  // ---- The synthetic keyboard
  // A tap focuses the field when it is enabled and reachable by touches.
  bool tap() override;
  // Types each character at the end of the text; true when every one was accepted.
  bool typeText(std::string_view text);
  // Deletes the last character; false when there is none or the delegate refuses.
  bool deleteBackward();
  // Return: the delegate's answer (true without delegate). An accepted Return sends
  // EditingDidEndOnExit, and when an action listens to it the field resigns.
  bool pressReturn();
  // When the clear button shows and textFieldShouldClear agrees: empties the text, sends
  // EditingChanged.
  bool tapClearButton();

 protected:
  explicit TextField(Rect frame = {});
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;
  // The side views at the edges, vertically centred, in their own sizes.
  void layoutSubviews() override;

 private:
  // Asks the delegate, replaces the range and sends EditingChanged.
  bool replace(TextRange range, const std::string& replacement);
  bool modeShows(TextFieldViewMode mode) const;
  void replaceSideView(std::shared_ptr<View>& slot, std::shared_ptr<View> view);
  void showSideViews();

  std::string text_;
  AttributedText placeholder_;
  Font font_;
  Color text_color_ = Color::black();
  TextAlignment text_alignment_ = TextAlignment::Natural;
  TextBorderStyle border_style_ = TextBorderStyle::None;
  bool secure_ = false;
  KeyboardType keyboard_type_ = KeyboardType::Default;
  ReturnKeyType return_key_type_ = ReturnKeyType::Default;
  TextFieldViewMode clear_button_mode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> left_view_;
  TextFieldViewMode left_view_mode_ = TextFieldViewMode::Never;
  std::shared_ptr<View> right_view_;
  TextFieldViewMode right_view_mode_ = TextFieldViewMode::Never;
  std::weak_ptr<TextFieldDelegate> delegate_;
};

}  // namespace platform::ui
