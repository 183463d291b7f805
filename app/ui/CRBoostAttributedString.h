// CRBoost::attributedString: an attributed text written as JSON and read back, and a test of its
// text colour.
//
// The JSON form is {"string": the text, "attribute": {...}}. "attribute" has one member per
// attribute the text carries, named by the platform's attribute name ("NSColor", "NSLink", ...),
// each a list of runs from the last to the first: {"range": "{location, length}" in UTF-16 code
// units, "value": {...}}. A run covers the longest stretch with one value. The members of "value":
//
//   font                        the font-descriptor attributes (name, size)
//   paragraph style             "lineHeightMultiple", "lineHeightMax", "paragraphSpacingBefore",
//                               "hyphenationFactor" (each only when not 0), "alignment",
//                               "firstLineHeadIndent", "headIndent", "tailIndent",
//                               "lineBreakingMode", "lineHeightMin", "lineSpacing",
//                               "paragraphSpacing", "baseWritingDirection"
//   the five colours            "color": its hex() text
//   ligature, kern              "ligature", "kern"
//   strikethrough and underline "style"
//   stroke width                "width"
//   shadow                      "offset" ("{width, height}"), "radius", "color" (when it has one)
//   text effect                 "effect"
//   link                        "link": its text (an address as its absolute text)
//   baseline offset             "offset"
//   obliqueness, expansion      "obliqueness", "expansion"
//   writing direction           "direction" (a list of numbers)
//   vertical glyph form         "glyph"
//
// An attachment is never written. Reading skips a run whose range does not lie within the text
// (or cuts a character), whose value is empty, or whose value members are of the wrong type;
// paragraph-style members that are absent read as 0. Unknown attribute names are ignored.
//
//   std::string stored = CRBoost::attributedString::jsonString(notice);
//   std::optional<AttributedText> back = CRBoost::attributedString::stringWithJSONString(stored);
//
// Stateless; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"
#include "platform/ui/AttributedText.h"

namespace CRBoost::attributedString {

using platform::ui::AttributedText;

// {"string": the text, "attribute": attributeJSON()}.
platform::Dictionary dumpJSON(const AttributedText& text);
// The "attribute" object of the JSON form.
platform::Dictionary attributeJSON(const AttributedText& text);
// dumpJSON() as pretty-printed JSON text.
std::string jsonString(const AttributedText& text);
// attributeJSON() as compact JSON text.
std::string attributes(const AttributedText& text);

// The text the JSON text (any JSON value) describes; none unless it is an object with a text
// "string".
std::optional<AttributedText> stringWithJSONString(std::string_view json);
std::optional<AttributedText> stringWithJSON(const platform::Value& object);
// The text with the attributes of an "attribute" object in JSON text; plain when it is empty or
// not JSON.
AttributedText stringWithStringAttribute(const std::string& text, std::string_view attributeJSON);
// The text with the attributes of an "attribute" object; plain when it is not an object.
AttributedText stringWithStringJsonAttribute(const std::string& text,
                                             const platform::Value& attribute);

// True when the text has no foreground colour; otherwise true only when that colour has at most
// two runs and the last one's colour is a grey (equal red, green and blue digits).
bool onlyContainsAchromaticColor(const AttributedText& text);

}  // namespace CRBoost::attributedString
