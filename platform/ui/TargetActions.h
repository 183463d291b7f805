// TargetActions: the target-action registrations of a control or a gesture recogniser.
//
// A registration is a target identity (any pointer; it is compared, never followed), an action
// name and a closure, filed under one event bit. The same target, name and event registered
// twice count once, as on the platform; the closure itself is not compared. Closures that call
// into their target hold it weakly.
//
//   TargetActions<Control> actions;
//   actions.add(screen, "onClickLogin:", bindWeak(*screen, &LoginVC::onClickLogin),
//               kTouchUpInside);
//   actions.send(button, kTouchUpInside);
//
// Main thread only.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::ui {

template <class Sender>
class TargetActions {
 public:
  using Action = std::function<void(Sender&)>;

  // Registers the action for each bit of `events`.
  void add(const void* target, std::string name, Action action, unsigned events) {
    for (unsigned bit = 1; bit != 0; bit <<= 1) {
      if ((events & bit) != 0 && !contains(target, name, bit)) {
        entries_.push_back({target, name, bit, action});
      }
    }
  }

  // A null target matches every target, an empty name every action.
  void remove(const void* target, std::string_view name, unsigned events) {
    std::erase_if(entries_, [&](const Entry& e) { return matches(e, target, name, events); });
  }

  // Calls the actions registered for any of the events, in the order they were added. Actions
  // added or removed meanwhile take effect from the next send.
  void send(Sender& sender, unsigned events) const {
    std::vector<Action> due;
    for (const Entry& e : entries_) {
      if ((e.event & events) != 0) due.push_back(e.action);
    }
    for (const Action& action : due) {
      if (action) action(sender);
    }
  }

  // The names registered for the target (null: any target) under any of the events, in order.
  std::vector<std::string> names(const void* target, unsigned events) const {
    std::vector<std::string> found;
    for (const Entry& e : entries_) {
      if (matches(e, target, {}, events)) found.push_back(e.name);
    }
    return found;
  }

 private:
  struct Entry {
    const void* target;
    std::string name;
    unsigned event;
    Action action;
  };

  static bool matches(const Entry& e, const void* target, std::string_view name, unsigned events) {
    return (e.event & events) != 0 && (target == nullptr || e.target == target) &&
           (name.empty() || e.name == name);
  }

  bool contains(const void* target, std::string_view name, unsigned event) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
      return e.target == target && e.name == name && e.event == event;
    });
  }

  std::vector<Entry> entries_;
};

}  // namespace platform::ui
