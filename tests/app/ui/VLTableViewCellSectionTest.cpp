/*
 * Tests how table sections compare. isEqual compares titles after lowering their case, also beyond
 * ASCII, and a missing title never equals another section's. The class check is one-way: the
 * section asked must be of the other's class or a subclass of it, so a subclass section can equal
 * a plain one but not the reverse. Fresh sections start with no title and no rows.
 */
#include "app/ui/VLTableViewCellSection.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "app/ui/VLTableViewCellItem.h"
#include "tests/support/CaseName.h"

namespace {

using support::CaseName;
using Title = std::optional<std::string>;

// A plain section with the given title, or with none.
std::shared_ptr<VLTableViewCellSection> section(Title title) {
  auto made = VLTableViewCellSection::create();
  made->setTitle(std::move(title));
  return made;
}

// Sections of classes of their own, as the city picker's, two levels deep.
template <class Section>
std::shared_ptr<Section> titled(std::string title) {
  // Built with new because the subclass constructors are not public; each subclass names this
  // function a friend.
  std::shared_ptr<Section> made(new Section());
  made->setTitle(std::move(title));
  return made;
}

class LetterSection : public VLTableViewCellSectionOf<LetterSection> {
 public:
  static std::shared_ptr<LetterSection> create(std::string title) {
    return titled<LetterSection>(std::move(title));
  }

 protected:
  LetterSection() = default;
  friend std::shared_ptr<LetterSection> titled<LetterSection>(std::string);
};

// Names LetterSection as its parent, so the tests can check a section two levels below the plain
// one.
class HotLetterSection final : public VLTableViewCellSectionOf<HotLetterSection, LetterSection> {
 public:
  static std::shared_ptr<HotLetterSection> create(std::string title) {
    return titled<HotLetterSection>(std::move(title));
  }

 private:
  HotLetterSection() = default;
  friend std::shared_ptr<HotLetterSection> titled<HotLetterSection>(std::string);
};

struct TitleCase {
  std::string name;
  Title left;
  Title right;
  bool equal;
};

class SectionTitleTest : public ::testing::TestWithParam<TitleCase> {};

// Both directions are asked, since for two sections of the same class isEqual must agree either
// way round.
TEST_P(SectionTitleTest, SectionsAreEqualByLowerCasedTitle) {
  const TitleCase& c = GetParam();
  auto left = section(c.left);
  auto right = section(c.right);
  EXPECT_EQ(left->isEqual(right.get()), c.equal);
  EXPECT_EQ(right->isEqual(left.get()), c.equal);
}

// "Hot Cities" and "hot CITIES" lower to the same text, and so do "ÉCOLE Ω" and "école ω". "e" and
// "é" stay different because lowering keeps accents. Two empty titles are equal, while two missing
// titles are not.
INSTANTIATE_TEST_SUITE_P(Titles, SectionTitleTest,
                         ::testing::Values(TitleCase{"SameTitle", "上海", "上海", true},
                                           TitleCase{"CaseOnly", "Hot Cities", "hot CITIES", true},
                                           TitleCase{"CaseBeyondAscii", "ÉCOLE Ω", "école ω", true},
                                           TitleCase{"CyrillicCase", "Москва", "МОСКВА", true},
                                           TitleCase{"AccentIsNoCase", "e", "é", false},
                                           TitleCase{"BothEmpty", "", "", true},
                                           TitleCase{"OtherTitle", "S", "T", false},
                                           TitleCase{"OneWithoutTitle", std::nullopt, "s", false},
                                           TitleCase{"BothWithoutTitle", std::nullopt, std::nullopt,
                                                     false}),
                         CaseName());

// The same object is equal to itself even without a title, unlike two distinct untitled sections.
TEST(SectionEqualityTest, ASectionWithoutTitleEqualsItself) {
  auto untitled = section(std::nullopt);
  EXPECT_TRUE(untitled->isEqual(untitled.get()));
}

// A LetterSection asked about a plain section is equal, but the plain one asked about the
// LetterSection is not. An item with the same title and a null pointer are never equal to a
// section.
TEST(SectionEqualityTest, OnlyASectionOfTheOthersClassOrASubclassCanBeEqual) {
  auto plain = section("s");
  auto letter = LetterSection::create("S");
  auto item = VLTableViewCellItem::create();
  item->setTitle("s");

  EXPECT_TRUE(letter->isEqual(plain.get()));
  EXPECT_FALSE(plain->isEqual(letter.get()));
  EXPECT_TRUE(letter->isEqual(LetterSection::create("s").get()));
  EXPECT_FALSE(plain->isEqual(item.get()));
  EXPECT_FALSE(plain->isEqual(nullptr));
}

// The HotLetterSection equals both of its ancestors' sections, and neither ancestor equals it.
TEST(SectionEqualityTest, ASubclassAtAnyDepthIsOfItsAncestorsClasses) {
  auto plain = section("s");
  auto letter = LetterSection::create("S");
  auto hot = HotLetterSection::create("S");

  EXPECT_TRUE(hot->isEqual(letter.get()));
  EXPECT_TRUE(hot->isEqual(plain.get()));
  EXPECT_FALSE(letter->isEqual(hot.get()));
  EXPECT_FALSE(plain->isEqual(hot.get()));
}

TEST(SectionTest, StartsWithoutTitleAndWithAnEmptyListOfRows) {
  auto fresh = VLTableViewCellSection::create();
  EXPECT_EQ(fresh->title(), std::nullopt);
  EXPECT_TRUE(fresh->items().empty());
}

}  // namespace
