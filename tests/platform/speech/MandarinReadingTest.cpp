// What espeak-ng's Mandarin voice is given: decimals read with 点 and 地 read as a place.
#include "platform/speech/MandarinReading.h"

#include <gtest/gtest.h>

#include <string>

namespace platform::speech {
namespace {

struct ReadingCase {
  const char* name;
  const char* text;
  const char* read;
};

class MandarinReadingTest : public ::testing::TestWithParam<ReadingCase> {};

TEST_P(MandarinReadingTest, WritesTheTextAsItIsToBeRead) {
  EXPECT_EQ(MandarinReading::normalized(GetParam().text), GetParam().read);
}

// After a point between digits, each following digit becomes its Chinese numeral and the point
// becomes 点, while digits before it stay. 出发地 and 目的地 are written with 第. A point with no digit on
// either side stays, and in 1.2.3 only the first point is read.
INSTANTIATE_TEST_SUITE_P(
    Texts, MandarinReadingTest,
    ::testing::Values(ReadingCase{"Amount", "38.50元", "38点五零元"},
                      ReadingCase{"EveryDecimalDigit", "小费5.00,距离,12.34公里",
                                  "小费5点零零,距离,12点三四公里"},
                      ReadingCase{"ZeroBeforeThePoint", "0.5", "0点五"},
                      ReadingCase{"PlaceWords", "出发地,人民广场,目的地,虹桥",
                                  "出发第,人民广场,目的第,虹桥"},
                      ReadingCase{"WholeNumbersStay", "建国路88号", "建国路88号"},
                      ReadingCase{"APointNotBetweenDigitsStays", "1. 到达.5 2.", "1. 到达.5 2."},
                      ReadingCase{"OnlyTheFirstPointOfARun", "1.2.3", "1点二.3"},
                      ReadingCase{"OtherTextUntouched", "Order 7, total", "Order 7, total"},
                      ReadingCase{"Empty", "", ""}),
    [](const ::testing::TestParamInfo<ReadingCase>& tested) {
      // Case names become test names, so each must be a unique identifier.
      return std::string(tested.param.name);
    });

}  // namespace
}  // namespace platform::speech
