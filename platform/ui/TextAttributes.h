// The attribute values of an attributed text beside its colour, font and underline (a paragraph
// style, a shadow, an attachment and a link), and the platform's names of the attributes. Nothing
// here draws them; texts keep, compare and carry them.
//
//   TextRun run{.text = "官网"};
//   run.link = TextLink{"https://example.org/", TextLink::Kind::Address};
//   run.shadow = Shadow{.offset = {1, 1}, .blurRadius = 2, .color = Color::black()};
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ui/Color.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/TextAlignment.h"

namespace platform::ui {

class Image;

// How a paragraph is laid out; every field starts at the platform's default.
struct ParagraphStyle {
  TextAlignment alignment = TextAlignment::Natural;
  double firstLineHeadIndent = 0;
  double headIndent = 0;
  double tailIndent = 0;
  LineBreakMode lineBreakMode = LineBreakMode::WordWrap;
  double minimumLineHeight = 0;
  double maximumLineHeight = 0;
  double lineSpacing = 0;
  double paragraphSpacing = 0;
  double paragraphSpacingBefore = 0;
  WritingDirection baseWritingDirection = WritingDirection::Natural;
  double lineHeightMultiple = 0;
  float hyphenationFactor = 0;
  bool operator==(const ParagraphStyle&) const = default;
};

// A shadow under the glyphs; without a colour the platform draws black at a third of opacity.
struct Shadow {
  Size offset;
  double blurRadius = 0;
  std::optional<Color> color;
  bool operator==(const Shadow&) const = default;
};

// An image that stands in the text in place of a character.
struct TextAttachment {
  std::shared_ptr<Image> image;
  bool operator==(const TextAttachment&) const = default;
};

// Where a link leads: a plain text, or an address (its absolute text).
struct TextLink {
  enum class Kind { Text, Address };
  std::string target;
  Kind kind = Kind::Text;
  bool operator==(const TextLink&) const = default;
};

// The platform's names of the text attributes, as stored forms of attributed texts name them.
namespace TextAttributeName {
inline constexpr std::string_view kFont = "NSFont";
inline constexpr std::string_view kParagraphStyle = "NSParagraphStyle";
inline constexpr std::string_view kForegroundColor = "NSColor";
inline constexpr std::string_view kBackgroundColor = "NSBackgroundColor";
inline constexpr std::string_view kStrokeColor = "NSStrokeColor";
inline constexpr std::string_view kStrikethroughColor = "NSStrikethroughColor";
inline constexpr std::string_view kUnderlineColor = "NSUnderlineColor";
inline constexpr std::string_view kLigature = "NSLigature";
inline constexpr std::string_view kKern = "NSKern";
inline constexpr std::string_view kStrikethroughStyle = "NSStrikethrough";
inline constexpr std::string_view kUnderlineStyle = "NSUnderline";
inline constexpr std::string_view kStrokeWidth = "NSStrokeWidth";
inline constexpr std::string_view kShadow = "NSShadow";
inline constexpr std::string_view kTextEffect = "NSTextEffect";
inline constexpr std::string_view kAttachment = "NSAttachment";
inline constexpr std::string_view kLink = "NSLink";
inline constexpr std::string_view kBaselineOffset = "NSBaselineOffset";
inline constexpr std::string_view kObliqueness = "NSObliqueness";
inline constexpr std::string_view kExpansion = "NSExpansion";
inline constexpr std::string_view kWritingDirection = "NSWritingDirection";
inline constexpr std::string_view kVerticalGlyphForm = "CTVerticalForms";
}  // namespace TextAttributeName

}  // namespace platform::ui
