// Label: a read-only text, plain or made of coloured runs, in one font. Labels take no touches.
//
//   auto title = Label::create({0, 0, 100, 30});
//   title->setText("瓦罗速递");
//   title->setFont(Font::boldSystemFont(18));
//   title->setTextAlignment(TextAlignment::Center);
//   title->sizeToFit();                 // measured by TextMetrics
#pragma once

#include <memory>
#include <string>

#include "platform/ui/AttributedText.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAlignment.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Label : public View {
 public:
  static std::shared_ptr<Label> create(Rect frame = {});

  const std::string& text() const { return text_; }
  // Replaces the runs with one run without attributes.
  void setText(std::string text);
  // Runs without a colour or font show in textColor() and font().
  const AttributedText& attributedText() const { return attributed_text_; }
  void setAttributedText(AttributedText text);
  const Font& font() const { return font_; }
  void setFont(Font font) { font_ = std::move(font); }
  const Color& textColor() const { return text_color_; }
  void setTextColor(const Color& color) { text_color_ = color; }
  TextAlignment textAlignment() const { return text_alignment_; }
  void setTextAlignment(TextAlignment alignment) { text_alignment_ = alignment; }
  // 0 means as many lines as the text needs.
  int numberOfLines() const { return number_of_lines_; }
  void setNumberOfLines(int lines) { number_of_lines_ = lines; }
  LineBreakMode lineBreakMode() const { return line_break_mode_; }
  void setLineBreakMode(LineBreakMode mode) { line_break_mode_ = mode; }
  bool adjustsFontSizeToFitWidth() const { return adjusts_font_size_; }
  void setAdjustsFontSizeToFitWidth(bool adjusts) { adjusts_font_size_ = adjusts; }

  // The text measured in font(): on one line when numberOfLines is 1, else wrapped at
  // size.width (unbounded when 0) and cut to numberOfLines lines. Empty text is {0, 0}.
  Size sizeThatFits(Size size) const override;

 protected:
  explicit Label(Rect frame = {});

 private:
  std::string text_;
  AttributedText attributed_text_;
  Font font_;
  Color text_color_ = Color::black();
  TextAlignment text_alignment_ = TextAlignment::Natural;
  int number_of_lines_ = 1;
  LineBreakMode line_break_mode_ = LineBreakMode::TruncateTail;
  bool adjusts_font_size_ = false;
};

}  // namespace platform::ui
