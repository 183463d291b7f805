/*
 * Checks PropertyList reading and writing. Values go through toXml()/parse() and
 * writeFile()/readFile() and must come back with the same kinds and key order. A binary list from
 * another writer must read, with its dates as Unix seconds. Values with no property-list form are
 * dropped, and damaged, too deep or expanding input gives an empty optional. Helpers build binary
 * lists byte by byte, and FileSizeLimit imitates a full disk to show that a failed write keeps the
 * old file and leaves no temporary behind.
 */
#include "platform/foundation/PropertyList.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <cstdint>
#include <fstream>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/TestFiles.h"

namespace platform {
namespace {

using support::permissions;
using support::readBytes;
using support::TempFolder;
using support::writeBytes;

// Value's == lets 1, 1.0 and true match; a property list must also keep each kind and the order
// of dictionary keys.
void expectIdentical(const Value& actual, const Value& expected) {
  // ASSERT returns from this helper alone, so a kind mismatch ends the comparison of this branch
  // before its children are read.
  ASSERT_EQ(actual.kind(), expected.kind()) << expected.description();
  EXPECT_EQ(actual, expected) << expected.description();
  // The helper recurses because == on the children would let an Integer stand in for a Double or a
  // Bool.
  if (expected.isList()) {
    ASSERT_EQ(actual.count(), expected.count());
    for (std::size_t i = 0; i < expected.count(); ++i)
      expectIdentical(actual.at(i), expected.at(i));
  }
  if (expected.isDictionary()) {
    // Key order is compared first, then each value by its key.
    EXPECT_EQ(actual.dictionary().keys(), expected.dictionary().keys());
    for (const auto& [key, value] : expected.dictionary()) expectIdentical(actual[key], value);
  }
}

// Counts direct entries only; tests use it to see that no temporary file was left next to the
// target.
std::size_t entryCount(const std::filesystem::path& folder) {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++count;
  return count;
}

// A binary property list made by another writer: the dictionary {name: "司机", count: -7,
// ratio: 2.5, ok: true, blob: <00ff>, when: 2001-01-01 00:00:10 UTC, list: [1, "x"]}.
const std::string kBinaryPlist = [] {
  constexpr unsigned char bytes[] = {
      0x62, 0x70, 0x6c, 0x69, 0x73, 0x74, 0x30, 0x30, 0xd7, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06,
      0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x54, 0x6e, 0x61, 0x6d, 0x65, 0x55, 0x63,
      0x6f, 0x75, 0x6e, 0x74, 0x55, 0x72, 0x61, 0x74, 0x69, 0x6f, 0x52, 0x6f, 0x6b, 0x54, 0x62,
      0x6c, 0x6f, 0x62, 0x54, 0x77, 0x68, 0x65, 0x6e, 0x54, 0x6c, 0x69, 0x73, 0x74, 0x62, 0x53,
      0xf8, 0x67, 0x3a, 0x13, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xf9, 0x23, 0x40, 0x04,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x09, 0x42, 0x00, 0xff, 0x33, 0x40, 0x24, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0xa2, 0x0f, 0x10, 0x10, 0x01, 0x51, 0x78, 0x08, 0x17, 0x1c, 0x22,
      0x28, 0x2b, 0x30, 0x35, 0x3a, 0x3f, 0x48, 0x51, 0x52, 0x55, 0x5e, 0x61, 0x63, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x11, 0x00,
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x65};
  // begin and end of the array give its exact length, so the zero bytes inside stay in the string.
  return std::string(std::begin(bytes), std::end(bytes));
}();

// Unix seconds of the listed date: 978307200 for the start of 2001, plus 10.
constexpr double k2001Plus10Seconds = 978307210.0;

struct RoundTripCase {
  const char* label;
  // value is converted from each initializer, so "true" holds a Bool and "zero" an Integer.
  Value value;
};

void PrintTo(const RoundTripCase& c, std::ostream* out) {
  *out << c.label;
}

class PropertyListRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(PropertyListRoundTrip, KeepsValueAndKindThroughXmlAndFile) {
  const Value& value = GetParam().value;
  const std::optional<Value> parsed = PropertyList::parse(PropertyList::toXml(value));
  ASSERT_TRUE(parsed.has_value());
  expectIdentical(*parsed, value);

