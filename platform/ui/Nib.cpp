/*
 * Reads a nib's layout file, takes its top-level object specs and has the loader build them
 * against one shared source that records the file for errors. initWithNibName defers that same
 * load until the controller's view is first needed.
 */
#include "platform/ui/Nib.h"

#include <utility>

#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutNode.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

std::vector<std::shared_ptr<View>> Nib::loadNamed(std::string_view name,
                                                  const std::shared_ptr<LayoutOwner>& owner) {
  const auto path = LayoutLoader::path("nibs", name);
  const auto layout = path ? LayoutLoader::readFile(*path) : std::nullopt;
  if (!layout) {
    // The error names the resolved path when one exists, else only the bare name.
    throw LayoutError(path ? path->string() : std::string(name), "no nib named", std::string(name));
  }
  // The scene and segues stay empty, since a nib is not a storyboard scene.
  auto source = std::make_shared<LayoutSource>(LayoutSource{path->string(), {}, {}});
  LayoutNode nib(*layout, source, owner);
  const std::vector<Value> specs = nib.elements("topLevelObjects");
  // Called once the specs have been taken out, before any view is built.
  nib.finish();
  return LayoutLoader::load(source, owner, specs);
}

void Nib::initWithNibName(ViewController& controller, std::string name) {
  controller.setViewLoader([name = std::move(name)](ViewController& owner) {
    const std::vector<std::shared_ptr<View>> objects =
        loadNamed(name, std::dynamic_pointer_cast<LayoutOwner>(owner.shared_from_this()));
    if (objects.empty()) {
      throw LayoutError(LayoutLoader::path("nibs", name)->string(), "no top-level view in the nib",
                        name);
    }
    // Only the first top-level view becomes the controller's view, though all of them were built.
    return objects.front();
  });
}

}  // namespace platform::ui
