// Fuzz target: a layout file from arbitrary bytes, loaded both as a storyboard scene
// (layouts/Fuzz/scene.json) and as a nib (layouts/nibs/FuzzNib.json) in a resources folder of its
// own. A LayoutError is the expected way for a layout to fail; anything else that escapes is a
// finding. A scene that loads is shown in a window, every view in it is tapped (actions, segues,
// rows) and the screen is rendered as the device prints it; a nib's views are tapped too.
//
// The layouts may name the registered classes below, their outlets and actions, the scene
// "other" as a segue's destination, and prototype cells "cell" (table) and "item" (collection).
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/device/ScreenRenderer.h"
#include "platform/foundation/Bundle.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "tests/support/TestFiles.h"

namespace {

using namespace platform::ui;

// The screen a scene or nib connects to; it is every kind of owner a layout can name.
class FuzzScene final : public ViewController,
                        public LayoutOwner,
                        public TableViewDataSource,
                        public TableViewDelegate,
                        public CollectionViewDataSource,
                        public CollectionViewDelegate,
                        public TextFieldDelegate,
                        public TextViewDelegate {
 public:
  static std::shared_ptr<FuzzScene> create() { return std::shared_ptr<FuzzScene>(new FuzzScene); }

  void declareConnections(Connections& connections) override {
    connections.outlet("label", label_);
    connections.outlet("button", button_);
    connections.outlet("field", field_);
    connections.outlet("textView", text_view_);
    connections.outlet("table", table_);
    connections.outlet("collection", collection_);
    connections.outlet("image", image_);
    connections.outlet("panel", panel_);
    connections.action("tap:", &FuzzScene::tapped);
    connections.action("back", &FuzzScene::back);
  }

  std::int64_t numberOfRowsInSection(TableView&, std::int64_t) override { return 2; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                       const IndexPath& path) override {
    auto cell = table.dequeueReusableCellWithIdentifier("cell", path);
    return cell ? cell : TableViewCell::create();
  }
  std::int64_t numberOfItemsInSection(CollectionView&, std::int64_t) override { return 2; }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& collection,
                                                             const IndexPath& path) override {
    auto cell = collection.dequeueReusableCellWithReuseIdentifier("item", path);
    return cell ? cell : CollectionViewCell::create();
  }

 private:
  FuzzScene() = default;

  void tapped(Control& sender) { sender.setSelected(!sender.isSelected()); }
  void back() {
    if (auto navigation = navigationController()) navigation->popViewControllerAnimated(true);
  }

  std::weak_ptr<Label> label_;
  std::weak_ptr<Button> button_;
  std::weak_ptr<TextField> field_;
  std::weak_ptr<TextView> text_view_;
  std::weak_ptr<TableView> table_;
  std::weak_ptr<CollectionView> collection_;
  std::weak_ptr<ImageView> image_;
  std::shared_ptr<View> panel_;
};

// A row or a panel whose own views connect to it rather than to the screen.
class FuzzCell final : public TableViewCell, public LayoutOwner {
 public:
  static std::shared_ptr<FuzzCell> create() { return std::shared_ptr<FuzzCell>(new FuzzCell); }
  void declareConnections(Connections& connections) override {
    connections.outlet("nameLabel", name_label_);
    connections.action("grab:", &FuzzCell::grab);
  }

 private:
  FuzzCell() : TableViewCell(TableViewCellStyle::Default, {}) {}
  void grab(Control& sender) { sender.setHighlighted(true); }

  std::weak_ptr<Label> name_label_;
};

class FuzzPanel final : public View, public LayoutOwner {
 public:
  static std::shared_ptr<FuzzPanel> create() { return std::shared_ptr<FuzzPanel>(new FuzzPanel); }
  void declareConnections(Connections& connections) override {
    connections.outlet("nameLabel", name_label_);
    connections.action("call", &FuzzPanel::call);
  }

 private:
  FuzzPanel() = default;
  void call() { setHidden(!isHidden()); }

  std::weak_ptr<Label> name_label_;
};

// Taps every view as a person could, outermost first; taps may change the tree, so it is
// collected first.
void tapEverything(const std::shared_ptr<View>& root) {
  if (!root) return;
  for (const std::shared_ptr<View>& view : root->findViews([](const View&) { return true; })) {
    view->tap();
  }
}

class Resources final {
 public:
  Resources() {
    const std::filesystem::path bundled = VARLO_RESOURCES_DIR;
    const std::filesystem::path resources = folder_.path() / "resources";
    std::filesystem::create_directories(resources / "layouts" / "Fuzz");
    std::filesystem::create_directories(resources / "layouts" / "nibs");
    for (const auto& entry : std::filesystem::directory_iterator(bundled)) {
      if (entry.path().filename() != "layouts") {
        std::filesystem::create_symlink(entry.path(), resources / entry.path().filename());
      }
    }
    support::writeBytes(resources / "layouts" / "Fuzz" / "other.json",
                        R"({"class": "FuzzScene", "title": "other"})");
    scene_ = resources / "layouts" / "Fuzz" / "scene.json";
    nib_ = resources / "layouts" / "nibs" / "FuzzNib.json";
    ::setenv("VARLO_RESOURCES_DIR", resources.c_str(), 1);
    platform::Bundle::reload();

    ClassRegistry::registerViewController("FuzzScene", [] { return FuzzScene::create(); });
    ClassRegistry::registerView("FuzzCell", [] { return FuzzCell::create(); });
    ClassRegistry::registerView("FuzzPanel", [] { return FuzzPanel::create(); });
    ClassRegistry::registerPlaceholder("placeholder");
    platform::RunLoop::main().setClock(std::make_shared<platform::ManualClock>());
  }

  void load(const std::string& layout) const {
    support::writeBytes(scene_, layout);
    support::writeBytes(nib_, layout);
    try {
      showScene();
    } catch (const LayoutError&) {
      // The way a layout that does not fit fails.
    }
    try {
      for (const std::shared_ptr<View>& view : Nib::loadNamed("FuzzNib", FuzzScene::create())) {
        tapEverything(view);
      }
    } catch (const LayoutError&) {
      // As above.
    }
    // Animations and delayed work end, then the next layout starts from a fresh application.
    platform::RunLoop::main().runFor(2.0);
    Application::shared().reset();
    platform::RunLoop::main().reset();
  }

 private:
  static void showScene() {
    auto scene =
        Storyboard::storyboardWithName("Fuzz")->instantiateViewControllerWithIdentifier("scene");
    if (!scene) return;
    auto window = Window::create();
    window->setRootViewController(NavigationController::create(scene));
    window->makeKeyAndVisible();
    tapEverything(scene->view());
    platform::RunLoop::main().runFor(2.0);
    static_cast<void>(platform::device::ScreenRenderer::render());
  }

  support::TempFolder folder_;
  std::filesystem::path scene_;
  std::filesystem::path nib_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Resources resources;
  resources.load(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
