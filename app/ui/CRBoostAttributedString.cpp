/*
 * Converts an attributed text to and from a JSON dictionary, one attribute at a time. The table in
 * forms() holds one AttributeForm per platform attribute name. Each form has a writer that builds
 * the run's "value" object, an equality test used to merge neighbouring runs, and a reader that
 * turns a "value" object into a setter for a range. Writing walks the text's runs once per form,
 * merges runs with equal values and lists the merged ranges from last to first. Reading starts
 * from the plain text and applies each stored run of each known attribute through its form's
 * reader, skipping unknown names and unreadable runs instead of failing.
 */
#include "app/ui/CRBoostAttributedString.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "app/ui/CRBoostCollection.h"
#include "app/ui/CRBoostColor.h"
#include "platform/foundation/Json.h"

namespace CRBoost::attributedString {

using platform::Dictionary;
using platform::List;
using platform::Value;
using platform::ui::Color;
using platform::ui::ParagraphStyle;
using platform::ui::TextRun;
namespace Name = platform::ui::TextAttributeName;

namespace {

// Member names of the JSON form. kColorKey is shared by the five colour attributes and by the
// shadow's optional colour.
constexpr std::string_view kStringKey = "string";
constexpr std::string_view kAttributeKey = "attribute";
constexpr std::string_view kRangeKey = "range";
constexpr std::string_view kValueKey = "value";
constexpr std::string_view kColorKey = "color";

using Setter = std::function<void(TextRun&)>;

// How one attribute is written to and read from its "value" object.
struct AttributeForm {
  // The member name of the attribute in the "attribute" object, matched exactly by formNamed when
  // reading.
  std::string_view name;
  // The run's value as a "value" object; absent when the run has none to write.
  std::function<Value(const TextRun&)> write;
  // Whether two runs carry the same value, so that they are written as one run.
  std::function<bool(const TextRun&, const TextRun&)> same;
  // What a "value" object sets on a run; empty when its members are of the wrong type.
  std::function<Setter(const Dictionary&)> read;
};

// ---- Member readers: none for a member of the wrong type.

std::optional<double> number(const Dictionary& value, std::string_view member) {
  const Value& found = value[member];
  if (!found.isNumber()) return std::nullopt;
  return found.doubleValue();
}

std::optional<std::int64_t> integer(const Dictionary& value, std::string_view member) {
  const Value& found = value[member];
  if (!found.isNumber()) return std::nullopt;
  return found.integerValue();
}

std::optional<std::string> text(const Dictionary& value, std::string_view member) {
  const Value& found = value[member];
  if (!found.isText()) return std::nullopt;
  return found.text();
}

// The text goes through colorWithHex, so a text that is not a 7- or 9-character hex value also
// gives none, and the run that carries it is then skipped.
std::optional<Color> color(const Dictionary& value) {
  const auto hex = text(value, kColorKey);
  return hex ? color::colorWithHex(*hex) : std::nullopt;
}

// Wraps one content value as a one-member "value" object; for example written("kern", 1.5) gives
// {"kern": 1.5}.
Value written(std::string_view member, Value content) {
  return Value(Dictionary{{std::string(member), std::move(content)}});
}

// ---- Forms of the attributes that are one optional member of a run.

template <auto Member>
bool same(const TextRun& a, const TextRun& b) {
  // For the optional members this compares the optionals themselves, so an absent value equals
  // only another absent value, and neighbouring runs that lack the attribute merge into one
  // stretch.
  return a.*Member == b.*Member;
}

template <auto Member>
AttributeForm colorForm(std::string_view name) {
  return {name,
          [](const TextRun& run) {
            const auto& c = run.*Member;
            // An absent colour gives an absent Value, which runsOf treats as nothing to write for
            // that stretch.
            return c ? written(kColorKey, color::hex(*c)) : Value();
          },
          same<Member>,
          [](const Dictionary& value) -> Setter {
            const auto c = color(value);
            if (!c) return {};
            return [c](TextRun& run) { run.*Member = c; };
          }};
}

// A number (double), a whole number (std::int64_t) or a text under one member of "value".
template <auto Member>
AttributeForm memberForm(std::string_view name, std::string_view member) {
  using Stored = typename std::remove_reference_t<decltype(TextRun().*Member)>::value_type;
  // Stored is the optional's element type, and the if constexpr chain in the reader picks number()
  // for double, integer() for std::int64_t and text() for anything else.
  return {name,
          [member](const TextRun& run) {
            const auto& kept = run.*Member;
            // The value goes under the member name passed to memberForm, so "style" or "offset"
            // means different things in different attribute objects.
            return kept ? written(member, *kept) : Value();
          },
          same<Member>,
          [member](const Dictionary& value) -> Setter {
            std::optional<Stored> read;
            if constexpr (std::is_same_v<Stored, double>) {
              read = number(value, member);
            } else if constexpr (std::is_same_v<Stored, std::int64_t>) {
              read = integer(value, member);
            } else {
              read = text(value, member);
            }
            if (!read) return {};
            // The setter captures the optional that was read and assigns it whole to the member.
            return [read](TextRun& run) { run.*Member = read; };
          }};
}

AttributeForm fontForm() {
  return {Name::kFont,
          [](const TextRun& run) {
            // The descriptor attributes form the whole "value" object, not one member of it.
            // Reading hands that object to Font::withDescriptorAttributes and skips the run when
            // no font comes back.
            return run.font ? Value(run.font->descriptorAttributes()) : Value();
          },
          same<&TextRun::font>,
          [](const Dictionary& value) -> Setter {
            const auto font = platform::ui::Font::withDescriptorAttributes(value);
            if (!font) return {};
            return [font](TextRun& run) { run.font = font; };
          }};
}

// ---- Paragraph style

Value writeParagraphStyle(const ParagraphStyle& style) {
  Dictionary value;
  // The first four members are written only when not zero, and their absence on reading leaves the
  // style's own value. The others are always written and read back as 0 when absent.
  const auto unlessZero = [&value](std::string_view member, double n, Value content) {
    if (n != 0) value.set(member, std::move(content));
  };
  unlessZero("lineHeightMultiple", style.lineHeightMultiple, style.lineHeightMultiple);
  unlessZero("lineHeightMax", style.maximumLineHeight, style.maximumLineHeight);
  unlessZero("paragraphSpacingBefore", style.paragraphSpacingBefore, style.paragraphSpacingBefore);
  // Written through Value::ofFloat to match the float the style keeps; readParagraphStyle reads it
  // as a double and narrows it again.
  unlessZero("hyphenationFactor", style.hyphenationFactor, Value::ofFloat(style.hyphenationFactor));
  // Enumerations are written as their underlying int. readParagraphStyle accepts alignment only
  // from 0 to 4, line breaking from 0 to 5 and writing direction from -1 to 1.
  value.set("alignment", static_cast<int>(style.alignment));
  value.set("firstLineHeadIndent", style.firstLineHeadIndent);
  value.set("headIndent", style.headIndent);
  value.set("tailIndent", style.tailIndent);
  value.set("lineBreakingMode", static_cast<int>(style.lineBreakMode));
  value.set("lineHeightMin", style.minimumLineHeight);
  value.set("lineSpacing", style.lineSpacing);
  value.set("paragraphSpacing", style.paragraphSpacing);
  value.set("baseWritingDirection", static_cast<int>(style.baseWritingDirection));
  return Value(std::move(value));
}

// Fills the style member by member; false as soon as one is of the wrong type.
class ParagraphReader {
 public:
  // Holds a reference to the value object, so the reader must not outlive it. Because every update
  // is ok_ && ..., ok_ stays false once any member fails.
  explicit ParagraphReader(const Dictionary& value) : value_(value) {}

