/*
 * Implements the joins, the UTF-16 length and the attribute changes of AttributedText.
 * addAttributes works on a copy of the text. It has splitAt cut run boundaries at both ends of the
 * range, then applies the change to each run that starts inside the range, and only then replaces
 * the original. splitAt uses byteOffset to turn a UTF-16 offset within one run into a byte
 * position in that run's UTF-8 text.
 */
#include "platform/ui/AttributedText.h"

#include <cstddef>
#include <optional>

#include "platform/foundation/Value.h"

namespace platform::ui {

namespace {

bool isContinuation(char c) {
  // A UTF-8 continuation byte has the bit pattern 10xxxxxx, so masking the top two bits and
  // comparing the result with 0x80 tests for it.
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The byte where the character at a UTF-16 offset starts; none when the offset falls between
// the two halves of a surrogate pair or is past the end.
std::optional<std::size_t> byteOffset(const std::string& text, std::uint64_t units) {
  std::size_t at = 0;
  while (units > 0 && at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // A lead byte of 0xF0 or above begins a four-byte sequence, which UTF-16 stores as a surrogate
    // pair of two units; a shorter sequence is one unit. For "a😀b", offset 1 gives byte 1 and
    // offset 3 gives byte 5, while offset 2 stops at this check with one unit left against a width
    // of two.
    const std::uint64_t width = lead >= 0xF0 ? 2 : 1;
    if (units < width) return std::nullopt;
    units -= width;
    ++at;
    while (at < text.size() && isContinuation(text[at])) ++at;
  }
  // Units left over here mean the offset lies past the end of the text.
  if (units > 0) return std::nullopt;
  return at;
}

}  // namespace

AttributedText AttributedText::plain(std::string text) {
  AttributedText result;
  if (!text.empty()) result.append({std::move(text), std::nullopt, std::nullopt});
  return result;
}

std::string AttributedText::string() const {
  std::string joined;
  for (const TextRun& run : runs_) joined += run.text;
  return joined;
}

std::uint64_t AttributedText::length() const {
  std::uint64_t length = 0;
  for (const TextRun& run : runs_) length += utf16Length(run.text);
  return length;
}

bool AttributedText::splitAt(std::uint64_t offset) {
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    const std::uint64_t length = utf16Length(runs_[i].text);
    // An offset equal to a run's length carries on as zero into the next run, which the check
    // below treats as an existing boundary. With runs "ab" and "cd", offset 2 splits nothing, and
    // offset 3 yields "ab", "c" and "d".
    if (offset >= length) {
      offset -= length;
      continue;
    }
    if (offset == 0) return true;
    const auto at = byteOffset(runs_[i].text, offset);
    if (!at) return false;
    // The tail copies every attribute of the run, so both halves keep the same look.
    TextRun tail = runs_[i];
    tail.text = runs_[i].text.substr(*at);
    runs_[i].text.resize(*at);
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
    return true;
  }
  return true;  // the end of the text
}

bool AttributedText::addAttributes(Utf16Range range, const std::function<void(TextRun&)>& change) {
  if (!range.endsWithin(length())) return false;
  if (range.length == 0) return true;
  // The splits are made on a copy so that a failed split leaves this text exactly as it was.
  AttributedText split = *this;
  if (!split.splitAt(range.location) || !split.splitAt(range.location + range.length)) {
    return false;
  }
  std::uint64_t start = 0;
  for (TextRun& run : split.runs_) {
    // After both splits each run lies wholly inside or wholly outside the range, so testing where
    // it starts is enough.
    if (start >= range.location && start < range.location + range.length) change(run);
    start += utf16Length(run.text);
  }
  *this = std::move(split);
  return true;
}

}  // namespace platform::ui
