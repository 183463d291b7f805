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
    if (plist_t node = toNode(element)) plist_dict_set_item(dict, key.c_str(), node);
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

// libplist 2.2 aborts on an assertion when it reads a dictionary key holding U+0000, which a
// binary property list can carry in a UTF-16 string. Such a file is refused before libplist sees
// it: no UTF-16 string that the offset table points at may hold a zero code unit.
bool hasUtf16Nul(std::string_view bytes) {
  constexpr std::string_view kMagic = "bplist00";
  constexpr std::size_t kTrailerSize = 32;
  if (bytes.size() < kMagic.size() + kTrailerSize || !bytes.starts_with(kMagic)) return false;
  const auto byteAt = [bytes](std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); };
  // A big-endian number of `width` bytes at `at`, which the caller has checked fit.
  const auto numberAt = [&byteAt](std::size_t at, std::size_t width) {
    std::uint64_t number = 0;
    for (std::size_t i = 0; i < width; ++i) number = number << 8 | byteAt(at + i);
    return number;
  };
  const std::size_t size = bytes.size();
  const std::size_t trailer = size - kTrailerSize;
  const std::size_t offset_width = byteAt(trailer + 6);
  const std::uint64_t object_count = numberAt(trailer + 8, 8);
  const std::uint64_t table = numberAt(trailer + 24, 8);
  if (offset_width == 0 || offset_width > 8 || table >= size) return false;

  // Where two zero bytes start, by the parity of the position: a zero code unit of a string
  // starting at `at` is such a pair at an even distance from `at`. Found by a search per string,
  // so that strings that overlap cost no more than the file's size.
  std::vector<std::size_t> zero_pairs[2];
  for (std::size_t at = 0; at + 1 < size; ++at) {
    if (byteAt(at) == 0 && byteAt(at + 1) == 0) zero_pairs[at % 2].push_back(at);
  }
  const std::uint64_t entries =
      std::min<std::uint64_t>(object_count, (size - table) / offset_width);
  for (std::uint64_t i = 0; i < entries; ++i) {
    const std::uint64_t object = numberAt(table + i * offset_width, offset_width);
    if (object >= size || byteAt(object) >> 4 != 0x6) continue;  // not a UTF-16 string
    std::uint64_t units = byteAt(object) & 0xF;
    std::size_t at = object + 1;
    if (units == 0xF) {  // the length follows as an integer object
      if (at >= size || byteAt(at) >> 4 != 0x1) continue;
      const std::size_t width = std::size_t{1} << (byteAt(at) & 0xF);
      if (width > 8 || width > size - at - 1) continue;
      units = numberAt(at + 1, width);
      at += 1 + width;
    }
    const std::size_t end = at + 2 * std::min<std::uint64_t>(units, (size - at) / 2);
    const std::vector<std::size_t>& pairs = zero_pairs[at % 2];
    const auto pair = std::lower_bound(pairs.begin(), pairs.end(), at);
    if (pair != pairs.end() && *pair + 2 <= end) return true;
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

}  // namespace

std::optional<Value> parse(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > std::numeric_limits<std::uint32_t>::max() ||
      hasUtf16Nul(bytes)) {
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

  std::string temp = (path.parent_path() / ("." + path.filename().string() + ".XXXXXX")).string();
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
