/*
 * Tests the CRBoost::object helpers. tryMethod calls an interface member only when the receiver's
 * dynamic type implements that interface. The property-list readers return either a class's own
 * declared property names or the names collected up an explicit superclass chain until a named
 * ancestor. Vehicle and Van form a two-level chain over BaseDomain, and each one's
 * superclassProperties lists its ancestors nearest first. nullToNil is checked against null,
 * absent, text and zero values.
 */
#include "app/ui/CRBoostObject.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/model/BaseDomain.h"
#include "app/model/Owner.h"

namespace CRBoost::object {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// ---- tryMethod: an interface declares the calls; only objects that implement it answer.

class Refreshing {
 public:
  virtual ~Refreshing() = default;
  virtual void refresh() = 0;
  virtual int refreshWith(const std::string& reason, int times) = 0;
};

// Screen itself does not derive from Refreshing, so only the subclass can answer the calls.
class Screen : public platform::Object {};

class RefreshingScreen final : public Screen, public Refreshing {
 public:
  void refresh() override { calls.push_back("refresh"); }
  int refreshWith(const std::string& reason, int times) override {
    calls.push_back(reason + " x" + std::to_string(times));
    return times;
  }
  std::vector<std::string> calls;
};

TEST(CRBoostObjectTest, TryMethodCallsOnlyAReceiverThatHasTheMethod) {
  auto answering = std::make_shared<RefreshingScreen>();
  // The receiver is passed as a Screen pointer, so tryMethod has to find Refreshing from the
  // dynamic type rather than the static one.
  const std::shared_ptr<Screen> asScreen = answering;
  tryMethod(asScreen, &Refreshing::refresh);
  // Arguments after the member pointer are forwarded to it; the recorded "push x2" shows both the
  // reason and the count reached refreshWith.
  tryMethod(asScreen, &Refreshing::refreshWith, std::string("push"), 2);
  EXPECT_THAT(answering->calls, ElementsAre("refresh", "push x2"));

  // A plain Screen has no Refreshing base, and a null pointer has no object; both calls must
  // return without effect.
  tryMethod(std::make_shared<Screen>(), &Refreshing::refresh);  // does not respond: nothing
  tryMethod(std::shared_ptr<Screen>(), &Refreshing::refresh);   // nil: nothing
}

// ---- Property lists: a small class chain with properties at two levels.

class Vehicle : public BaseDomain {
 public:
  static std::span<const PropertyDescriptor> properties() {
    // Static constexpr storage keeps the table alive after the function returns, so the returned
    // span does not dangle.
    static constexpr PropertyDescriptor kTable[] = {
        property<&Vehicle::plate>("plate", PropertyKind::Text),
        property<&Vehicle::seats>("seats", PropertyKind::Int),
    };
    return kTable;
  }
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  // Ancestors are listed nearest first, ending at BaseDomain.
  std::vector<ClassProperties> superclassProperties() const override {
    return {ClassProperties::of<BaseDomain>()};
  }

  platform::Value plate;
  int seats = 0;
};

class Van final : public Vehicle {
 public:
  static std::span<const PropertyDescriptor> properties() {
    static constexpr PropertyDescriptor kTable[] = {
        property<&Van::load>("load", PropertyKind::Double),
    };
    return kTable;
  }
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
  std::vector<ClassProperties> superclassProperties() const override {
    // Van lists the whole chain itself instead of deferring to Vehicle, so a walk reads this list
    // in order: Vehicle, then BaseDomain.
    return {ClassProperties::of<Vehicle>(), ClassProperties::of<BaseDomain>()};
  }

  double load = 0;
};

TEST(CRBoostObjectTest, PropertyListIsTheOwnClassOnly) {
  // Only the class's own table is read: Van gives "load" without Vehicle's "plate" and "seats".
  EXPECT_THAT(propertyList(Van()), ElementsAre("load"));
  EXPECT_THAT(propertyList(Vehicle()), ElementsAre("plate", "seats"));
  EXPECT_THAT(propertyList(BaseDomain()), IsEmpty());
  EXPECT_EQ(propertyList(Owner()).front(), "name");
}

TEST(CRBoostObjectTest, WalkStopsBeforeTheAncestorOrGoesToTheRoot) {
  const Van van;
  // The walk collects tables from the object's class upward and stops before the named ancestor,
  // so stopping at Vehicle keeps only Van's entry.
  EXPECT_THAT(propertyListWalkToAncestor<Vehicle>(van), ElementsAre("load"));
  EXPECT_THAT(propertyListWalkToAncestor<BaseDomain>(van), ElementsAre("load", "plate", "seats"));
  // Naming the object's own class stops the walk before anything is collected.
  EXPECT_THAT(propertyListWalkToAncestor<Van>(van), IsEmpty());
  // Owner is not in Van's chain, so the walk runs to the root; since BaseDomain declares nothing,
  // the result matches the BaseDomain case.
  EXPECT_THAT(propertyListWalkToAncestor<Owner>(van), ElementsAre("load", "plate", "seats"));
  EXPECT_THAT(propertyListWalkToAncestor<Vehicle>(Vehicle()), IsEmpty());
  // An entity: its own table, since its superclasses declare nothing.
  EXPECT_EQ(propertyListWalkToAncestor<BaseDomain>(Owner()), propertyList(Owner()));
}

TEST(CRBoostObjectTest, NullToNilTurnsOnlyNullIntoAbsent) {
  // Only the explicit null kind becomes absent, and a value that is already absent stays absent.
  EXPECT_TRUE(nullToNil(platform::Value(platform::Value::null)).isAbsent());
  EXPECT_EQ(nullToNil(platform::Value("王师傅")).text(), "王师傅");
  // Zero is a real integer rather than null, so its kind is kept.
  EXPECT_EQ(nullToNil(platform::Value(0)).kind(), platform::Value::Kind::Integer);
  EXPECT_TRUE(nullToNil(platform::Value()).isAbsent());
}

}  // namespace
}  // namespace CRBoost::object