  // A member applied only when present.
  void optional(std::string_view member, double& field) {
    // An absent member leaves both the field and ok_ unchanged. A present member of the wrong type
    // clears ok_ and also leaves the field unchanged.
    if (!value_.contains(member)) return;
    const auto n = number(value_, member);
    ok_ = ok_ && n.has_value();
    if (n) field = *n;
  }
  // A member always applied: 0 when absent.
  void always(std::string_view member, double& field) {
    // checked() records a wrong type in ok_ and yields 0 in its place, so the field is assigned in
    // every case.
    field = value_.contains(member) ? checked(number(value_, member)) : 0;
  }
  // An enumeration member always applied (0 when absent) within its platform numbers.
  template <class Enum>
  void always(std::string_view member, Enum& field, int lowest, int highest) {
    // For example, "alignment": 7 reads as 7 and fails the 0-to-4 check, which clears ok_. The
    // field still gets the cast value, but readParagraphStyle then discards the whole style.
    const std::int64_t n = value_.contains(member) ? checked(integer(value_, member)) : 0;
    ok_ = ok_ && n >= lowest && n <= highest;
    field = static_cast<Enum>(n);
  }
  bool ok() const { return ok_; }

 private:
  template <class Number>
  Number checked(const std::optional<Number>& n) {
    ok_ = ok_ && n.has_value();
    return n.value_or(0);
  }

