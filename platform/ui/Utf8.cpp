/*
 * Decodes one UTF-8 sequence at a time: the lead byte fixes the length, each continuation byte is
 * checked, and the assembled value is rejected if overlong, a surrogate or past U+10FFFF. encode()
 * writes the inverse, filling the continuation bytes from the end and the lead byte last.
 */
#include "platform/ui/Utf8.h"

#include <array>

namespace platform::ui::Utf8 {
namespace {

// 1 to 4 for a byte that may start a sequence, else 0.
std::size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms.
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

}  // namespace

std::pair<char32_t, std::size_t> decodeAt(std::string_view text, std::size_t at) {
  static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = sequenceLength(lead);
  if (length == 1) return {lead, 1};
  // Given at < text.size(), the subtraction cannot wrap; a sequence cut off by the end of the text
  // yields length 0.
  if (length == 0 || text.size() - at < length) return {0, 0};
  // The mask keeps the lead's payload bits: 0x1F for 2 bytes, 0x0F for 3, 0x07 for 4.
  char32_t c = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if ((byte & 0xC0) != 0x80) return {0, 0};
    c = (c << 6) | (byte & 0x3F);
  }
  // E0 80 80 decodes to 0, below 0x800, so it is overlong; ED A0 80 gives 0xD800, a surrogate; F4
  // 90 80 80 gives 0x110000, which is too large.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {0, 0};
  return {c, length};
}

std::string encode(char32_t c) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return {};
  if (c < 0x80) return std::string(1, static_cast<char>(c));
  const std::size_t length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  static constexpr std::array<unsigned char, 5> kLeadMarks{0, 0, 0xC0, 0xE0, 0xF0};
  std::string bytes(length, '\0');
  // For U+00E9, bytes[1] = 0x80 | 0x29 = 0xA9 and c shifts down to 3, so the lead is 0xC0 | 3 =
  // 0xC3.
  for (std::size_t i = length - 1; i > 0; --i, c >>= 6) {
    bytes[i] = static_cast<char>(0x80 | (c & 0x3F));
  }
  bytes[0] = static_cast<char>(kLeadMarks[length] | c);
  return bytes;
}

}  // namespace platform::ui::Utf8
