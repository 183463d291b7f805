/*
 * Turns the JSON spec of each view node into a view, recursing through its subviews, and wires
 * outlets and actions to the nearest owner through a Scope, which is an owner together with the
 * Connections it declared. Each build() reads the node's kind and makes the view. It then applies
 * the common, kind and control attributes and connects the outlet. Last, it builds the children
 * under the view's own Scope when the view is itself a LayoutOwner. Owners are queued as their
 * subtrees finish, and finish() wakes them all together. The static helpers map a folder and a
 * name to a layout file and read that file.
 */
#include "platform/ui/LayoutLoader.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/Json.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Control.h"
#include "platform/ui/LayoutNode.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewKindRegistry.h"

namespace platform::ui {

// The owner that takes the connections of the views being built, with what it declares.
class LayoutLoader::Scope final {
 public:
  // connections_ is initialised from owner_, which is declared first and so is already set. The
  // owner declares everything once, here. A null owner declares nothing, so every later lookup
  // fails in declared().
  explicit Scope(std::shared_ptr<LayoutOwner> owner)
      : owner_(std::move(owner)), connections_(owner_) {
    if (owner_) owner_->declareConnections(connections_);
  }

  const std::shared_ptr<LayoutOwner>& owner() const { return owner_; }

  // Fails when the owner does not declare the name. It also fails when the setter rejects the view
  // because the view is not of the member's type. On success the setter has already stored the
  // view in the owner's member.
  void connectOutlet(const LayoutNode& node, const std::string& name,
                     const std::shared_ptr<View>& view) const {
    const Connections::OutletSetter& setter =
        declared(node, connections_.findOutlet(name), "outlet", name);
    if (!setter(view)) node.fail("the view does not fit the outlet", name);
  }

  const Control::Action& action(const LayoutNode& node, const std::string& name) const {
    return declared(node, connections_.findAction(name), "action", name);
  }

 private:
  // With no owner, any outlet or action a layout names fails as "no owner takes the outlet".
  // Otherwise an undeclared name fails as "the owner declares no action" (or outlet).
  template <class T>
  const T& declared(const LayoutNode& node, const T* found, const std::string& what,
                    const std::string& name) const {
    if (!owner_) node.fail("no owner takes the " + what, name);
    if (found == nullptr) node.fail("the owner declares no " + what, name);
    return *found;
  }

