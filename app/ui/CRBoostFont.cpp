/*
 * Builds Helvetica fonts, resizing the font kept from helvetica()'s last call rather than making a
 * new one.
 */
#include "app/ui/CRBoostFont.h"

namespace CRBoost::font {

Font helvetica14() {
  return helvetica(14);
}

Font helvetica(double size) {
  static std::optional<Font> cached;
  cached = staticFont(cached, "Helvetica", size);
  return *cached;
}

Font staticFont(const std::optional<Font>& font, const std::string& name, double size) {
  return font ? font->withSize(size) : Font(name, size);
}

}  // namespace CRBoost::font
