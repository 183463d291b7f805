// ViewKindRegistry: the view kinds a layout may name ("Label", "Button", "TableView", ...): how
// to make a view of the kind, how to apply the kind's own attributes, and where its subviews go.
// The kit registers its own kinds; a library with views of its own registers them the same way,
// before any layout that names them loads:
//
//   ViewKindRegistry::registerKind<map::MapView>(
//       "MapView", [](LayoutNode&) { return map::MapView::create(); },
//       [](map::MapView& map, LayoutNode& node) {
//         auto delegate = node.target<map::MapViewDelegate>("delegate");
//         if (delegate) map.setDelegate(*delegate);
//       });
//
// A kind registered again replaces the earlier one. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/ui/LayoutNode.h"
#include "platform/ui/View.h"

namespace platform::ui {

class ViewKindRegistry final {
 public:
  template <class T>
  using Make = std::function<std::shared_ptr<T>(LayoutNode& node)>;
  // Reads the kind's own attributes; the loader applies those of every view and control.
  template <class T>
  using Configure = std::function<void(T& view, LayoutNode& node)>;
  // The view the subviews of the layout go into (a cell's content view); the view itself when
  // the kind has none.
  template <class T>
  using Container = std::function<std::shared_ptr<View>(T& view)>;

  struct Kind {
    std::function<std::shared_ptr<View>(LayoutNode&)> make;
    // Whether a view made by a registered class is of this kind.
    std::function<bool(const View&)> fits;
    std::function<void(View&, LayoutNode&)> configure;
    std::function<std::shared_ptr<View>(View&)> container;
  };

  template <class T>
  requires std::is_base_of_v<View, T>
  static void registerKind(std::string name, Make<T> make, Configure<T> configure = {},
                           Container<T> container = {});
  // Null for a kind nobody registered.
  static const Kind* find(std::string_view name);

 private:
  static void add(std::string name, Kind kind);
};

template <class T>
requires std::is_base_of_v<View, T>
void ViewKindRegistry::registerKind(std::string name, Make<T> make, Configure<T> configure,
                                    Container<T> container) {
  // The loader calls configure and container only with views that fit the kind.
  Kind kind{
      .make = [make = std::move(make)](LayoutNode& node) -> std::shared_ptr<View> {
        return make(node);
      },
      .fits =
          [](const View& view) {
            if constexpr (std::is_same_v<T, View>) {
              return true;
            } else {
              return dynamic_cast<const T*>(&view) != nullptr;
            }
          },
      .configure = {},
      .container = {},
  };
  if (configure) {
    kind.configure = [configure = std::move(configure)](View& view, LayoutNode& node) {
      configure(static_cast<T&>(view), node);
    };
  }
  if (container) {
    kind.container = [container = std::move(container)](View& view) {
      return container(static_cast<T&>(view));
    };
  }
  add(std::move(name), std::move(kind));
}

}  // namespace platform::ui
