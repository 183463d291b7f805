#include "platform/foundation/PropertyList.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace platform::PropertyList {
namespace {

struct NodeFree {
  void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeFree>;

struct MallocFree {
  void operator()(void* p) const { std::free(p); }
};

// Plist dates count from 2001-01-01; Values carry seconds since 1970.
constexpr double kSecondsFrom1970To2001 = 978307200.0;

// Null when the value has no property-list form.
plist_t toNode(const Value& value);

plist_t toArray(const List& list) {
  plist_t array = plist_new_array();
  for (const Value& element : list) {
    if (plist_t node = toNode(element)) plist_array_append_item(array, node);
  }
  return array;
}

plist_t toDict(const Dictionary& dictionary) {
  plist_t dict = plist_new_dict();
  for (const auto& [key, element] : dictionary) {
    if (plist_t node = toNode(element)) plist_dict_set_item(dict, std::string(key).c_str(), node);
  }
  return dict;
}

plist_t toNode(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Bool:
      return plist_new_bool(value.boolValue() ? 1 : 0);
    case Value::Kind::Integer:
      // libplist keeps signed integers as their two's-complement bits.
      return plist_new_uint(static_cast<std::uint64_t>(value.integerValue()));
    case Value::Kind::Double:
      return plist_new_real(value.doubleValue());
    case Value::Kind::Text:
      return plist_new_string(value.text().c_str());
    case Value::Kind::Bytes:
      return plist_new_data(reinterpret_cast<const char*>(value.bytes().data()),
                            value.bytes().size());
    case Value::Kind::List:
      return toArray(value.list());
    case Value::Kind::Dictionary:
      return toDict(value.dictionary());
    case Value::Kind::Absent:
    case Value::Kind::Null:
    case Value::Kind::Object:
      break;
  }
  return nullptr;
}

// Absent for node kinds a Value cannot hold (keys, uids).
Value fromNode(plist_t node);

Value fromArray(plist_t array) {
  List list;
  const std::uint32_t size = plist_array_get_size(array);
  list.reserve(size);
  for (std::uint32_t i = 0; i < size; ++i) {
    Value element = fromNode(plist_array_get_item(array, i));
    if (!element.isAbsent()) list.push_back(std::move(element));
  }
  return list;
}

Value fromDict(plist_t dict) {
  Dictionary dictionary;
  plist_dict_iter raw_iter = nullptr;
  plist_dict_new_iter(dict, &raw_iter);
  const std::unique_ptr<void, MallocFree> iter(raw_iter);
  for (;;) {
    char* raw_key = nullptr;
    plist_t item = nullptr;
    plist_dict_next_item(dict, raw_iter, &raw_key, &item);
    const std::unique_ptr<char, MallocFree> key(raw_key);
    if (item == nullptr) break;
    if (key) dictionary.set(key.get(), fromNode(item));
  }
  return dictionary;
}

Value fromNode(plist_t node) {
  switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
      std::uint8_t flag = 0;
      plist_get_bool_val(node, &flag);
      return flag != 0;
    }
    case PLIST_UINT: {
      std::uint64_t bits = 0;
      plist_get_uint_val(node, &bits);
      return static_cast<long long>(bits);
    }
    case PLIST_REAL: {
      double real = 0;
      plist_get_real_val(node, &real);
      return real;
    }
    case PLIST_STRING: {
      std::uint64_t length = 0;
      const char* text = plist_get_string_ptr(node, &length);
      return std::string(text, length);
    }
    case PLIST_DATA: {
      std::uint64_t length = 0;
      const auto* data = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
      return Bytes(data, data + length);
    }
    case PLIST_DATE: {
      std::int32_t seconds = 0;
      std::int32_t microseconds = 0;
      plist_get_date_val(node, &seconds, &microseconds);
      return kSecondsFrom1970To2001 + seconds + microseconds / 1e6;
    }
    case PLIST_ARRAY:
      return fromArray(node);
    case PLIST_DICT:
      return fromDict(node);
    case PLIST_KEY:
    case PLIST_UID:
    case PLIST_NONE:
      break;
  }
  return Value();
}

// What libplist 2.2 cannot be trusted with in a binary property list, checked on the bytes before
// it parses them. It aborts on an assertion when a dictionary key holds U+0000, which a UTF-16
// string can carry. It recurses once per level of nesting, at a cost that grows with the square of
// the depth, so that a deep file exhausts the stack or hangs (as would the recursive reading into
// a Value here). And it makes a copy of an object for each reference to it, so that containers
// referenced over and over multiply into more nodes than memory holds. A file with a UTF-16
// string holding U+0000, nested deeper than kMaxValueDepth, or with a container referenced twice
// (or from inside itself) is refused. Anything else libplist itself refuses is left to it.
class BinaryCheck final {
 public:
  explicit BinaryCheck(std::string_view bytes) : bytes_(bytes) {}

