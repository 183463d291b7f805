// LayoutOwner: an object a layout connects to: a screen whose scene or nib names its outlets and
// actions, or a view (a cell, a panel) whose subviews do. The owner declares each connection with
// its type; loading stores the views into the declared members, wires the actions to the controls
// and fails with a LayoutError on a name the owner does not declare or a view of the wrong type.
//
//   class LoginVC final : public BaseVC, public LayoutOwner {
//     void declareConnections(Connections& c) override {
//       c.outlet("txtPhoneNumber", txtPhoneNumber_);        // std::weak_ptr<TextField>
//       c.action("onClickLogin:", &LoginVC::onClickLogin);  // void onClickLogin(Control&)
//       c.action("back", &LoginVC::back);                   // or void back()
//     }
//     void awakeFromNib() override { /* every outlet is connected by now */ }
//   };
//
// A subclass that adds connections calls its base's declareConnections() first. Actions hold
// their owner weakly. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/foundation/BindWeak.h"
#include "platform/ui/Control.h"
#include "platform/ui/View.h"

namespace platform::ui {

class Connections;

class LayoutOwner {
 public:
  virtual ~LayoutOwner() = default;

  // Declares the outlets and actions a layout may connect to this object.
  virtual void declareConnections(Connections& connections) = 0;
  // Called once the layout that made this object has connected everything in it: for a view,
  // after its layout (scene, nib or prototype) is built; for a scene's controller, when the
  // storyboard makes it, before its view loads.
  virtual void awakeFromNib() {}
};

// The outlets and actions one owner declares, by name.
class Connections final {
 public:
  // Stores a view into its member; false when the view is not of the member's type.
  using OutletSetter = std::function<bool(const std::shared_ptr<View>& view)>;

  explicit Connections(std::weak_ptr<LayoutOwner> owner) : owner_(std::move(owner)) {}

  // The outlet `name` takes a view of type T (or derived) into `slot`, a member of the owner.
  template <class T>
  requires std::is_base_of_v<View, T>
  void outlet(std::string name, std::weak_ptr<T>& slot) {
    outlets_[std::move(name)] = setter(slot);
  }
  template <class T>
  requires std::is_base_of_v<View, T>
  void outlet(std::string name, std::shared_ptr<T>& slot) {
    outlets_[std::move(name)] = setter(slot);
  }

  // The action `name` calls the owner's member function, with the sender or without.
  template <class Owner>
  void action(std::string name, void (Owner::*method)(Control& sender)) {
    actions_[std::move(name)] = bindWeak(declaring<Owner>(), method);
  }
  template <class Owner>
  void action(std::string name, void (Owner::*method)()) {
    actions_[std::move(name)] = [call = bindWeak(declaring<Owner>(), method)](Control&) { call(); };
  }

  // ---- For the loader: null when the owner declares no such name.
  const OutletSetter* findOutlet(std::string_view name) const;
  const Control::Action* findAction(std::string_view name) const;

 private:
  template <class Slot>
  static OutletSetter setter(Slot& slot) {
    using T = typename Slot::element_type;
    return [&slot](const std::shared_ptr<View>& view) {
      auto typed = std::dynamic_pointer_cast<T>(view);
      if (typed) slot = typed;
      return typed != nullptr;
    };
  }

  // The owner, which the loader keeps alive while it declares its connections.
  template <class Owner>
  Owner& declaring() const {
    return dynamic_cast<Owner&>(*owner_.lock());
  }

  std::weak_ptr<LayoutOwner> owner_;
  std::map<std::string, OutletSetter, std::less<>> outlets_;
  std::map<std::string, Control::Action, std::less<>> actions_;
};

}  // namespace platform::ui
