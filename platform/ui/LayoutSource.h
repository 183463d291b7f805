// LayoutSource: where the views being loaded come from: the layout file (named in every
// LayoutError) and, for a storyboard scene, the scene's controller and segues, which the
// scene's segue actions perform.
//
//   auto source = std::make_shared<LayoutSource>(
//       LayoutSource{path.string(), controller, {"toRegister"}});
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

class ViewController;

struct LayoutSource {
  std::string file;
  // Empty outside a storyboard scene.
  std::weak_ptr<ViewController> scene;
  std::vector<std::string> segues;

  bool hasSegue(std::string_view identifier) const {
    return std::find(segues.begin(), segues.end(), identifier) != segues.end();
  }
};

}  // namespace platform::ui