  bool refused() {
    constexpr std::string_view kMagic = "bplist00";
    constexpr std::size_t kTrailerSize = 32;
    if (bytes_.size() < kMagic.size() + kTrailerSize || !bytes_.starts_with(kMagic)) return false;
    const std::size_t trailer = bytes_.size() - kTrailerSize;
    offset_width_ = byteAt(trailer + 6);
    ref_width_ = byteAt(trailer + 7);
    const std::uint64_t count = numberAt(trailer + 8, 8);
    const std::uint64_t root = numberAt(trailer + 16, 8);
    table_ = numberAt(trailer + 24, 8);
    if (offset_width_ == 0 || offset_width_ > 8 || ref_width_ == 0 || ref_width_ > 8 ||
        table_ >= bytes_.size()) {
      return false;
    }
    objects_ = std::min<std::uint64_t>(count, (bytes_.size() - table_) / offset_width_);
    return hasUtf16Nul() || nestedTooDeep(root);
  }

 private:
  // An object's contents: where they start and how many units (code units, references) they
  // have by their marker.
  struct Contents {
    std::size_t at = 0;
    std::uint64_t count = 0;
  };

  std::uint8_t byteAt(std::size_t at) const { return static_cast<std::uint8_t>(bytes_[at]); }
  // A big-endian number of `width` bytes at `at`, which the caller has checked fit.
  std::uint64_t numberAt(std::size_t at, std::size_t width) const {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < width; ++i) number = number << 8 | byteAt(at + i);
    return number;
  }
  // Where object `index` starts; nullopt outside the file.
  std::optional<std::size_t> offsetOf(std::uint64_t index) const {
    const std::uint64_t offset = numberAt(table_ + index * offset_width_, offset_width_);
    if (offset >= bytes_.size()) return std::nullopt;
    return offset;
  }
  // Nullopt when the count does not fit the file.
  std::optional<Contents> contentsOf(std::size_t object) const {
    Contents contents{object + 1, byteAt(object) & 0xFU};
    if (contents.count != 0xF) return contents;
    // The count follows as an integer object.
    if (contents.at >= bytes_.size() || byteAt(contents.at) >> 4 != 0x1) return std::nullopt;
    const std::size_t width = std::size_t{1} << (byteAt(contents.at) & 0xFU);
    if (width > 8 || width > bytes_.size() - contents.at - 1) return std::nullopt;
    contents.count = numberAt(contents.at + 1, width);
    contents.at += 1 + width;
    return contents;
  }
  static std::uint8_t kindOf(std::uint8_t marker) { return marker >> 4; }
  static bool isContainer(std::uint8_t kind) { return kind == 0xA || kind == 0xC || kind == 0xD; }

  // A zero code unit of a string starting at `at` is a pair of zero bytes at an even distance
  // from `at`. Their positions, by parity, are searched once per string, so that strings that
  // overlap cost no more than the file's size.
  bool hasUtf16Nul() const {
    std::vector<std::size_t> zero_pairs[2];
    for (std::size_t at = 0; at + 1 < bytes_.size(); ++at) {
      if (byteAt(at) == 0 && byteAt(at + 1) == 0) zero_pairs[at % 2].push_back(at);
    }
    for (std::uint64_t i = 0; i < objects_; ++i) {
      const std::optional<std::size_t> object = offsetOf(i);
      if (!object || kindOf(byteAt(*object)) != 0x6) continue;
      const std::optional<Contents> text = contentsOf(*object);
      if (!text) continue;
      const std::size_t end =
          text->at + 2 * std::min<std::uint64_t>(text->count, (bytes_.size() - text->at) / 2);
      const std::vector<std::size_t>& pairs = zero_pairs[text->at % 2];
      const auto pair = std::lower_bound(pairs.begin(), pairs.end(), text->at);
      if (pair != pairs.end() && *pair + 2 <= end) return true;
    }
    return false;
  }

  // Whether a path of containers from the root is longer than kMaxValueDepth or a container is
  // referenced twice. Depth first with an explicit stack; each container is opened once, so each
  // reference is followed once.
  bool nestedTooDeep(std::uint64_t root) const {
    std::vector<bool> opened(objects_, false);
    struct Frame {
      Contents refs;
      std::uint64_t next = 0;
    };
    std::vector<Frame> path;
    // Follows a reference: a container not opened before goes on the path. False when the
    // reference makes the file refused.
    const auto follow = [&](std::uint64_t index) {
      if (index >= objects_) return true;
      const std::optional<std::size_t> object = offsetOf(index);
      if (!object || !isContainer(kindOf(byteAt(*object)))) return true;
      if (opened[index] || path.size() == kMaxValueDepth) return false;
      opened[index] = true;
      std::optional<Contents> refs = contentsOf(*object);
      if (!refs) return true;
      if (kindOf(byteAt(*object)) == 0xD) refs->count *= 2;  // keys, then values
      refs->count = std::min<std::uint64_t>(refs->count, (bytes_.size() - refs->at) / ref_width_);
      path.push_back(Frame{*refs});
      return true;
    };
    if (!follow(root)) return true;
    while (!path.empty()) {
      Frame& frame = path.back();
      if (frame.next == frame.refs.count) {
        path.pop_back();
        continue;
      }
      const std::uint64_t child = numberAt(frame.refs.at + frame.next * ref_width_, ref_width_);
      ++frame.next;
      if (!follow(child)) return true;
    }
    return false;
  }

  std::string_view bytes_;
  std::size_t offset_width_ = 0;
  std::size_t ref_width_ = 0;
  std::uint64_t table_ = 0;
  std::uint64_t objects_ = 0;
};