  std::shared_ptr<LayoutOwner> owner_;
  Connections connections_;
};

namespace {

std::optional<ContentMode> contentMode(LayoutNode& node) {
  // An absent attribute gives nullopt, and a name that is not in the table fails with that name.
  return node.choice<ContentMode>("contentMode", {{"scaleToFill", ContentMode::ScaleToFill},
                                                  {"scaleAspectFit", ContentMode::ScaleAspectFit},
                                                  {"scaleAspectFill", ContentMode::ScaleAspectFill},
                                                  {"redraw", ContentMode::Redraw},
                                                  {"center", ContentMode::Center},
                                                  {"top", ContentMode::Top},
                                                  {"bottom", ContentMode::Bottom},
                                                  {"left", ContentMode::Left},
                                                  {"right", ContentMode::Right},
                                                  {"topLeft", ContentMode::TopLeft},
                                                  {"topRight", ContentMode::TopRight},
                                                  {"bottomLeft", ContentMode::BottomLeft},
                                                  {"bottomRight", ContentMode::BottomRight}});
}

// The attributes every view has.
void configureView(View& view, LayoutNode& node) {
  // Each attribute is applied only when present. Reading it marks it read, so finish() accepts it.
  if (auto frame = node.rect("frame")) view.setFrame(*frame);
  if (auto tag = node.integer("tag")) view.setTag(*tag);
  if (auto hidden = node.boolean("hidden")) view.setHidden(*hidden);
  if (auto alpha = node.number("alpha")) view.setAlpha(*alpha);
  if (auto color = node.color("backgroundColor")) view.setBackgroundColor(*color);
  if (auto color = node.color("tintColor")) view.setTintColor(*color);
  if (auto mode = contentMode(node)) view.setContentMode(*mode);
  if (auto clips = node.boolean("clipsToBounds")) view.setClipsToBounds(*clips);
  if (auto enabled = node.boolean("userInteractionEnabled")) {
    view.setUserInteractionEnabled(*enabled);
  }
  // These three write straight into the view's layer rather than through a setter.
  if (auto radius = node.number("cornerRadius")) view.layer().cornerRadius = *radius;
  if (auto width = node.number("borderWidth")) view.layer().borderWidth = *width;
  if (auto color = node.color("borderColor")) view.layer().borderColor = *color;
}

void configureControl(Control& control, LayoutNode& node) {
  if (auto enabled = node.boolean("enabled")) control.setEnabled(*enabled);
  if (auto selected = node.boolean("selected")) control.setSelected(*selected);
}

// The kind's own view, or the registered class's when the node names one.
std::shared_ptr<View> make(const ViewKindRegistry::Kind& kind, LayoutNode& node) {
  // Reading "class" marks it read even when it is absent. Without it, the kind builds its own
  // view.
  const std::optional<std::string> className = node.text("class");
  if (!className) return kind.make(node);
  std::shared_ptr<View> view = ClassRegistry::makeView(*className);
  if (!view) node.fail("no view class is registered as", *className);
  // A registered class must also pass the kind's fits() check, so a class made for another kind
  // fails here, before the kind configures it.
  if (!kind.fits(*view)) node.fail("the class is not of the view's kind:", *className);
  return view;
}

// The target identity of an action: the whole object, the same pointer as `this` in the owner's
// own class, whichever base the loader holds it by.
template <class T>
const void* targetOf(const T* owner) {
  // dynamic_cast to a void pointer gives the address of the most-derived object. The same owner
  // reached through LayoutOwner or through a controller base therefore compares equal, and a null
  // pointer stays null.
  return dynamic_cast<const void*>(owner);
}

// A layout or resource name stays inside its folder.
bool isPlainName(std::string_view name) {
  // Rejects an empty name, any slash and any ".." anywhere. For example, "cells" passes, while
  // "../x", "a/b" and even "a..b" make path() give nullopt.
  return !name.empty() && name.find('/') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

LayoutLoader::LayoutLoader(std::shared_ptr<const LayoutSource> source,
                           std::shared_ptr<LayoutOwner> owner)
    : source_(std::move(source)), root_(std::make_unique<Scope>(std::move(owner))) {}

LayoutLoader::~LayoutLoader() = default;

std::shared_ptr<View> LayoutLoader::build(const Value& spec) {
  return build(spec, *root_);
}

std::shared_ptr<View> LayoutLoader::build(const Value& spec, const Scope& scope) {
  // The node reports failures against source_'s file and carries the scope's owner, so the kind's
  // target() and children() reach that same owner.
  LayoutNode node(spec, source_, scope.owner());
  const std::string kindName = node.requiredText("kind");
  const ViewKindRegistry::Kind* kind = ViewKindRegistry::find(kindName);
  if (kind == nullptr) node.fail("unknown view kind", kindName);

  std::shared_ptr<View> view = make(*kind, node);
  configureView(*view, node);
  // Common attributes come first, then the kind's configure hook when it has one, then control
  // attributes and actions for any Control.
  if (kind->configure) kind->configure(*view, node);
  if (auto* control = dynamic_cast<Control*>(view.get())) {
    configureControl(*control, node);
    connectActions(*control, node, scope);
  }
  if (auto outlet = node.text("outlet")) {
    // The outlet goes to the enclosing scope, not the view's own, so a view that is itself an
    // owner is connected to the owner around it.
    scope.connectOutlet(node, *outlet, view);
    view->setName(*outlet);
  }

  // A view that owns connections itself takes those of the views inside it.
  std::shared_ptr<LayoutOwner> owner = std::dynamic_pointer_cast<LayoutOwner>(view);
  // own lives only for this call. Its Connections hold the view's declarations while the subviews
  // are built.
  std::optional<Scope> own;
  if (owner) own.emplace(owner);
  // A kind may name another view to receive the subviews; otherwise they go into the view itself.
  const std::shared_ptr<View> container = kind->container ? kind->container(*view) : view;
  for (const Value& subview : node.elements("subviews")) {
    container->addSubview(build(subview, own ? *own : scope));
  }
  // This runs after the subviews have finished their own nodes, so an unknown attribute here fails
  // only once the whole subtree is built.
  node.finish();
  // The owner is queued after the owners inside it, so finish() wakes inner owners before outer
  // ones. A build that throws queues nothing more.
  if (owner) woken_.push_back(std::move(owner));
  return view;
}

void LayoutLoader::connectActions(Control& control, LayoutNode& node, const Scope& scope) const {
  // Each action needs an event. "selector" is tried before "segue", so a node with both reads only
  // the selector, and finish() then rejects "segue" as unknown.
  for (LayoutNode& action : node.children("actions")) {
    const std::optional<ControlEvents> events = action.choice<ControlEvents>(
        "event", {{"touchDown", ControlEvents::TouchDown},
                  {"touchUpInside", ControlEvents::TouchUpInside},
                  {"valueChanged", ControlEvents::ValueChanged},
                  {"editingDidBegin", ControlEvents::EditingDidBegin},
                  {"editingChanged", ControlEvents::EditingChanged},
                  {"editingDidEnd", ControlEvents::EditingDidEnd},
                  {"editingDidEndOnExit", ControlEvents::EditingDidEndOnExit}});
    if (!events) action.fail("missing attribute", "event");
    if (auto selector = action.text("selector")) {
      // The target is the owner's identity, and the callable is the action the owner declared
      // under that selector. scope.action fails when the selector is undeclared.
      control.addTarget(targetOf(scope.owner().get()), *selector, scope.action(action, *selector),
                        *events);
    } else if (auto segue = action.text("segue")) {
      // The segue must exist at load time. The closure holds the controller weakly and does
      // nothing once the controller is gone.
      if (!source_->hasSegue(*segue)) action.fail("the scene has no segue", *segue);
      auto perform = [scene = source_->scene, segue = *segue](Control&) {
        if (auto controller = scene.lock()) controller->performSegueWithIdentifier(segue);
      };
      control.addTarget(targetOf(source_->scene.lock().get()), *segue, perform, *events);
    } else {
      action.fail("an action needs a selector or a", "segue");
    }
    action.finish();
  }
}

void LayoutLoader::finish() {
  // std::exchange empties woken_ first, so a second call wakes nobody. Owners wake in the order
  // they were queued.
  for (const auto& owner : std::exchange(woken_, {})) owner->awakeFromNib();
}

std::vector<std::shared_ptr<View>> LayoutLoader::load(std::shared_ptr<const LayoutSource> source,
                                                      std::shared_ptr<LayoutOwner> owner,
                                                      const std::vector<Value>& specs) {
  // Using one loader for every spec means no owner is woken before all top-level views are built.
  LayoutLoader loader(std::move(source), std::move(owner));
  std::vector<std::shared_ptr<View>> views;
  for (const Value& spec : specs) views.push_back(loader.build(spec));
  loader.finish();
  return views;
}

std::optional<std::filesystem::path> LayoutLoader::path(std::string_view folder,
                                                        std::string_view name) {
  // For example, ("Main_iPhone", "loginVC") gives <layouts>/Main_iPhone/loginVC.json.
  if (!isPlainName(folder) || !isPlainName(name)) return std::nullopt;
  return Bundle::resourcePath("layouts") / folder / (std::string(name) + ".json");
}

std::optional<Value> LayoutLoader::readFile(const std::filesystem::path& path) {
  std::error_code ignored;
  // The error code is ignored, so a missing path, a folder, or a path that cannot be checked all
  // give nullopt instead of throwing.
  if (!std::filesystem::is_regular_file(path, ignored)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::optional<Value> layout = Json::parse(text);
  // Content that does not parse, or parses to anything but a dictionary, throws with the file's
  // name as the name at fault.
  if (!layout || !layout->isDictionary()) {
    throw LayoutError(path.string(), "not a JSON dictionary:", path.filename().string());
  }
  return layout;
}

}  // namespace platform::ui
