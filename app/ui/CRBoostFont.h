// CRBoost::font: the Helvetica font at a size, kept in one cached font that each call replaces,
// and a font taken at a size.
//
//   label->setFont(CRBoost::font::helvetica14());
//   Font body = CRBoost::font::staticFont(label->font(), "Helvetica", 15);   // same face at 15
//
// Main thread only (the cached font is shared without a lock).
#pragma once

#include <optional>
#include <string>

#include "platform/ui/Font.h"

namespace CRBoost::font {

using platform::ui::Font;

Font helvetica14();
// staticFont() of the cached font, "Helvetica" and the size; the result becomes the cached font.
Font helvetica(double size);
// With a font: its face at the size (the font itself when it has that size). Without one: the
// font of that name and size.
Font staticFont(const std::optional<Font>& font, const std::string& name, double size);

}  // namespace CRBoost::font
