// AttributedText: a text made of runs, each with its attributes. A run without a colour or font
// is drawn in the colour or font of the view that shows it (a label's textColor, a field's
// placeholder grey), as the platform does with attributes a text lacks. Ranges count UTF-16 code
// units, as the platform's texts do.
//
//   label->setAttributedText({{"正在等待 ", Color::black()}, {"03:07s", Color::orange()}});
//   label->text();   // "正在等待 03:07s"
//   text.addAttributes({5, 6}, [](TextRun& run) { run.kern = 1.5; });   // splits runs as needed
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/TextAttributes.h"
#include "platform/ui/Utf16Range.h"

namespace platform::ui {

// The platform's underline and strikethrough styles; other styles (thick, double, patterns) are
// kept by their number.
enum class UnderlineStyle { None = 0, Single = 1 };

struct TextRun {
  std::string text;
  std::optional<Color> color = {};  // the foreground colour
  std::optional<Font> font = {};
  UnderlineStyle underline = UnderlineStyle::None;
  // The attributes nothing here draws, each absent unless set.
  std::optional<ParagraphStyle> paragraphStyle = {};
  std::optional<Color> backgroundColor = {};
  std::optional<Color> strokeColor = {};
  std::optional<Color> strikethroughColor = {};
  std::optional<Color> underlineColor = {};
  std::optional<std::int64_t> ligature = {};
  std::optional<double> kern = {};
  std::optional<std::int64_t> strikethroughStyle = {};
  std::optional<double> strokeWidth = {};
  std::optional<Shadow> shadow = {};
  std::optional<std::string> textEffect = {};
  std::optional<TextAttachment> attachment = {};
  std::optional<TextLink> link = {};
  std::optional<double> baselineOffset = {};
  std::optional<double> obliqueness = {};
  std::optional<double> expansion = {};
  std::optional<std::vector<std::int64_t>> writingDirection = {};
  std::optional<std::int64_t> verticalGlyphForm = {};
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
  // In UTF-16 code units.
  std::uint64_t length() const;

  // Changes the attributes over the range, splitting the runs at its ends. False, with nothing
  // changed, when the range does not lie within the text or an end falls inside a character.
  bool addAttributes(Utf16Range range, const std::function<void(TextRun&)>& change);

  bool operator==(const AttributedText&) const = default;

 private:
  // Makes a run boundary at the offset; false when it falls inside a character.
  bool splitAt(std::uint64_t offset);

  std::vector<TextRun> runs_;
};

}  // namespace platform::ui
