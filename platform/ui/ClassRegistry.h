// ClassRegistry: the controller and view classes that layouts name by their class names, and
// the stand-ins for scenes whose screens are not built yet. The application registers its
// classes at start, before any layout loads:
//
//   ClassRegistry::registerViewController("LoginVC", [] { return LoginVC::create(); });
//   ClassRegistry::registerView("ReceivedOrdersCell", [] { return ReceivedOrdersCell::create(); });
//   ClassRegistry::registerPlaceholder("orderProgressVC");   // titled "orderProgressVC" for now
//
// Registering a name again replaces its factory; an empty class factory removes the class. Main
// thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform::ui {

class View;
class ViewController;

class ClassRegistry final {
 public:
  using ViewControllerFactory = std::function<std::shared_ptr<ViewController>()>;
  using ViewFactory = std::function<std::shared_ptr<View>()>;

  static void registerViewController(std::string className, ViewControllerFactory factory);
  static void registerView(std::string className, ViewFactory factory);
  // A stand-in for the storyboard scene `identifier`, made when the scene has no layout or its
  // class is not registered. Without a factory: a plain ViewController titled with the
  // identifier.
  static void registerPlaceholder(std::string identifier, ViewControllerFactory factory = {});

  // Null for a name nobody registered.
  static std::shared_ptr<ViewController> makeViewController(std::string_view className);
  static std::shared_ptr<View> makeView(std::string_view className);
  static std::shared_ptr<ViewController> makePlaceholder(std::string_view identifier);
  static bool hasPlaceholder(std::string_view identifier);

  // Forgets every registration (between tests).
  static void reset();
};

}  // namespace platform::ui
