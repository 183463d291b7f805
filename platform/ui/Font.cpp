/*
 * Maps text styles to system fonts at fixed sizes and converts a font to and from its descriptor
 * attributes.
 */
#include "platform/ui/Font.h"

#include <ostream>

namespace platform::ui {

Font Font::preferredFont(TextStyle style) {
  switch (style) {
    case TextStyle::Body:
      return systemFont(17);
    case TextStyle::Headline:
      return boldSystemFont(17);
    case TextStyle::Subheadline:
      return systemFont(15);
    case TextStyle::Footnote:
      return systemFont(13);
    case TextStyle::Caption1:
      return systemFont(12);
    case TextStyle::Caption2:
      return systemFont(11);
  }
  // Reached only for a value outside the enumerators; it gives the default font, System at 17.
  return {};
}

Dictionary Font::descriptorAttributes() const {
  return {{std::string(kNameAttribute), name}, {std::string(kSizeAttribute), pointSize}};
}

std::optional<Font> Font::withDescriptorAttributes(const Dictionary& attributes) {
  const Value& face = attributes[kNameAttribute];
  const Value& size = attributes[kSizeAttribute];
  // The negated comparison also rejects a NaN size, along with zero and negative sizes.
  if (!face.isText() || !size.isNumber() || !(size.doubleValue() > 0)) return std::nullopt;
  return Font(face.text(), size.doubleValue());
}

std::ostream& operator<<(std::ostream& out, const Font& f) {
  return out << f.name << ' ' << f.pointSize;
}

}  // namespace platform::ui