  const Dictionary& value_;
  bool ok_ = true;
};

// Every member is read before the result is decided, and a single failure gives the empty setter,
// so a style is applied whole or not at all.
Setter readParagraphStyle(const Dictionary& value) {
  ParagraphStyle style;
  ParagraphReader reader(value);
  // Hyphenation is read as a double through optional(), like the other numbers, and is narrowed to
  // float only after every member has passed.
  double hyphenation = 0;
  reader.optional("lineHeightMultiple", style.lineHeightMultiple);
  reader.optional("lineHeightMax", style.maximumLineHeight);
  reader.optional("paragraphSpacingBefore", style.paragraphSpacingBefore);
  reader.optional("hyphenationFactor", hyphenation);
  reader.always("alignment", style.alignment, 0, 4);
  reader.always("firstLineHeadIndent", style.firstLineHeadIndent);
  reader.always("headIndent", style.headIndent);
  reader.always("tailIndent", style.tailIndent);
  reader.always("lineBreakingMode", style.lineBreakMode, 0, 5);
  reader.always("lineHeightMin", style.minimumLineHeight);
  reader.always("lineSpacing", style.lineSpacing);
  reader.always("paragraphSpacing", style.paragraphSpacing);
  reader.always("baseWritingDirection", style.baseWritingDirection, -1, 1);
  if (!reader.ok()) return {};
  style.hyphenationFactor = static_cast<float>(hyphenation);
  return [style](TextRun& run) { run.paragraphStyle = style; };
}

// ---- Shadow

Value writeShadow(const platform::ui::Shadow& shadow) {
  // The offset is written as "{width, height}" text by stringFromSize; readShadow parses it back
  // with sizeFromString.
  Dictionary value{{"offset", platform::ui::stringFromSize(shadow.offset)},
                   {"radius", shadow.blurRadius}};
  if (shadow.color) value.set(kColorKey, color::hex(*shadow.color));
  return Value(std::move(value));
}

// Each member is optional on reading and keeps the Shadow's default when absent. A present member
// of the wrong type, or a colour text that colorWithHex rejects, drops the whole run.
Setter readShadow(const Dictionary& value) {
  platform::ui::Shadow shadow;
  if (value.contains("offset")) {
    const auto offset = text(value, "offset");
    if (!offset) return {};
    shadow.offset = platform::ui::sizeFromString(*offset);
  }
  if (value.contains("radius")) {
    const auto radius = number(value, "radius");
    if (!radius) return {};
    shadow.blurRadius = *radius;
  }
  if (value.contains(kColorKey)) {
    shadow.color = color(value);
    if (!shadow.color) return {};
  }
  return [shadow](TextRun& run) { run.shadow = shadow; };
}

// ---- The other attributes of their own shape

AttributeForm underlineForm() {
  return {Name::kUnderlineStyle,
          [](const TextRun& run) {
            // A run without an underline writes nothing. Reading casts the "style" number straight
            // to UnderlineStyle.
            if (run.underline == platform::ui::UnderlineStyle::None) return Value();
            return written("style", static_cast<std::int64_t>(run.underline));
          },
          same<&TextRun::underline>,
          [](const Dictionary& value) -> Setter {
            const auto style = integer(value, "style");
            if (!style) return {};
            return [style](TextRun& run) {
              run.underline = static_cast<platform::ui::UnderlineStyle>(*style);
            };
          }};
}

AttributeForm linkForm() {
  // Only the link's target text is kept, and reading builds a TextLink from it.
  return {Name::kLink,
          [](const TextRun& run) { return run.link ? written("link", run.link->target) : Value(); },
          same<&TextRun::link>,
          [](const Dictionary& value) -> Setter {
            const auto target = text(value, "link");
            if (!target) return {};
            return [target](TextRun& run) { run.link = platform::ui::TextLink{*target}; };
          }};
}

AttributeForm writingDirectionForm() {
  return {Name::kWritingDirection,
          [](const TextRun& run) {
            if (!run.writingDirection) return Value();
            List directions;
            // Each direction becomes one list element. Reading needs a list made only of numbers
            // and drops the run at the first element that is not a number.
            for (const std::int64_t direction : *run.writingDirection) {
              directions.emplace_back(direction);
            }
            return written("direction", std::move(directions));
          },
          same<&TextRun::writingDirection>,
          [](const Dictionary& value) -> Setter {
            const Value& directions = value["direction"];
            if (!directions.isList()) return {};
            std::vector<std::int64_t> read;
            for (const Value& direction : directions.list()) {
              if (!direction.isNumber()) return {};
              read.push_back(direction.integerValue());
            }
            return [read](TextRun& run) { run.writingDirection = read; };
          }};
}

AttributeForm attachmentForm() {
  // Never writes a value and never reads one, so attachments are left out when writing and ignored
  // when reading, although their name is still recognized.
  return {Name::kAttachment, [](const TextRun&) { return Value(); }, same<&TextRun::attachment>,
          [](const Dictionary&) { return Setter(); }};
}

// Every attribute the form knows, in the order they are written.
const std::vector<AttributeForm>& forms() {
  // A function-local static, built on the first call and kept afterwards; its order is the order
  // of members in attributeJSON.
  static const std::vector<AttributeForm> kForms{
      fontForm(),
      {Name::kParagraphStyle,
       [](const TextRun& run) {
         return run.paragraphStyle ? writeParagraphStyle(*run.paragraphStyle) : Value();
       },
       same<&TextRun::paragraphStyle>, readParagraphStyle},
      colorForm<&TextRun::color>(Name::kForegroundColor),
      colorForm<&TextRun::backgroundColor>(Name::kBackgroundColor),
      colorForm<&TextRun::strokeColor>(Name::kStrokeColor),
      colorForm<&TextRun::strikethroughColor>(Name::kStrikethroughColor),
      colorForm<&TextRun::underlineColor>(Name::kUnderlineColor),
      memberForm<&TextRun::ligature>(Name::kLigature, "ligature"),
      memberForm<&TextRun::kern>(Name::kKern, "kern"),
      memberForm<&TextRun::strikethroughStyle>(Name::kStrikethroughStyle, "style"),
      underlineForm(),
      memberForm<&TextRun::strokeWidth>(Name::kStrokeWidth, "width"),
      {Name::kShadow,
       [](const TextRun& run) { return run.shadow ? writeShadow(*run.shadow) : Value(); },
       same<&TextRun::shadow>, readShadow},
      memberForm<&TextRun::textEffect>(Name::kTextEffect, "effect"),
      attachmentForm(),
      linkForm(),
      memberForm<&TextRun::baselineOffset>(Name::kBaselineOffset, "offset"),
      memberForm<&TextRun::obliqueness>(Name::kObliqueness, "obliqueness"),
      memberForm<&TextRun::expansion>(Name::kExpansion, "expansion"),
      writingDirectionForm(),
      memberForm<&TextRun::verticalGlyphForm>(Name::kVerticalGlyphForm, "glyph"),
  };
  return kForms;
}

// A linear search by exact name. It gives null for a name no form carries, and
// stringWithStringJsonAttribute skips such attributes.
const AttributeForm* formNamed(std::string_view name) {
  const auto& all = forms();
  const auto found =
      std::ranges::find_if(all, [name](const AttributeForm& form) { return form.name == name; });
  return found == all.end() ? nullptr : &*found;
}

// The runs of one attribute, last first: each stretch of runs with one value, when written.
List runsOf(const AttributedText& text, const AttributeForm& form) {
  // Ranges count UTF-16 code units. For example, runs "ab" red and "cd" blue give [{2,2} blue,
  // {0,2} red] after the reversal below.
  List written;
  const auto& runs = text.runs();
  std::uint64_t start = 0;
  for (std::size_t first = 0; first < runs.size();) {
    std::uint64_t length = 0;
    std::size_t next = first;
    // Each later run is compared with the first run of the stretch. Because next starts at first,
    // the length includes that first run's own text.
    for (; next < runs.size() && form.same(runs[first], runs[next]); ++next) {
      length += platform::utf16Length(runs[next].text);
    }
    const Value value = form.write(runs[first]);
    // A stretch whose value is absent or an empty object is left out, but start still moves past
    // it, so later ranges keep their true offsets.
    if (value.isDictionary() && !value.dictionary().empty()) {
      written.emplace_back(
          Dictionary{{std::string(kRangeKey), platform::ui::stringFromRange({start, length})},
                     {std::string(kValueKey), value}});
    }
    start += length;
    first = next;
  }
  std::ranges::reverse(written);
  return written;
}

// Applies one stored run of the attribute; a run that does not fit is skipped.
void applyRun(AttributedText& text, const AttributeForm& form, const Value& run) {
  // A run needs a text range and a non-empty object value; anything else is ignored without an
  // error.
  const Value& range = run[kRangeKey];
  const Value& value = run[kValueKey];
  if (!range.isText() || !value.isDictionary() || value.dictionary().empty()) return;
  const Setter setter = form.read(value.dictionary());
  // An empty setter, which means the value members were of the wrong types, leaves the text
  // unchanged for this run.
  if (setter) text.addAttributes(platform::ui::rangeFromString(range.text()), setter);
}

// Compares the three two-character pairs after the first character as text. Case matters, so
// "#aaAAaa" is not grey, and the alpha pair is not looked at.
bool isGreyHex(std::string_view hex) {
  return hex.size() >= 7 && hex.substr(1, 2) == hex.substr(3, 2) &&
         hex.substr(3, 2) == hex.substr(5, 2);
}

}  // namespace

// Attributes with no stretch to write are left out, so a text without attributes gives an empty
// object.
Dictionary attributeJSON(const AttributedText& text) {
  Dictionary attribute;
  for (const AttributeForm& form : forms()) {
    List runs = runsOf(text, form);
    if (!runs.empty()) attribute.set(form.name, std::move(runs));
  }
  return attribute;
}

Dictionary dumpJSON(const AttributedText& text) {
  Dictionary json;
  dictionary::safeSetObject(json, text.string(), std::string(kStringKey));
  dictionary::safeSetObject(json, attributeJSON(text), std::string(kAttributeKey));
  return json;
}

std::string jsonString(const AttributedText& text) {
  return platform::Json::writePretty(dumpJSON(text));
}

std::string attributes(const AttributedText& text) {
  return platform::Json::write(attributeJSON(text));
}

std::optional<AttributedText> stringWithJSONString(std::string_view json) {
  // JSON that fails to parse becomes an absent Value, which has no text "string" member and so
  // gives none.
  return stringWithJSON(platform::Json::parse(json).value_or(Value()));
}

std::optional<AttributedText> stringWithJSON(const Value& object) {
  const Value& string = object[kStringKey];
  if (!string.isText()) return std::nullopt;
  return stringWithStringJsonAttribute(string.text(), object[kAttributeKey]);
}

AttributedText stringWithStringAttribute(const std::string& text,
                                         std::string_view attributeJSONText) {
  // An empty attribute text skips parsing and gives the plain text directly.
  if (attributeJSONText.empty()) return AttributedText::plain(text);
  return stringWithStringJsonAttribute(text,
                                       platform::Json::parse(attributeJSONText).value_or(Value()));
}

AttributedText stringWithStringJsonAttribute(const std::string& text, const Value& attribute) {
  AttributedText result = AttributedText::plain(text);
  for (const auto& [name, runs] : attribute.dictionary()) {
    const AttributeForm* form = formNamed(name);
    if (!form) continue;
    // Each run of a known attribute is applied on its own, so a run that fails to read does not
    // stop the others.
    for (const Value& run : runs.list()) applyRun(result, *form, run);
  }
  return result;
}

bool onlyContainsAchromaticColor(const AttributedText& text) {
  // This dereference relies on forms() keeping its foreground-colour entry.
  const List runs = runsOf(text, *formNamed(Name::kForegroundColor));
  if (runs.empty()) return true;
  // Up to two written stretches pass this check. Only the first one listed is tested, and because
  // of the reversal that is the last stretch in the text.
  if (runs.size() > 2) return false;
  return isGreyHex(runs.front()[kValueKey][kColorKey].text());
}

}  // namespace CRBoost::attributedString