  TempFolder folder;
  const auto path = folder.path() / "value.plist";
  ASSERT_TRUE(PropertyList::writeFile(path, value));
  const std::optional<Value> read = PropertyList::readFile(path);
  ASSERT_TRUE(read.has_value());
  expectIdentical(*read, value);
}

INSTANTIATE_TEST_SUITE_P(
    AllKinds, PropertyListRoundTrip,
    ::testing::Values(RoundTripCase{"true", true}, RoundTripCase{"false", false},
                      RoundTripCase{"zero", 0}, RoundTripCase{"negative", -5},
                      RoundTripCase{"int64 max", std::numeric_limits<std::int64_t>::max()},
                      RoundTripCase{"int64 min", std::numeric_limits<std::int64_t>::min()},
                      RoundTripCase{"integral double", 1.0}, RoundTripCase{"fraction", 0.1},
                      RoundTripCase{"tiny", -2.5e-10}, RoundTripCase{"huge", 1e300},
                      RoundTripCase{"text", "司机 <&> \"quoted\""}, RoundTripCase{"empty text", ""},
                      RoundTripCase{"bytes", Bytes{0, 1, 255}},
                      RoundTripCase{"empty bytes", Bytes{}},
                      RoundTripCase{"nested list", List{1, "x", List{2.5, false}}},
                      RoundTripCase{"empty list", List{}},
                      RoundTripCase{
                          "dictionary in insertion order",
                          Dictionary{{"z", 1}, {"a", List{}}, {"m", Dictionary{{"k", true}}}}}));

TEST(PropertyList, ParsesBinaryFormAndDates) {
  const std::optional<Value> parsed = PropertyList::parse(kBinaryPlist);
  ASSERT_TRUE(parsed.has_value());
  expectIdentical(*parsed, Dictionary{{"name", "司机"},
                                      {"count", -7},
                                      {"ratio", 2.5},
                                      {"ok", true},
                                      {"blob", Bytes{0x00, 0xff}},
                                      {"when", k2001Plus10Seconds},
                                      {"list", List{1, "x"}}});

  const std::optional<Value> date =
      PropertyList::parse(R"(<plist version="1.0"><date>2001-01-01T00:00:10Z</date></plist>)");
  ASSERT_TRUE(date.has_value());
  // An XML <date> reads as the same Double as the binary one.
  expectIdentical(*date, k2001Plus10Seconds);
}

TEST(PropertyList, SkipsValuesWithNoPropertyListForm) {
  const Value mixed = Dictionary{{"kept", 1},
                                 {"null", Value::null},
                                 {"object", std::make_shared<Object>()},
                                 {"list", List{Value::null, "x"}}};
  const std::optional<Value> parsed = PropertyList::parse(PropertyList::toXml(mixed));
  ASSERT_TRUE(parsed.has_value());
  // Null and Object members are dropped, including the null inside the list, which shrinks it to
  // one element.
  expectIdentical(*parsed, Dictionary{{"kept", 1}, {"list", List{"x"}}});

  EXPECT_EQ(PropertyList::toXml(Value::null), "");
  TempFolder folder;
  EXPECT_FALSE(PropertyList::writeFile(folder.path() / "null.plist", Value::null));
  // A value with nothing to write makes writeFile fail without creating the file or a temporary.
  EXPECT_EQ(entryCount(folder.path()), 0u);
}

class PropertyListCorrupt : public ::testing::TestWithParam<std::string> {};

TEST_P(PropertyListCorrupt, IsNotAValueInMemoryOrOnDisk) {
  EXPECT_FALSE(PropertyList::parse(GetParam()).has_value());
  TempFolder folder;
  const auto path = folder.path() / "corrupt.plist";
  writeBytes(path, GetParam());
  EXPECT_FALSE(PropertyList::readFile(path).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    DamagedInputs, PropertyListCorrupt,
    ::testing::Values("", "garbage", R"(<plist version="1.0"><dict><key>a</key>)",
                      "<plist version=\"1.0\"><string>unterminated", "bplist00 not really binary",
                      kBinaryPlist.substr(0, kBinaryPlist.size() / 2), std::string("\0\0\0\0", 4)));

TEST(PropertyList, DamagedBinaryNeverCrashes) {
  // Feeds every prefix, then every single byte with all its bits flipped. Results are ignored;
  // parse only has to return.
  for (std::size_t length = 0; length < kBinaryPlist.size(); ++length) {
    (void)PropertyList::parse(kBinaryPlist.substr(0, length));
  }
  for (std::size_t i = 0; i < kBinaryPlist.size(); ++i) {
    std::string damaged = kBinaryPlist;
    damaged[i] = static_cast<char>(~damaged[i]);
    (void)PropertyList::parse(damaged);
  }
}

// `depth` lists, each inside the one before.
Value nestedLists(std::size_t depth) {
  Value value = List{};
  // depth 3 gives [[[]]]; depth 0 and depth 1 both give one empty list.
  for (std::size_t i = 1; i < depth; ++i) value = List{value};
  return value;
}

// A binary property list with two-byte offsets and references; the first object is the root.
std::string binaryPlist(const std::vector<std::string>& objects) {
  // Writes the low 16 bits of n big-endian, so values up to 65535 fit.
  const auto twoBytes = [](std::size_t n) {
    return std::string{static_cast<char>(n >> 8), static_cast<char>(n & 0xff)};
  };
  std::string bytes = "bplist00";
  std::string table;
  for (const std::string& object : objects) {
    // Each object's offset from the start of the file goes into the offset table in order, so
    // object i is referred to by index i.
    table += twoBytes(bytes.size());
    bytes += object;
  }
  std::string trailer(32, '\0');
  // Bytes 6 and 7 of the 32-byte trailer give the offset and reference sizes, both 2. The object
  // count fills the low two bytes of the field ending at byte 16, and the table's start the low
  // two bytes ending at byte 32. The root index field stays zero.
  trailer[6] = trailer[7] = 2;
  trailer.replace(14, 2, twoBytes(objects.size()));
  trailer.replace(30, 2, twoBytes(bytes.size()));
  // For nestedBinary(3) the three objects sit at offsets 8, 11 and 14, the table starts at 15, and
  // the trailer follows it.
  return bytes + table + trailer;
}

// Arrays nested `depth` deep; with `shared`, each holds the next one twice.
std::string nestedBinary(std::size_t depth, bool shared = false) {
  std::vector<std::string> objects;
  for (std::size_t i = 1; i < depth; ++i) {
    // Object i-1 refers to object i, so index 0 is the outermost array and the last index the
    // innermost.
    const std::string next = {static_cast<char>(i >> 8), static_cast<char>(i & 0xff)};
    objects.push_back(shared ? "\xA2" + next + next : "\xA1" + next);
  }
  // The innermost array refers to nothing, which ends the chain.
  objects.emplace_back("\xA0");
  return binaryPlist(objects);
}

std::string nestedXml(std::size_t depth) {
  std::string xml = "<plist version=\"1.0\">";
  for (std::size_t i = 0; i < depth; ++i) xml += "<array>";
  for (std::size_t i = 0; i < depth; ++i) xml += "</array>";
  return xml + "</plist>";
}

TEST(PropertyList, NestingUpToTheLimitIsRead) {
  const Value deepest = nestedLists(kMaxValueDepth);
  const std::optional<Value> parsed = PropertyList::parse(PropertyList::toXml(deepest));
  ASSERT_TRUE(parsed.has_value());
  // Exactly kMaxValueDepth levels must read, in both the XML and the binary form.
  EXPECT_EQ(*parsed, deepest);
  EXPECT_EQ(PropertyList::parse(nestedBinary(kMaxValueDepth)), deepest);
}

struct UnsafeCase {
  const char* label;
  std::string bytes;
};

void PrintTo(const UnsafeCase& c, std::ostream* out) {
  *out << c.label;
}

class PropertyListUnsafe : public ::testing::TestWithParam<UnsafeCase> {};

// What libplist would crash, hang or run out of memory on is not a property list.
TEST_P(PropertyListUnsafe, IsRefused) {
  EXPECT_FALSE(PropertyList::parse(GetParam().bytes).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    ForLibplist, PropertyListUnsafe,
    ::testing::Values(UnsafeCase{"key holding U+0000",
                                 binaryPlist({std::string("\xD1\x00\x01\x00\x02", 5),
                                              std::string("\x63\x4e\x09\x00\x00\x00\x62", 7),
                                              "\x10\x01"})},
                      UnsafeCase{"one level too deep as written",
                                 PropertyList::toXml(nestedLists(kMaxValueDepth + 1))},
                      UnsafeCase{"XML nested 10000 deep", nestedXml(10000)},
                      UnsafeCase{"binary one level too deep", nestedBinary(kMaxValueDepth + 1)},
                      UnsafeCase{"binary nested 10000 deep", nestedBinary(10000)},
                      UnsafeCase{"containers referenced twice", nestedBinary(64, true)}));

TEST(PropertyList, MissingFileIsNotAValue) {
  TempFolder folder;
  EXPECT_FALSE(PropertyList::readFile(folder.path() / "missing.plist").has_value());
}

TEST(PropertyList, WrittenFileIsOwnerOnlyEvenOverAWiderOne) {
  TempFolder folder;
  const auto path = folder.path() / "defaults.plist";
  writeBytes(path, "old");
  // The old file is widened first, so the check shows that writeFile sets the mode instead of
  // keeping the existing one.
  ASSERT_EQ(::chmod(path.c_str(), 0644), 0);

  ASSERT_TRUE(PropertyList::writeFile(path, Dictionary{{"k", 1}}));
  EXPECT_EQ(permissions(path), 0600u);
  // An explicit mode is applied as given.
  ASSERT_TRUE(PropertyList::writeFile(path, Dictionary{{"k", 2}}, 0640));
  EXPECT_EQ(permissions(path), 0640u);
  // A single entry means the rewrite replaced the file without leaving a temporary beside it.
  EXPECT_EQ(entryCount(folder.path()), 1u);
}

// Caps the size of files this process may write, as a full disk would.
class FileSizeLimit final {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process.
    previous_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved_;
    // Only the soft limit changes, and saved_ keeps the original for the destructor.
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;
  // The limit is restored before the handler, so no write can exceed the cap while the default
  // action is back in place.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST(PropertyList, FailedWriteLeavesOldFileAndNoTemporary) {
  TempFolder folder;
  const auto path = folder.path() / "defaults.plist";
  ASSERT_TRUE(PropertyList::writeFile(path, Dictionary{{"k", "old"}}));
  const std::string old_bytes = readBytes(path);

  bool written = true;
  {
    // 16 bytes above the old file's size is far too little for the 4096-byte value, so the new
    // write cannot finish.
    const FileSizeLimit full_disk(old_bytes.size() + 16);
    written = PropertyList::writeFile(path, Dictionary{{"k", std::string(4096, 'n')}});
  }
  EXPECT_FALSE(written);
  // The old file must be unchanged byte for byte.
  EXPECT_EQ(readBytes(path), old_bytes);
  EXPECT_EQ(entryCount(folder.path()), 1u);

  // A folder in the way: the rename fails after the temporary file was written.
  const auto blocked = folder.path() / "blocked.plist";
  std::filesystem::create_directory(blocked);
  EXPECT_FALSE(PropertyList::writeFile(blocked, Dictionary{{"k", 1}}));
  // The two entries are defaults.plist and the blocked folder, so the temporary was removed after
  // the failed rename.
  EXPECT_EQ(entryCount(folder.path()), 2u);
}

}  // namespace
}  // namespace platform
