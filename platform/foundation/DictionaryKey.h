// DictionaryKey: the text a Dictionary member stands under. Keys are words a few bytes long
// ("order_id", "destination_latitude"); those up to kInPlaceCapacity bytes are kept inside the
// key itself, so that filling a dictionary from a reply allocates nothing for them. Longer keys
// are kept on the heap.
//
//   DictionaryKey key("starting_address");
//   std::string_view text = key;     // reads as a string_view
//   std::string copy(key);           // a std::string only when asked for
//
// A plain value; one thread at a time.
#pragma once

#include <compare>
#include <cstddef>
#include <cstring>
#include <ostream>
#include <string>
#include <string_view>

namespace platform {

class DictionaryKey final {
 public:
  static constexpr std::size_t kInPlaceCapacity = 31;

  DictionaryKey() noexcept = default;
  DictionaryKey(std::string_view text) { assign(text); }
  DictionaryKey(const char* text) : DictionaryKey(std::string_view(text)) {}
  DictionaryKey(const std::string& text) : DictionaryKey(std::string_view(text)) {}
  DictionaryKey(const DictionaryKey& other) { assign(other.view()); }
  DictionaryKey(DictionaryKey&& other) noexcept {
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    other.bytes_[kTagAt] = 0;  // the heap text, if any, is ours now
  }
  DictionaryKey& operator=(const DictionaryKey& other) {
    if (this != &other) {
      DictionaryKey copy(other);
      swap(copy);
    }
    return *this;
  }
  DictionaryKey& operator=(DictionaryKey&& other) noexcept {
    DictionaryKey taken(std::move(other));
    swap(taken);
    return *this;
  }
  ~DictionaryKey() {
    if (onHeap()) delete[] heapData();
  }

  std::string_view view() const noexcept {
    return onHeap() ? std::string_view(heapData(), heapSize())
                    : std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTagAt]));
  }
  operator std::string_view() const noexcept { return view(); }
  explicit operator std::string() const { return std::string(view()); }
  const char* data() const noexcept { return view().data(); }
  std::size_t size() const noexcept { return view().size(); }
  bool empty() const noexcept { return size() == 0; }

  friend bool operator==(const DictionaryKey& a, const DictionaryKey& b) noexcept {
    return a.view() == b.view();
  }
  friend bool operator==(const DictionaryKey& a, std::string_view b) noexcept {
    return a.view() == b;
  }
  friend bool operator==(const DictionaryKey& a, const char* b) noexcept {
    return a.view() == std::string_view(b);
  }
  friend auto operator<=>(const DictionaryKey& a, const DictionaryKey& b) noexcept {
    return a.view() <=> b.view();
  }
  friend std::ostream& operator<<(std::ostream& out, const DictionaryKey& key) {
    return out << key.view();
  }

 private:
  // bytes_[kTagAt] holds the length of a key kept in place, or kOnHeap; a key on the heap keeps
  // its pointer and length at the start of bytes_.
  static constexpr std::size_t kTagAt = kInPlaceCapacity;
  static constexpr unsigned char kOnHeap = 0xFF;

  void assign(std::string_view text) {
    if (text.size() <= kInPlaceCapacity) {
      if (!text.empty()) std::memcpy(bytes_, text.data(), text.size());  // data() may be null
      bytes_[kTagAt] = static_cast<char>(text.size());
      return;
    }
    char* const heap = new char[text.size()];
    std::memcpy(heap, text.data(), text.size());
    const std::size_t size = text.size();
    std::memcpy(bytes_, &heap, sizeof heap);
    std::memcpy(bytes_ + sizeof heap, &size, sizeof size);
    bytes_[kTagAt] = static_cast<char>(kOnHeap);
  }
  void swap(DictionaryKey& other) noexcept {
    char held[sizeof bytes_];
    std::memcpy(held, bytes_, sizeof bytes_);
    std::memcpy(bytes_, other.bytes_, sizeof bytes_);
    std::memcpy(other.bytes_, held, sizeof bytes_);
  }
  bool onHeap() const noexcept { return static_cast<unsigned char>(bytes_[kTagAt]) == kOnHeap; }
  char* heapData() const noexcept {
    char* data = nullptr;
    std::memcpy(&data, bytes_, sizeof data);
    return data;
  }
  std::size_t heapSize() const noexcept {
    std::size_t size = 0;
    std::memcpy(&size, bytes_ + sizeof(char*), sizeof size);
    return size;
  }

  alignas(char*) char bytes_[kInPlaceCapacity + 1]{};
};

}  // namespace platform
