/*
 * Checks TextCase upper- and lower-casing of UTF-8 texts, with one parameterized case per script
 * or edge case.
 */
#include "platform/foundation/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

struct CaseMapping {
  std::string name;
  std::string text;
  std::string upper;
  std::string lower;
};

class TextCaseTest : public ::testing::TestWithParam<CaseMapping> {};

// Full mapping lets the length change: straße upper-cases to STRASSE, and the title-case digraph
// has separate upper and lower forms. A byte that is not UTF-8 stays as it is while the ASCII
// around it is mapped.
TEST_P(TextCaseTest, MapsByUnicodesFullCaseMapping) {
  EXPECT_EQ(TextCase::uppercased(GetParam().text), GetParam().upper);
  EXPECT_EQ(TextCase::lowercased(GetParam().text), GetParam().lower);
}

// The lambda turns each name field into the test name, so names must stay unique identifiers.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextCaseTest,
    ::testing::Values(CaseMapping{"Ascii", "Hot Cities 5", "HOT CITIES 5", "hot cities 5"},
                      CaseMapping{"LatinOne", "Café", "CAFÉ", "café"},
                      CaseMapping{"SharpSGrows", "straße", "STRASSE", "straße"},
                      CaseMapping{"Cyrillic", "Москва", "МОСКВА", "москва"},
                      CaseMapping{"TitleCaseDigraph", "ǅ", "Ǆ", "ǆ"},
                      CaseMapping{"ChineseHasNoCase", "上海 北京", "上海 北京", "上海 北京"},
                      CaseMapping{"Empty", "", "", ""},
                      CaseMapping{"NotUtf8KeptAsItIs", "a\xff", "A\xff", "a\xff"}),
    [](const ::testing::TestParamInfo<CaseMapping>& testCase) { return testCase.param.name; });

}  // namespace
}  // namespace platform
