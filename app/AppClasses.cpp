#include "app/AppClasses.h"

#include <string>

#include "app/PlaceholderViewController.h"
#include "platform/ui/ClassRegistry.h"

using platform::ui::ClassRegistry;

namespace {

// Scenes of the screens the start-up and the router open, built later.
constexpr const char* kPlaceholderScenes[] = {"rewardVC", "rewardNoMoneyVC"};
// Screens built in code, made by class name: the router's and the listening screen's.
constexpr const char* kPlaceholderClasses[] = {
    "VLOrderProgressViewController", "VLAppraiseViewController", "VLProfileViewController"};

}  // namespace

void AppClasses::registerAll() {
  for (const char* identifier : kPlaceholderScenes) {
    ClassRegistry::registerPlaceholder(
        identifier, [identifier] { return PlaceholderViewController::create(identifier); });
  }
  for (const char* className : kPlaceholderClasses) {
    ClassRegistry::registerViewController(
        className, [className] { return PlaceholderViewController::create(className); });
  }
}
