// LayoutError: a layout that does not fit the code that loads it: an outlet or action name the
// owner does not declare, a view kind or class nobody registered, a view that does not fit its
// outlet, an attribute the view's kind does not know, or a file that is not a layout. These are
// faults of the program and its resources, so loading stops at the first one.
//
//   try {
//     scene->view();
//   } catch (const LayoutError& e) {
//     e.file();   // ".../layouts/Main_iPhone/loginVC.json"
//     e.name();   // "phoneFeild"
//   }
#pragma once

#include <stdexcept>
#include <string>

namespace platform::ui {

class LayoutError final : public std::runtime_error {
 public:
  // what() reads `<file>: <problem> "<name>"`.
  LayoutError(std::string file, const std::string& problem, std::string name)
      : std::runtime_error(file + ": " + problem + " \"" + name + "\""),
        file_(std::move(file)),
        name_(std::move(name)) {}

  const std::string& file() const { return file_; }
  // The name that did not match (an outlet, action, kind, class, attribute or value).
  const std::string& name() const { return name_; }

 private:
  std::string file_;
  std::string name_;
};

}  // namespace platform::ui