// libplist frees a tree recursively, and so do the Value operations here and after, so that an
// XML file nested deep enough exhausts the stack too (libplist's XML parser keeps a stack of its
// own). Nesting deeper than kMaxValueDepth is refused. It is estimated from the tags: every
// "<array" or "<dict" is a level (other than "<array/>" and "<dict/>", it stays open), and only
// "</array>" and "</dict>" close one, so that the estimate is never below the depth libplist
// builds.
bool xmlNestedTooDeep(std::string_view bytes) {
  std::size_t depth = 0;
  for (std::size_t at = bytes.find('<'); at != std::string_view::npos;
       at = bytes.find('<', at + 1)) {
    const std::string_view tag = bytes.substr(at + 1);
    if (tag.starts_with("/array>") || tag.starts_with("/dict>")) {
      if (depth > 0) --depth;
      continue;
    }
    if (!tag.starts_with("array") && !tag.starts_with("dict")) continue;
    if (depth + 1 > kMaxValueDepth) return true;
    if (!tag.starts_with("array/>") && !tag.starts_with("dict/>")) ++depth;
  }
  return false;
}

bool writeAll(int fd, const std::string& bytes) {
  std::size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    written += static_cast<std::size_t>(n);
  }
  return true;
}

// Makes the rename itself durable; a folder that cannot be synced is not an error.
void syncFolder(const std::filesystem::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// The template mkostemp fills in: a hidden name beside `path`. Built by appending, since GCC 12
// at -O3 warns falsely (-Wrestrict) about the inlined copy of "." + a temporary string.
std::string temporaryPathBeside(const std::filesystem::path& path) {
  std::string name = ".";
  name += path.filename().string();
  name += ".XXXXXX";
  return (path.parent_path() / name).string();
}

}  // namespace

std::optional<Value> parse(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max() ||
      BinaryCheck(bytes).refused() || xmlNestedTooDeep(bytes)) {
    return std::nullopt;
  }
  plist_t raw = nullptr;
  plist_from_memory(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &raw);
  const Node root(raw);
  if (!root) return std::nullopt;
  Value value = fromNode(root.get());
  if (value.isAbsent()) return std::nullopt;
  return value;
}

std::string toXml(const Value& value) {
  const Node root(toNode(value));
  if (!root) return {};
  char* raw = nullptr;
  std::uint32_t length = 0;
  plist_to_xml(root.get(), &raw, &length);
  if (raw == nullptr) return {};
  std::string xml(raw, length);
  plist_to_xml_free(raw);
  return xml;
}

std::optional<Value> readFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return parse(bytes);
}

bool writeFile(const std::filesystem::path& path, const Value& value, mode_t mode) {
  const std::string xml = toXml(value);
  if (xml.empty()) return false;

  std::string temp = temporaryPathBeside(path);
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) return false;
  // fchmod, unlike open's mode, is not narrowed by the umask.
  const bool ok = ::fchmod(fd, mode) == 0 && writeAll(fd, xml) && ::fsync(fd) == 0;
  const bool closed = ::close(fd) == 0;
  if (!ok || !closed || ::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  syncFolder(path.parent_path().empty() ? std::filesystem::path(".") : path.parent_path());
  return true;
}

}  // namespace platform::PropertyList
