// VLObject's copies and JSON form, on a small class of stops.
#include "app/model/VLObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/foundation/Json.h"

namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;

// A stop of a route: its "uuid", a "name" that is "title" in JSON, the "next" stop, "via"
// (stops on the way) and a "note" kept out of the JSON.
class Stop final : public VLObject {
 public:
  // next has kind Any so it can hold a nested Stop, and via has kind List so it can hold several
  // stops.
  static std::span<const PropertyDescriptor> properties() {
    static constexpr PropertyDescriptor kTable[] = {
        property<&Stop::uuid>("uuid", PropertyKind::Text),
        property<&Stop::name>("name", PropertyKind::Text),
        property<&Stop::next>("next", PropertyKind::Any),
        property<&Stop::via>("via", PropertyKind::List),
        property<&Stop::note>("note", PropertyKind::Text),
    };
    return kTable;
  }
  // Returns the same static table, so the base class walks this subclass's properties.
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  // Lets the base make a fresh Stop wherever it needs an object of this class; the copy tests
  // check this by casting the result back to Stop.
  std::shared_ptr<VLObject> newObjectInstance() const override { return std::make_shared<Stop>(); }
  // Only name is renamed: it is written and read as "title", as the dump and load tests check.
  std::map<std::string, std::string> propertyMappingForJSON() const override {
    return {{"name", "title"}};
  }
  // note is neither written to JSON nor read from it.
  std::vector<std::string> propertiesOmittedFromJSON() const override { return {"note"}; }

  // The uuid is derived from the name, for example "UUID-虹桥", so the deep-copy test can see that a
  // copy's uuid changed.
  static std::shared_ptr<Stop> named(std::string stopName) {
    auto stop = std::make_shared<Stop>();
    stop->uuid = "UUID-" + stopName;
    stop->name = std::move(stopName);
    return stop;
  }

  Value uuid;
  Value name;
  Value next;
  Value via;
  Value note;
};

// Builds a start stop with one stop as next and another inside via, plus a note, covering a single
// nested object, a list of objects and an omitted property.
std::shared_ptr<Stop> route() {
  auto start = Stop::named("人民广场");
  start->next = Stop::named("虹桥");
  start->via = List{Value(Stop::named("中山公园"))};
  start->note = "先打电话";
  return start;
}

// Names and the note are copied, the stops in next and via become new objects, and every uuid gets
// a new 36-character value instead of its "UUID-..." text.
TEST(VLObjectTest, ADeepCopyCopiesNestedObjectsAndGivesEveryUuidANewValue) {
  const auto original = route();
  const auto copy = std::dynamic_pointer_cast<Stop>(original->deepCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, Value("人民广场"));
  EXPECT_EQ(copy->note, Value("先打电话"));
  EXPECT_NE(copy->uuid, original->uuid);
  EXPECT_EQ(copy->uuid.text().size(), 36U);

  const auto next = copy->next.objectAs<Stop>();
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, original->next.objectAs<Stop>()) << "a copy, not the same stop";
  EXPECT_EQ(next->name, Value("虹桥"));
  EXPECT_NE(next->uuid, Value("UUID-虹桥"));
  const auto via = copy->via.at(0).objectAs<Stop>();
  ASSERT_NE(via, nullptr);
  EXPECT_NE(via, original->via.at(0).objectAs<Stop>());
  EXPECT_EQ(via->name, Value("中山公园"));
}

// A shallow copy is a new object, but its properties hold the same nested stops and the same uuid
// as the original.
TEST(VLObjectTest, AShallowCopySharesWhatThePropertiesHold) {
  const auto original = route();
  const auto copy = std::dynamic_pointer_cast<Stop>(original->shallowCopy());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, original);
  EXPECT_EQ(copy->uuid, original->uuid);
  EXPECT_EQ(copy->next.objectAs<Stop>(), original->next.objectAs<Stop>());
}

// Parsing the dump back checks the key mapping: title appears instead of name, note is missing,
// and next's own absent next is left out entirely rather than written as null.
TEST(VLObjectTest, TheJsonFormMapsKeysLeavesOutOmittedAndAbsentPropertiesAndNests) {
  const Value json = platform::Json::parse(route()->dumpValueToJSON()).value_or(Value());
  EXPECT_EQ(json["title"], Value("人民广场"));
  EXPECT_TRUE(json["name"].isAbsent());
  EXPECT_TRUE(json["note"].isAbsent());
  EXPECT_EQ(json["next"]["title"], Value("虹桥"));
  EXPECT_TRUE(json["next"]["next"].isAbsent()) << "an absent property is no member";
  EXPECT_EQ(json["via"].at(0)["title"], Value("中山公园"));
}

// The object starts with other values to show that loading overwrites mapped properties and
// replaces next with a new Stop built from the nested dictionary, while note keeps "kept".
TEST(VLObjectTest, LoadingTakesTheMappedKeysAndMakesNestedObjectsOfTheirClass) {
  auto loaded = Stop::named("old");
  loaded->next = Stop::named("old next");
  loaded->note = "kept";
  loaded->loadValueFromJSON(route()->propertyListForJSON());

  EXPECT_EQ(loaded->name, Value("人民广场"));
  EXPECT_EQ(loaded->uuid, Value("UUID-人民广场"));
  EXPECT_EQ(loaded->note, Value("kept")) << "omitted from the JSON both ways";
  const auto next = loaded->next.objectAs<Stop>();
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->name, Value("虹桥"));

  // A null under "title" is skipped rather than clearing name, while "uuid" is overwritten.
  loaded->loadValueFromJSON(Dictionary{{"title", Value::null}, {"uuid", "U2"}});
  EXPECT_EQ(loaded->name, Value("人民广场")) << "a null leaves the property as it was";
  EXPECT_EQ(loaded->uuid, Value("U2"));
}

// A plain VLObject has an empty property table, dumps as "{}" and still deep-copies to a non-null
// object.
TEST(VLObjectTest, TheBaseHasNoPropertiesAndMakesItsOwnKind) {
  const VLObject base;
  EXPECT_TRUE(base.propertyListForJSON().empty());
  EXPECT_EQ(base.dumpValueToJSON(), "{}");
  EXPECT_NE(base.deepCopy(), nullptr);
}

}  // namespace
