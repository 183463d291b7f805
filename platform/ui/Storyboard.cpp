/*
 * Reads scene layout files lazily and caches each one by identifier, misses included. It turns a
 * scene into its registered controller, which gets its identifier, titles, a lazy view loader and
 * a segue performer before awakeFromNib runs. A segue performer finds its segue by identifier and
 * calls perform. perform makes the destination through the same instantiate path, lets the source
 * prepare it, then pushes or presents it.
 */
#include "platform/ui/Storyboard.h"

#include <utility>

#include "platform/ui/ClassRegistry.h"
#include "platform/ui/LayoutLoader.h"
#include "platform/ui/LayoutNode.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

namespace platform::ui {

std::shared_ptr<Storyboard> Storyboard::storyboardWithName(std::string_view name) {
  return std::shared_ptr<Storyboard>(new Storyboard(std::string(name)));
}

std::shared_ptr<ViewController> Storyboard::instantiateViewControllerWithIdentifier(
    std::string_view identifier) {
  const Scene* found = scene(identifier);
  std::shared_ptr<ViewController> controller =
      found != nullptr ? ClassRegistry::makeViewController(found->className) : nullptr;
  // With no scene or no registered class, the placeholder is tried. A scene that exists but has an
  // unknown class throws only when there is no placeholder either. A missing scene with no
  // placeholder returns null.
  if (!controller) {
    controller = ClassRegistry::makePlaceholder(identifier);
    if (!controller && found != nullptr) {
      throw LayoutError(found->file, "no view controller class is registered as", found->className);
    }
    if (controller) controller->setStoryboardIdentifier(std::string(identifier));
    return controller;
  }
  controller->setStoryboardIdentifier(std::string(identifier));
  // install runs before awakeFromNib, so the controller already has its titles, view loader and
  // segue performer when it wakes.
  install(*controller, *found);
  if (auto owner = std::dynamic_pointer_cast<LayoutOwner>(controller)) owner->awakeFromNib();
  return controller;
}

const Storyboard::Scene* Storyboard::scene(std::string_view identifier) {
  auto found = scenes_.find(identifier);
  if (found == scenes_.end()) {
    std::optional<Scene> read;
    if (const auto path = LayoutLoader::path(name_, identifier)) {
      if (const auto layout = LayoutLoader::readFile(*path)) read = readScene(*path, *layout);
    }
    // A failed read is cached as nullopt as well, so a missing or unreadable file is looked up
    // only once per storyboard object.
    found = scenes_.emplace(std::string(identifier), std::move(read)).first;
  }
  // The returned pointer stays valid as later scenes are cached, because inserting into a std::map
  // does not move existing entries.
  return found->second ? &*found->second : nullptr;
}

Storyboard::Scene Storyboard::readScene(const std::filesystem::path& path,
                                        const Value& layout) const {
  LayoutNode node(layout, std::make_shared<LayoutSource>(LayoutSource{path.string(), {}, {}}),
                  nullptr);
  Scene scene;
  scene.file = path.string();
  scene.className = node.requiredText("class");
  scene.title = node.text("title");
  if (std::optional<LayoutNode> item = node.child("navigationItem")) {
    scene.navigationTitle = item->text("title");
    scene.hidesBackButton = item->boolean("hidesBackButton");
    item->finish();
  }
  scene.view = node.value("view");
  for (LayoutNode& segue : node.children("segues")) {
    Segue read;
    read.identifier = segue.requiredText("identifier");
    read.destination = segue.requiredText("destination");
    // A kind that maps to no value fails as a missing attribute.
    const std::optional<bool> push = segue.choice<bool>("kind", {{"push", true}, {"modal", false}});
    if (!push) segue.fail("missing attribute", "kind");
    read.push = *push;
    // The destination is checked against placeholders and the existence of its file, without
    // reading that file. Two scenes that segue to each other therefore do not read each other
    // recursively.
    if (!hasDestination(read.destination)) {
      segue.fail("no scene or placeholder for the segue's destination", read.destination);
    }
    segue.finish();
    scene.segues.push_back(std::move(read));
  }
  node.finish();
  return scene;
}

bool Storyboard::hasDestination(std::string_view identifier) const {
  if (ClassRegistry::hasPlaceholder(identifier)) return true;
  const auto path = LayoutLoader::path(name_, identifier);
  std::error_code ignored;
  // Filesystem errors go into the error code and count as no file, so the check never throws.
  return path && std::filesystem::is_regular_file(*path, ignored);
}

void Storyboard::install(ViewController& controller, const Scene& scene) {
  if (scene.title) controller.setTitle(*scene.title);
  if (scene.navigationTitle) controller.navigationItem().setTitle(*scene.navigationTitle);
  if (scene.hidesBackButton) controller.navigationItem().setHidesBackButton(*scene.hidesBackButton);

  auto source =
      std::make_shared<LayoutSource>(LayoutSource{scene.file, controller.weak_from_this(), {}});
  for (const Segue& segue : scene.segues) source->segues.push_back(segue.identifier);
  if (scene.view) {
    // The loader captures its own copies of the shared source and the view spec, so the view can
    // be built after this Scene is gone. It keeps the first view that load returns.
    controller.setViewLoader([source, spec = *scene.view](ViewController& owner) {
      return LayoutLoader::load(
                 source, std::dynamic_pointer_cast<LayoutOwner>(owner.shared_from_this()), {spec})
          .front();
    });
  }
  if (!scene.segues.empty()) {
    // The performer holds the storyboard strongly, which keeps it and its cached scenes alive
    // while the controller keeps the performer. An identifier that matches no segue returns false.
    controller.setSeguePerformer([storyboard = shared_from_this(), segues = scene.segues](
                                     ViewController& from, std::string_view identifier) {
      for (const Segue& segue : segues) {
        if (segue.identifier == identifier) return storyboard->perform(segue, from);
      }
      return false;
    });
  }
}

bool Storyboard::perform(const Segue& segue, ViewController& source) {
  std::shared_ptr<ViewController> destination =
      instantiateViewControllerWithIdentifier(segue.destination);
  if (!destination) return false;
  source.prepareForSegue(segue.identifier, destination);
  if (auto navigation = segue.push ? source.navigationController() : nullptr) {
    navigation->pushViewController(destination, true);
  } else {
    source.presentViewController(destination, true);
  }
  return true;
}

}  // namespace platform::ui
