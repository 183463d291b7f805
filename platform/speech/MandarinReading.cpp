/*
 * Rewrites the text in one left-to-right byte pass, copying bytes unchanged except in three cases:
 * a point between digits becomes 点, the digits after it become Chinese digits, and each 地 becomes
 * 第.
 */
#include "platform/speech/MandarinReading.h"

#include <array>

namespace platform::speech {
namespace {

constexpr std::string_view kPoint = "点";
constexpr std::string_view kPlaceDi = "地";
constexpr std::string_view kReadAsDi = "第";
constexpr std::array<std::string_view, 10> kDigits{"零", "一", "二", "三", "四",
                                                   "五", "六", "七", "八", "九"};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string MandarinReading::normalized(std::string_view text) {
  std::string read;
  read.reserve(text.size() * 2);
  bool inDecimals = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // A dot counts only between two ASCII digits and outside decimals, so "1.2.3" gives "1点二.3".
    if (c == '.' && !inDecimals && i > 0 && isDigit(text[i - 1]) && i + 1 < text.size() &&
        isDigit(text[i + 1])) {
      read += kPoint;
      inDecimals = true;
    } else if (inDecimals && isDigit(c)) {
      read += kDigits[static_cast<std::size_t>(c - '0')];
    } else if (text.substr(i).starts_with(kPlaceDi)) {
      read += kReadAsDi;
      i += kPlaceDi.size() - 1;
      inDecimals = false;
    } else {
      read += c;
      inDecimals = false;
    }
  }
  return read;
}

}  // namespace platform::speech
