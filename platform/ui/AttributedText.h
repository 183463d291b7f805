// AttributedText: a text made of runs, each with an optional colour and font. A run without a
// colour or font is drawn in the colour or font of the view that shows it (a label's textColor,
// a field's placeholder grey), as the platform does with attributes a text lacks.
//
//   label->setAttributedText({{"正在等待 ", Color::black()}, {"03:07s", Color::orange()}});
//   label->text();   // "正在等待 03:07s"
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"

namespace platform::ui {

enum class UnderlineStyle { None = 0, Single = 1 };

struct TextRun {
  std::string text = {};
  std::optional<Color> color = {};
  std::optional<Font> font = {};
  UnderlineStyle underline = UnderlineStyle::None;
  bool operator==(const TextRun&) const = default;
};

class AttributedText {
 public:
  AttributedText() = default;
  AttributedText(std::initializer_list<TextRun> runs) : runs_(runs) {}
  // One run without attributes; none for an empty text.
  static AttributedText plain(std::string text);

  const std::vector<TextRun>& runs() const { return runs_; }
  void append(TextRun run) { runs_.push_back(std::move(run)); }
  // The concatenation of the runs' texts.
  std::string string() const;
  bool empty() const { return string().empty(); }

  bool operator==(const AttributedText&) const = default;

 private:
  std::vector<TextRun> runs_;
};

}  // namespace platform::ui
