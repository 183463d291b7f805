// Responder: who receives typing. Each window (each tree of views outside windows) has at most
// one first responder; View::becomeFirstResponder() and resignFirstResponder() keep this
// registry, and the device sends typed text to the first responder of its window.
//
//   if (auto focused = Responder::firstResponder(*window)) { ... }
//
// Main thread only.
#pragma once

#include <memory>

namespace platform::ui {

class View;

class Responder {
 public:
  // The first responder of the tree (window) that holds `view`, or null.
  static std::shared_ptr<View> firstResponder(const View& view);

 private:
  friend class View;
  // Records the view as its tree's first responder (the tree has none at that moment).
  static void set(const std::shared_ptr<View>& view);
  static void clear(const View& view);
  static bool isFirstResponder(const View& view);
};

}  // namespace platform::ui
