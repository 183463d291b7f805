// Font: a face name and a point size. The system faces are named "System" and "System-Bold";
// any other name (a bundled face such as "Open Sans") is kept as given. Text measuring
// (TextMetrics) reads both fields. A font is also described by the platform's font-descriptor
// attributes, a dictionary of its name and size.
//
//   Font title = Font::boldSystemFont(18);
//   label->setFont(Font("Open Sans", 13));
//   Dictionary described = title.descriptorAttributes();   // name and size
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "platform/foundation/Value.h"

namespace platform::ui {

// The platform's dynamic text styles, at their default sizes.
enum class TextStyle { Body, Headline, Subheadline, Footnote, Caption1, Caption2 };

struct Font {
  static constexpr double kDefaultSize = 17;  // labels, fields and buttons start with it

  std::string name = "System";
  double pointSize = kDefaultSize;

  Font() = default;
  Font(std::string face, double size) : name(std::move(face)), pointSize(size) {}

  static Font systemFont(double size) { return {"System", size}; }
  static Font boldSystemFont(double size) { return {"System-Bold", size}; }
  static Font preferredFont(TextStyle style);

  static constexpr std::string_view kNameAttribute = "NSFontNameAttribute";
  static constexpr std::string_view kSizeAttribute = "NSFontSizeAttribute";
  // {kNameAttribute: the name, kSizeAttribute: the point size}.
  Dictionary descriptorAttributes() const;
  // The font the attributes describe; none unless they hold a text name and a size above 0.
  static std::optional<Font> withDescriptorAttributes(const Dictionary& attributes);

  // The same face at another size.
  Font withSize(double size) const { return {name, size}; }

  bool operator==(const Font&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Font& f);

}  // namespace platform::ui
