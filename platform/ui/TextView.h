// TextView: a scrollable, multi-line text, editable unless told otherwise. Its content size
// follows its text (measured by TextMetrics within its width), so a screen can watch it through
// onContentSizeChange. Editing follows the text field's order (see TextField.h) with the
// textView... callbacks; typed changes end with textViewDidChange.
//
//   auto body = TextView::create({20, 80, 280, 300});
//   body->setEditable(false);
//   body->setText(terms);
//   body->contentSize().height;            // lines × line height + the container insets
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/ui/Font.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/TextInput.h"

namespace platform::ui {

class TextView;

class TextViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual bool textViewShouldBeginEditing(TextView&) { return true; }
  virtual void textViewDidBeginEditing(TextView&) {}
  virtual bool textViewShouldEndEditing(TextView&) { return true; }
  virtual void textViewDidEndEditing(TextView&) {}
  virtual bool shouldChangeTextInRange(TextView&, TextRange, const std::string&) { return true; }
  virtual void textViewDidChange(TextView&) {}
};

class TextView : public ScrollView {
 public:
  // The platform's padding at each end of a line of text.
  static constexpr double kLineFragmentPadding = 5;

  static std::shared_ptr<TextView> create(Rect frame = {});

  const std::string& text() const { return text_; }
  void setText(std::string text);
  const Font& font() const { return font_; }
  void setFont(Font font);
  const Color& textColor() const { return text_color_; }
  void setTextColor(const Color& color) { text_color_ = color; }
  TextAlignment textAlignment() const { return text_alignment_; }
  void setTextAlignment(TextAlignment alignment) { text_alignment_ = alignment; }
  bool isEditable() const { return editable_; }
  void setEditable(bool editable) { editable_ = editable; }
  bool isSelectable() const { return selectable_; }
  void setSelectable(bool selectable) { selectable_ = selectable; }
  KeyboardType keyboardType() const { return keyboard_type_; }
  void setKeyboardType(KeyboardType type) { keyboard_type_ = type; }
  const EdgeInsets& textContainerInset() const { return container_inset_; }
  void setTextContainerInset(const EdgeInsets& inset);

  std::shared_ptr<TextViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<TextViewDelegate> delegate);

  void setFrame(const Rect& frame) override;

  // ---- The synthetic keyboard
  // A tap starts editing an editable text view that is reachable by touches.
  bool tap() override;
  // Types each character at the end of the text; true when every one was accepted.
  bool typeText(std::string_view text);
  bool deleteBackward();

 protected:
  explicit TextView(Rect frame = {});
  bool shouldBecomeFirstResponder() override;
  bool shouldResignFirstResponder() override;
  void didBecomeFirstResponder() override;
  void didResignFirstResponder() override;

 private:
  bool replace(TextRange range, const std::string& replacement);
  void updateContentSize();

  std::string text_;
  Font font_;
  Color text_color_ = Color::black();
  TextAlignment text_alignment_ = TextAlignment::Natural;
  bool editable_ = true;
  bool selectable_ = true;
  KeyboardType keyboard_type_ = KeyboardType::Default;
  EdgeInsets container_inset_{8, 0, 8, 0};
  std::weak_ptr<TextViewDelegate> delegate_;
};

}  // namespace platform::ui
