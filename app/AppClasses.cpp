#include "app/AppClasses.h"

#include <string>

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

namespace {

// Screens built in code, made by class name, not built yet: the listening screen's profile.
constexpr const char* kPlaceholderClasses[] = {"VLProfileViewController"};

}  // namespace

void AppClasses::registerAll() {
  for (const char* className : kPlaceholderClasses) {
    ClassRegistry::registerViewController(
        className, [className] { return PlaceholderViewController::create(className); });
  }
}
