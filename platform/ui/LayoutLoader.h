// LayoutLoader: builds the view trees of one layout file (a scene's view, a nib's top-level
// views, a prototype cell) and connects them as it goes. Each view node names its kind
// (ViewKindRegistry) and optionally a class (ClassRegistry); outlets and actions go to the nearest
// owner: the file's owner (a scene's controller, a nib's owner) or, for the views inside a view
// whose class is itself a LayoutOwner (a cell, a panel), that view. The format is described in
// resources/layouts/README.md.
//
//   LayoutLoader loader(source, owner);           // owner: may be null when nothing takes outlets
//   std::shared_ptr<View> view = loader.build(spec);
//   loader.finish();                              // awakeFromNib of the owner views made
//
// Everything that does not fit throws LayoutError, naming the file and the name at fault.
// Main thread only.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/LayoutSource.h"

namespace platform::ui {

class Control;
class LayoutNode;
class View;

class LayoutLoader final {
 public:
  LayoutLoader(std::shared_ptr<const LayoutSource> source, std::shared_ptr<LayoutOwner> owner);
  ~LayoutLoader();
  LayoutLoader(const LayoutLoader&) = delete;
  LayoutLoader& operator=(const LayoutLoader&) = delete;

  std::shared_ptr<View> build(const Value& spec);
  // Wakes the owner views made so far, innermost first. Call it once, after the last build().
  void finish();

  // Builds every spec with one loader, then finishes it.
  static std::vector<std::shared_ptr<View>> load(std::shared_ptr<const LayoutSource> source,
                                                 std::shared_ptr<LayoutOwner> owner,
                                                 const std::vector<Value>& specs);

  // <resources>/layouts/<folder>/<name>.json; nullopt for a name that is not a plain file name.
  static std::optional<std::filesystem::path> path(std::string_view folder, std::string_view name);
  // The layout in the file; nullopt when there is no such file. Throws LayoutError when the file
  // is not a JSON dictionary.
  static std::optional<Value> readFile(const std::filesystem::path& path);

 private:
  class Scope;

  std::shared_ptr<View> build(const Value& spec, const Scope& scope);
  void connectActions(Control& control, LayoutNode& node, const Scope& scope) const;

  std::shared_ptr<const LayoutSource> source_;
  std::unique_ptr<Scope> root_;
  std::vector<std::shared_ptr<LayoutOwner>> woken_;
};

}  // namespace platform::ui
