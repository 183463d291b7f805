// KeyIndex: where the keys of a dictionary stand, by a small hash table of their positions, so
// that finding a key costs a hash and a comparison or two instead of a search through them all.
// It holds up to kCapacity keys; beyond that add() refuses and the caller searches instead.
//
//   KeyIndex index;
//   for (std::size_t i = 0; i < entries.size(); ++i) index.add(entries[i].first, i);
//   auto at = index.find(name, [&](std::size_t i) -> std::string_view { return entries[i].first;
//   });
//
// A plain value; one thread at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace platform {

class KeyIndex final {
 public:
  static constexpr std::size_t kCapacity = 128;

  // Records that `key` stands at `position` (below kCapacity); false, with nothing recorded, when
  // the index is full. A key added twice keeps its first position.
  bool add(std::string_view key, std::size_t position) {
    if (count_ == kCapacity) return false;
    std::size_t slot = home(key);
    while (slots_[slot] != 0) slot = (slot + 1) % kSlots;
    slots_[slot] = static_cast<std::uint8_t>(position + 1);
    ++count_;
    return true;
  }

  // The position of `key` among the keys added; keyAt(position) gives the key standing there.
  template <class KeyAt>
  std::optional<std::size_t> find(std::string_view key, KeyAt keyAt) const {
    for (std::size_t slot = home(key); slots_[slot] != 0; slot = (slot + 1) % kSlots) {
      const std::size_t position = slots_[slot] - 1U;
      if (same(keyAt(position), key)) return position;
    }
    return std::nullopt;
  }

  // find(), and when `key` is missing, add() at `position` (the index must not be full): one hash
  // and one probe for both, as a parser needs for every member it reads.
  template <class KeyAt>
  std::optional<std::size_t> findOrAdd(std::string_view key, std::size_t position, KeyAt keyAt) {
    std::size_t slot = home(key);
    for (; slots_[slot] != 0; slot = (slot + 1) % kSlots) {
      const std::size_t at = slots_[slot] - 1U;
      if (same(keyAt(at), key)) return at;
    }
    slots_[slot] = static_cast<std::uint8_t>(position + 1);
    ++count_;
    return std::nullopt;
  }

  bool full() const { return count_ == kCapacity; }

  // Whether two texts are equal; for keys up to four words long, without a call to compare
  // memory: overlapping loads from both ends cover every byte.
  static bool same(std::string_view a, std::string_view b) {
    const std::size_t size = a.size();
    if (size != b.size()) return false;
    const char* const x = a.data();
    const char* const y = b.data();
    if (size > 32) return a == b;
    if (size > 16) {
      return word(x) == word(y) && word(x + 8) == word(y + 8) &&
             word(x + size - 16) == word(y + size - 16) && word(x + size - 8) == word(y + size - 8);
    }
    if (size >= 8) return word(x) == word(y) && word(x + size - 8) == word(y + size - 8);
    if (size >= 4) return half(x) == half(y) && half(x + size - 4) == half(y + size - 4);
    for (std::size_t i = 0; i < size; ++i) {
      if (x[i] != y[i]) return false;
    }
    return true;
  }

  // A quick hash of a short text: its length and its first, middle and last eight bytes, mixed.
  // Texts that differ only elsewhere collide, which costs a comparison, never a wrong answer.
  static std::uint64_t hash(std::string_view text) {
    std::uint64_t first = 0;
    std::uint64_t middle = 0;
    std::uint64_t last = 0;
    if (text.size() >= 8) {
      std::memcpy(&first, text.data(), 8);  // whole words: one load each
      std::memcpy(&middle, text.data() + (text.size() - 8) / 2, 8);
      std::memcpy(&last, text.data() + text.size() - 8, 8);
    } else {
      for (const char c : text) first = (first << 8) | static_cast<unsigned char>(c);
    }
    return (first ^ (middle * 0xC2B2AE3D27D4EB4FULL) ^ (last * 0x9E3779B97F4A7C15ULL) ^
            text.size()) *
           0xBF58476D1CE4E5B9ULL;
  }

 private:
  static constexpr std::size_t kSlots = 2 * kCapacity;  // at most half full: short probes

  static std::uint64_t word(const char* bytes) {
    std::uint64_t value = 0;
    std::memcpy(&value, bytes, 8);
    return value;
  }
  static std::uint32_t half(const char* bytes) {
    std::uint32_t value = 0;
    std::memcpy(&value, bytes, 4);
    return value;
  }

  static std::size_t home(std::string_view key) {
    return static_cast<std::size_t>(hash(key) >> 56) % kSlots;
  }

  std::array<std::uint8_t, kSlots> slots_{};  // position + 1; 0 is free
  std::size_t count_ = 0;
};

}  // namespace platform
