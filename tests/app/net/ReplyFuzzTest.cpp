// Random replies through the envelope and the mapping: whatever the server sends, exactly one
// closure runs, the list has one entry per class, and nothing crashes (run under the sanitizers).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "app/model/Bill.h"
#include "app/model/CommonTools.h"
#include "app/model/ObjClass.h"
#include "app/model/Order.h"
#include "app/net/Pagination.h"
#include "app/net/ResponseModel.h"
#include "platform/foundation/Json.h"
#include "platform/foundation/Value.h"

namespace {

using platform::Dictionary;
using platform::List;
using platform::Value;

// Builds random replies from a seeded Mersenne Twister, so the same seed always gives the same
// sequence. Dictionary keys come from the real property tables plus a few extra names, so most
// members reach real mapping code instead of being skipped as unknown.
class RandomReplies {
 public:
  explicit RandomReplies(std::uint32_t seed) : random_(seed) {
    // Gathers the property names of the four mapped models. A name found in more than one table is
    // simply drawn more often.
    for (const auto& table : {Order::properties(), Bill::properties(), Pagination::properties(),
                              ResponseModel::properties()}) {
      for (const PropertyDescriptor& property : table) keys_.emplace_back(property.name);
    }
    // Adds the member names the test asks the entry points for, one name no model has, and the
    // empty key.
    keys_.insert(keys_.end(), {"bill", "order", "orders", "unknown", ""});
  }

  // A reply: mostly an envelope-like dictionary, sometimes any value at all.
  Value reply() {
    // chance(10) holds one time in ten, so about 10% of replies are any value up to three levels
    // deep and are often not a dictionary.
    if (chance(10)) return value(3);
    Dictionary envelope;
    // "success" is left out one time in five. Otherwise it takes a value from a mix of forms the
    // envelope accepts and forms it rejects.
    if (!chance(5))
      envelope.set("success", pick<Value>({1, 0, true, "1", "0", 2, 1.0, Value::null}));
    if (chance(2)) envelope.set("error_code", value(1));
    // "data" is missing one time in six. When it is present, a quarter of the time it is an
    // arbitrary value, and otherwise a dictionary of real property names.
    if (!chance(6)) envelope.set("data", chance(4) ? value(2) : entities());
    if (chance(3)) envelope.set("pagination", value(2));
    if (chance(3)) envelope.set("orders", value(3));
    return envelope;
  }

  // A dictionary whose members name real properties, holding random values.
  Value entities() {
    Dictionary dictionary;
    // Draws 0 to 12 members, so a key can be drawn twice for the same dictionary.
    const int count = uniform(0, 12);
    for (int i = 0; i < count; ++i) dictionary.set(key(), value(3));
    return dictionary;
  }

  Value value(int depth) {
    // Cases 7 to 9 build containers and are only reachable while depth is above 0. At depth 0 only
    // scalars come out, so value(3) nests at most three container levels.
    switch (uniform(0, depth > 0 ? 9 : 6)) {
      case 0:
        return Value::null;
      case 1:
        return chance(2);
      case 2:
        // The extreme integers test numeric conversion at the limits of a 64-bit value.
        return pick<Value>({0, 1, -7, 4003, INT64_MAX, INT64_MIN});
      case 3:
        return pick<Value>({0.0, 3.5, -1e300, 1e300, 4003.5});
      case 4:
        return pick<Value>({"", "1", "12.5", "abc", "1e999", "-", "4003", "暂无数据"});
      case 5:
        // A default-constructed Value, as opposed to the explicit Value::null in case 0.
        return Value();
      case 6:
        return pick<Value>({" 7", "0x1F", "nan", "inf"});
      case 7: {
        List list;
        const int count = uniform(0, 4);
        for (int i = 0; i < count; ++i) list.push_back(value(depth - 1));
        return list;
      }
      default: {
        Dictionary dictionary;
        const int count = uniform(0, 6);
        for (int i = 0; i < count; ++i) dictionary.set(key(), value(depth - 1));
        return dictionary;
      }
    }
  }

 private:
  // True with probability 1/oneIn. For example, chance(4) hits when the draw from [1, 4] is 1,
  // which is 25% of the time.
  bool chance(int oneIn) { return uniform(1, oneIn) == 1; }
  int uniform(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  std::string key() { return pick<std::string>(keys_); }
  template <typename T>
  T pick(const std::vector<T>& choices) {
    // Draws an index uniformly from [0, size - 1]. Every caller here passes a non-empty list.
    return choices[static_cast<std::size_t>(uniform(0, static_cast<int>(choices.size()) - 1))];
  }

  std::mt19937 random_;
  std::vector<std::string> keys_;
};

// The fixed seed makes a failing reply reproducible, and SCOPED_TRACE prints that reply's JSON
// text.
TEST(ReplyFuzzTest, RandomRepliesNeverBreakTheEnvelopeOrTheMapping) {
  RandomReplies random(20240601);
  const std::vector<ObjClass> classes = {ObjClass::of<Bill>(), ObjClass::of<Order>(),
                                         ObjClass::array(), ObjClass::of<Pagination>()};
  const std::vector<std::string> names = {"bill", "order", "orders", "pagination"};

  for (int i = 0; i < 3000; ++i) {
    // Through JSON text and back, as replies arrive.
    const Value reply = platform::Json::parse(platform::Json::write(random.reply())).value();
    SCOPED_TRACE(platform::Json::write(reply));
    // Counts closure calls across the five entry points below. Each must call exactly one of its
    // two closures, so the expected total is 5.
    int calls = 0;
    auto onList = [&](const Value& list, const Value&) {
      ++calls;
      // Every list handed on has one slot per requested class, whatever "data" holds.
      EXPECT_EQ(list.count(), classes.size());
    };
    auto onValue = [&](const Value&, const Value&) { ++calls; };
    auto onError = [&](const std::string&) { ++calls; };
    auto onErrorData = [&](const std::string&, const Value&) { ++calls; };

    // The first result is the reference. Every other entry point must reach the same verdict, so
    // success depends only on the envelope and not on how the data is mapped.
    const bool ok = ResponseModel::initWithAttributes(reply, classes, names, onList, onError);
    EXPECT_EQ(
        ResponseModel::initWithBacicArrayMixedAttributes(reply, classes, names, onList, onError),
        ok);
    EXPECT_EQ(ResponseModel::initWithAttributes(reply, onValue, onError), ok);
    EXPECT_EQ(ResponseModel::initWithAttributesWithErrorData(reply, onValue, onErrorData), ok);
    EXPECT_EQ(ResponseModel::initWithSingleClassAttributes(reply, ObjClass::of<Order>(), "orders",
                                                           onValue, onError),
              ok);
    EXPECT_EQ(calls, 5);

    // The results are thrown away. This only drives the per-class mapping on arbitrary "data"
    // values so the sanitizers can catch memory errors.
    for (const ObjClass& cls : classes) CommonTools::initArrayWithAttributes(reply["data"], cls);
  }
}

}  // namespace
