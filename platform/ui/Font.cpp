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
  return {};
}

std::ostream& operator<<(std::ostream& out, const Font& f) {
  return out << f.name << ' ' << f.pointSize;
}

}  // namespace platform::ui
