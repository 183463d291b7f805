#include "platform/ui/ViewKindRegistry.h"

#include <map>

#include "platform/ui/BuiltinViewKinds.h"

namespace platform::ui {

namespace {

struct Kinds {
  std::map<std::string, ViewKindRegistry::Kind, std::less<>> byName;
  bool builtinsRegistered = false;
};

// The kit's kinds go in on first use, so that a library's registration may replace one.
Kinds& kinds() {
  static Kinds registered;
  if (!registered.builtinsRegistered) {
    registered.builtinsRegistered = true;
    registerBuiltinViewKinds();
  }
  return registered;
}

}  // namespace

const ViewKindRegistry::Kind* ViewKindRegistry::find(std::string_view name) {
  const auto& byName = kinds().byName;
  auto found = byName.find(name);
  return found == byName.end() ? nullptr : &found->second;
}

void ViewKindRegistry::add(std::string name, Kind kind) {
  kinds().byName.insert_or_assign(std::move(name), std::move(kind));
}

}  // namespace platform::ui
