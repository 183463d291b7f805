#include "app/AppClasses.h"

#include <string>

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

namespace {

// Scenes of the screens the start-up and the router open, built later.
constexpr const char* kPlaceholderScenes[] = {"ListeningOrderVC"};

}  // namespace

void AppClasses::registerAll() {
  for (const char* identifier : kPlaceholderScenes) {
    ClassRegistry::registerPlaceholder(
        identifier, [identifier] { return PlaceholderViewController::create(identifier); });
  }
}
