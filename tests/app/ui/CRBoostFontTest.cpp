/*
 * Tests that helvetica(size) gives a font at that size while the cached 14-point font stays
 * intact, and that staticFont keeps a given font's face at a new size, or uses the named face when
 * no font is given.
 */
#include "app/ui/CRBoostFont.h"

#include <gtest/gtest.h>

#include <optional>

namespace CRBoost::font {
namespace {

TEST(CRBoostFontTest, HelveticaAtASizeReplacesTheCachedFont) {
  EXPECT_EQ(helvetica14(), Font("Helvetica", 14));
  EXPECT_EQ(helvetica(20), Font("Helvetica", 20));
  EXPECT_EQ(helvetica(20), Font("Helvetica", 20));
  EXPECT_EQ(helvetica14(), Font("Helvetica", 14));
}

TEST(CRBoostFontTest, StaticFontKeepsTheFontsFaceOrNamesOne) {
  EXPECT_EQ(staticFont(Font::boldSystemFont(12), "Helvetica", 15), Font::boldSystemFont(15));
  EXPECT_EQ(staticFont(Font::boldSystemFont(12), "Helvetica", 12), Font::boldSystemFont(12));
  EXPECT_EQ(staticFont(std::nullopt, "Helvetica", 15), Font("Helvetica", 15));
}

}  // namespace
}  // namespace CRBoost::font
