/*
 * Checks that Md5::hex gives the same upper-case hex digest for a string_view and for a Bytes copy
 * of the same bytes. The inputs are known ones, including empty text, multibyte UTF-8 and an
 * embedded zero byte.
 */
#include "platform/foundation/Md5.h"

#include <gtest/gtest.h>

#include <string_view>

namespace platform {
namespace {

// text is a string_view so a case can hold a zero byte; its size, not a terminator, bounds the
// input.
struct DigestCase {
  std::string_view text;
  const char* hex;
};

class Md5Digests : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Md5Digests, OfTextAndOfItsBytesAreTheUpperCaseHex) {
  const DigestCase& c = GetParam();
  EXPECT_EQ(Md5::hex(c.text), c.hex);
  // Bytes is built from the view's iterators, so it holds exactly the same bytes, the zero
  // included.
  EXPECT_EQ(Md5::hex(Bytes(c.text.begin(), c.text.end())), c.hex);
}

INSTANTIATE_TEST_SUITE_P(Known, Md5Digests,
                         ::testing::Values(DigestCase{"", "D41D8CD98F00B204E9800998ECF8427E"},
                                           DigestCase{"abc", "900150983CD24FB0D6963F7D28E17F72"},
                                           DigestCase{"中文", "A7BAC2239FCDCB3A067903D8077C4A07"},
                                           // A zero byte does not end the text here.
                                           DigestCase{std::string_view("a\0b", 3),
                                                      "70350F6027BCE3713F6B76473084309B"},
                                           DigestCase{"The quick brown fox jumps over the lazy dog",
                                                      "9E107D9D372BB6826BD81D3542A419D6"}));

}  // namespace
}  // namespace platform
