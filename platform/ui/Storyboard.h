// Storyboard: the scenes of one storyboard, each a layout file
// <resources>/layouts/<storyboard>/<identifier>.json (see resources/layouts/README.md), and the
// segues between them.
//
//   auto login = Storyboard::storyboardWithName("Main_iPhone")
//                    ->instantiateViewControllerWithIdentifier("loginVC");
//   navigation->pushViewController(login, true);   // its view is built now, outlets connected
//   login->performSegueWithIdentifier("toRegister");
//
// A scene's controller is its registered class (ClassRegistry), with the scene's identifier and
// title. Its view loads lazily from the scene's view tree, connected to the controller. A segue
// makes the destination scene, calls prepareForSegue() on the source, then pushes the destination
// on the source's navigation controller ("push"; presented when there is none, as on the
// platform) or presents it ("modal"), animated. Scenes are read once per storyboard object.
// Main thread only.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace platform::ui {

class ViewController;

class Storyboard final : public std::enable_shared_from_this<Storyboard> {
 public:
  // Never null; a storyboard without a folder has no scenes.
  static std::shared_ptr<Storyboard> storyboardWithName(std::string_view name);
  Storyboard(const Storyboard&) = delete;
  Storyboard& operator=(const Storyboard&) = delete;

  // The scene's controller; the placeholder (ClassRegistry) when the scene has no layout or its
  // class is not registered; null when there is neither. Throws LayoutError for a scene file
  // that does not fit (not a layout, an unknown attribute or class, a segue to nowhere).
  std::shared_ptr<ViewController> instantiateViewControllerWithIdentifier(
      std::string_view identifier);

 private:
  struct Segue {
    std::string identifier;
    std::string destination;
    bool push = true;
  };
  struct Scene {
    std::string file;
    std::string className;
    std::optional<std::string> title;
    std::optional<std::string> navigationTitle;
    std::optional<bool> hidesBackButton;
    std::optional<Value> view;
    std::vector<Segue> segues;
  };

  explicit Storyboard(std::string name) : name_(std::move(name)) {}

  // Null when the storyboard has no such scene.
  const Scene* scene(std::string_view identifier);
  Scene readScene(const std::filesystem::path& path, const Value& layout) const;
  bool hasDestination(std::string_view identifier) const;
  void install(ViewController& controller, const Scene& scene);
  bool perform(const Segue& segue, ViewController& source);

  std::string name_;
  // By identifier; nullopt for an identifier without a scene.
  std::map<std::string, std::optional<Scene>, std::less<>> scenes_;
};

}  // namespace platform::ui
