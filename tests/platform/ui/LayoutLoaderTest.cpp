/*
 * Loads screens, table cells and nibs from JSON layout files and checks what they turn into. The
 * fixture points VARLO_RESOURCES_DIR at a temporary folder, writes scenes to
 * layouts/Main_iPhone/<identifier>.json and nibs to layouts/nibs/<name>.json, and registers the
 * test classes by name. A loaded object connects to its owner through declareConnections: outlets
 * fill pointers, and actions bind selectors to methods. A fault in a file raises LayoutError
 * naming the file and the offending name, either when a scene is instantiated or later when its
 * view loads.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClassRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Nib.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Storyboard.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewKindRegistry.h"
#include "tests/support/CaseName.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"

namespace platform::ui {
namespace {

// A row of the screen's table, with outlets and an action of its own.
class OrderCell final : public TableViewCell, public LayoutOwner {
 public:
  // Built only through create, which returns a shared_ptr. The class registry in the fixture uses
  // it as the factory.
  static std::shared_ptr<OrderCell> create() { return std::shared_ptr<OrderCell>(new OrderCell); }

  // Layout files can use only the names declared here: the outlet nameLabel and the action grab:,
  // whose method receives the tapped control.
  void declareConnections(Connections& connections) override {
    connections.outlet("nameLabel", nameLabel);
    connections.action("grab:", &OrderCell::grab);
  }
  // True only if the loader connected the outlet before calling awakeFromNib.
  void awakeFromNib() override { awokeConnected = !nameLabel.expired(); }
  void grab(Control&) { ++grabs; }

  std::weak_ptr<Label> nameLabel;
  int grabs = 0;
  bool awokeConnected = false;

 private:
  OrderCell() : TableViewCell(TableViewCellStyle::Default, {}) {}
};

class FormScreen final : public ViewController,
                         public LayoutOwner,
                         public TextFieldDelegate,
                         public TableViewDataSource {
 public:
  // One prepareForSegue call, kept in the order the calls arrive.
  struct Prepared {
    std::string identifier;
    std::shared_ptr<ViewController> destination;
    // Whether the destination already had a parent or a presenter when prepareForSegue ran. The
    // segue tests expect false, so preparing comes before showing.
    bool destinationShown = false;
  };

  static std::shared_ptr<FormScreen> create() {
    return std::shared_ptr<FormScreen>(new FormScreen);
  }

  void declareConnections(Connections& connections) override {
    connections.outlet("phoneField", phoneField);
    connections.outlet("loginButton", loginButton);
    connections.outlet("orderTable", orderTable);
    connections.outlet("banner", banner);
    connections.action("onLogin:", &FormScreen::onLogin);
    connections.action("back", &FormScreen::back);
  }
  void awakeFromNib() override { ++awakenings; }
  void prepareForSegue(std::string_view identifier,
                       const std::shared_ptr<ViewController>& destination) override {
    prepared.push_back({std::string(identifier), destination,
                        destination->parentViewController() != nullptr ||
                            destination->presentingViewController() != nullptr});
  }

  // Three rows in any section. The prototype test sizes its table so that all three are visible.
  std::int64_t numberOfRowsInSection(TableView&, std::int64_t) override { return 3; }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table,
                                                       const IndexPath& path) override {
    // Dequeues a copy of the orderCell prototype, whose label is wired to that cell alone, and
    // writes the row into the label: row 0, row 1, row 2.
    auto cell = std::dynamic_pointer_cast<OrderCell>(
        table.dequeueReusableCellWithIdentifier("orderCell", path));
    if (auto label = cell->nameLabel.lock()) label->setText("row " + std::to_string(path.row));
    return cell;
  }

  // Keeps the sender's address, so a test can check which control fired.
  void onLogin(Control& sender) { logins.push_back(&sender); }
  void back() { ++backs; }

  // These outlets are weak because the loaded view tree owns the views. banner alone is strong,
  // since in the nib test it is a top-level view that joins no tree.
  std::weak_ptr<TextField> phoneField;
  std::weak_ptr<Button> loginButton;
  std::weak_ptr<TableView> orderTable;
  std::shared_ptr<View> banner;
  std::vector<const Control*> logins;
  int backs = 0;
  int awakenings = 0;
  std::vector<Prepared> prepared;

 private:
  FormScreen() = default;
};

// A nib's panel: the views inside it connect to the panel.
class InfoPanel final : public View, public LayoutOwner {
 public:
  static std::shared_ptr<InfoPanel> create() { return std::shared_ptr<InfoPanel>(new InfoPanel); }

  // Outlets and actions of the views inside the panel resolve here, not in the nib's owner, as the
  // nib test checks.
  void declareConnections(Connections& connections) override {
    connections.outlet("nameLabel", nameLabel);
    connections.action("call", &InfoPanel::call);
  }
  // Like OrderCell, true only if the outlet was connected before awakeFromNib.
  void awakeFromNib() override { awokeConnected = !nameLabel.expired(); }
  void call() { ++calls; }

  std::weak_ptr<Label> nameLabel;
  int calls = 0;
  bool awokeConnected = false;

 private:
  InfoPanel() = default;
};

class NibOwner final : public LayoutOwner {
 public:
  // caption receives the nib's second top-level object, which has no panel above it to claim the
  // outlet.
  void declareConnections(Connections& connections) override {
    connections.outlet("caption", caption);
  }
  std::shared_ptr<Label> caption;
};

// A view kind from outside the kit, as a map library would add one.
class GaugeDelegate {
 public:
  virtual ~GaugeDelegate() = default;
};

class Gauge final : public View {
 public:
  static std::shared_ptr<Gauge> create() { return std::shared_ptr<Gauge>(new Gauge); }
  // level and delegate are set only by the attribute function that the library test registers for
  // the Gauge kind.
  double level = 0;
  std::weak_ptr<GaugeDelegate> delegate;

 private:
  Gauge() = default;
};

// When a layout names owner as a gauge's delegate, it resolves to this screen.
class GaugeScreen final : public ViewController, public LayoutOwner, public GaugeDelegate {
 public:
  static std::shared_ptr<GaugeScreen> create() {
    return std::shared_ptr<GaugeScreen>(new GaugeScreen);
  }
  void declareConnections(Connections& connections) override { connections.outlet("gauge", gauge); }
  std::weak_ptr<Gauge> gauge;

 private:
  GaugeScreen() = default;
};

// One scene. The root view holds a phone field with the owner as its delegate, and a login button
// bound to onLogin:. It also holds a back button with tag 7, and a register button with tag 8
// whose action performs the toRegister push segue to registerVC.
constexpr const char* kLoginScene = R"({
  "class": "FormScreen",
  "title": "登 录",
  "view": {"kind": "View", "frame": [0, 0, 320, 568], "subviews": [
    {"kind": "TextField", "outlet": "phoneField", "frame": [20, 100, 280, 40],
     "placeholder": "请输入手机号码", "keyboardType": "phonePad", "delegate": "owner"},
    {"kind": "Button", "outlet": "loginButton", "frame": [20, 160, 280, 44], "title": "登 录",
     "actions": [{"event": "touchUpInside", "selector": "onLogin:"}]},
    {"kind": "Button", "title": "back", "tag": 7,
     "actions": [{"event": "touchUpInside", "selector": "back"}]},
    {"kind": "Button", "title": "register", "tag": 8,
     "actions": [{"event": "touchUpInside", "segue": "toRegister"}]}
  ]},
  "segues": [{"identifier": "toRegister", "destination": "registerVC", "kind": "push"}]
})";

class LayoutLoaderTest : public ::testing::Test {
 protected:
  // Everything a test loads lives under its own temporary folder. loginVC and registerVC exist in
  // every test; other scenes are written by the tests that need them.
  void SetUp() override {
    env_.set("VARLO_RESOURCES_DIR", folder_.path().string());
    // Maps each class name used in layouts to a factory. PlainCell makes a plain TableViewCell,
    // which is not a LayoutOwner.
    ClassRegistry::registerViewController("FormScreen", [] { return FormScreen::create(); });
    ClassRegistry::registerViewController("GaugeScreen", [] { return GaugeScreen::create(); });
    ClassRegistry::registerView("OrderCell", [] { return OrderCell::create(); });
    ClassRegistry::registerView("InfoPanel", [] { return InfoPanel::create(); });
    ClassRegistry::registerView("PlainCell", [] { return TableViewCell::create(); });
    writeScene("loginVC", kLoginScene);
    writeScene("registerVC", R"({"class": "FormScreen", "title": "注册"})");
  }

  void write(const std::filesystem::path& relative, const std::string& text) {
    // Paths go under layouts/ in the resources folder, and parent folders are made before writing.
    const auto path = folder_.path() / "layouts" / relative;
    std::filesystem::create_directories(path.parent_path());
    support::writeBytes(path, text);
  }
  void writeScene(const std::string& identifier, const std::string& text) {
    write(std::filesystem::path("Main_iPhone") / (identifier + ".json"), text);
  }
  void writeNib(const std::string& name, const std::string& text) {
    write(std::filesystem::path("nibs") / (name + ".json"), text);
  }
  // A scene of FormScreen whose root view holds the one subview given.
  void writeSceneWith(const std::string& identifier, const std::string& subview) {
    // The root view gets no frame. The subview text is spliced into the subviews array, so it must
    // be exactly one JSON object.
    writeScene(identifier, R"({"class": "FormScreen", "view": {"kind": "View", "subviews": [)" +
                               subview + "]}}");
  }

  std::shared_ptr<ViewController> instantiate(std::string_view identifier) {
    // Looks the storyboard up afresh on every call, which ScenesReadOncePerStoryboard relies on to
    // see a rewritten file.
    return Storyboard::storyboardWithName("Main_iPhone")
        ->instantiateViewControllerWithIdentifier(identifier);
  }
  std::shared_ptr<FormScreen> form(std::string_view identifier) {
    // Null if the scene's class is not FormScreen, in which case a failure is recorded with the
    // identifier.
    auto screen = std::dynamic_pointer_cast<FormScreen>(instantiate(identifier));
    EXPECT_NE(screen, nullptr) << identifier;
    return screen;
  }

  support::TempFolder folder_;
  support::ScopedEnvironment env_;
};

// ---- Scenes

TEST_F(LayoutLoaderTest, SceneLoadsLazilyWithOutletsAndActionsConnected) {
  // Instantiating builds the controller and calls awakeFromNib once but loads no view, so outlets
  // stay empty until view() is called.
  auto login = form("loginVC");
  EXPECT_EQ(login->storyboardIdentifier(), "loginVC");
  EXPECT_EQ(login->title(), "登 录");
  EXPECT_EQ(login->awakenings, 1);
  EXPECT_FALSE(login->isViewLoaded());
  EXPECT_TRUE(login->phoneField.expired());

  // Loading the view builds the tree from the JSON and connects outlets, attributes, the owner as
  // delegate, and actions.
  const auto root = login->view();
  auto phone = login->phoneField.lock();
  auto button = login->loginButton.lock();
  ASSERT_NE(phone, nullptr);
  ASSERT_NE(button, nullptr);
  EXPECT_TRUE(phone->isDescendantOfView(root.get()));
  EXPECT_EQ(phone->placeholder(), "请输入手机号码");
  EXPECT_EQ(phone->keyboardType(), KeyboardType::PhonePad);
  EXPECT_EQ(phone->frame(), Rect(20, 100, 280, 40));
  EXPECT_EQ(phone->delegate(), login);
  // viewNamed finds a view by its outlet name.
  EXPECT_EQ(root->viewNamed("loginButton"), button);

  EXPECT_THAT(button->actionsForTarget(login.get(), ControlEvents::TouchUpInside),
              ::testing::ElementsAre("onLogin:"));
  // The tap fires touchUpInside, which calls onLogin: with the button as sender. The tag 7 button
  // calls back, which takes no sender.
  EXPECT_TRUE(button->tap());
  EXPECT_THAT(login->logins, ::testing::ElementsAre(button.get()));
  EXPECT_TRUE(root->viewWithTag(7)->tap());
  EXPECT_EQ(login->backs, 1);
}

TEST_F(LayoutLoaderTest, ActionsHoldTheirOwnerWeakly) {
  auto login = form("loginVC");
  const auto root = login->view();
  const auto button = login->loginButton.lock();
  const std::weak_ptr<FormScreen> watched = login;
  // Drops only the controller's last strong pointer while root and button stay alive. The action
  // does not keep the controller alive, and a later tap still succeeds without calling anything.
  login.reset();
  EXPECT_TRUE(watched.expired());
  EXPECT_TRUE(button->tap());  // reaches no one
}

TEST_F(LayoutLoaderTest, UnknownIdentifierGivesNull) {
  // An unknown identifier, an identifier that climbs out of the storyboard folder, or an unknown
  // storyboard gives null rather than an exception.
  EXPECT_EQ(instantiate("noSuchVC"), nullptr);
  EXPECT_EQ(instantiate("../loginVC"), nullptr);
  EXPECT_EQ(
      Storyboard::storyboardWithName("Other")->instantiateViewControllerWithIdentifier("loginVC"),
      nullptr);
}

TEST_F(LayoutLoaderTest, PlaceholderStandsInForAMissingSceneOrClass) {
  // A placeholder with no factory makes a plain controller titled with its identifier when no
  // scene file exists.
  ClassRegistry::registerPlaceholder("laterVC");
  auto later = instantiate("laterVC");
  ASSERT_NE(later, nullptr);
  EXPECT_EQ(later->title(), "laterVC");
  EXPECT_EQ(later->storyboardIdentifier(), "laterVC");

  writeScene("unbuiltVC", R"({"class": "UnbuiltVC", "title": "x"})");
  // A scene whose class is unregistered throws until a placeholder for that identifier supplies a
  // factory, which then builds the controller.
  EXPECT_THROW(instantiate("unbuiltVC"), LayoutError);
  ClassRegistry::registerPlaceholder("unbuiltVC", [] {
    auto stand_in = ViewController::create();
    stand_in->setTitle("soon");
    return stand_in;
  });
  EXPECT_EQ(instantiate("unbuiltVC")->title(), "soon");
}

TEST_F(LayoutLoaderTest, ScenesReadOncePerStoryboard) {
  auto storyboard = Storyboard::storyboardWithName("Main_iPhone");
  ASSERT_NE(storyboard->instantiateViewControllerWithIdentifier("registerVC"), nullptr);
  // The storyboard object keeps the scene it has already read. After the file is overwritten with
  // bad JSON, the same storyboard still instantiates, while a fresh lookup reads the file and
  // throws.
  writeScene("registerVC", "not json");
  EXPECT_NE(storyboard->instantiateViewControllerWithIdentifier("registerVC"), nullptr);
  EXPECT_THROW(instantiate("registerVC"), LayoutError);
}

struct BrokenScene {
  std::string name;
  std::string text;
  std::string faulty;  // the name the error reports
};

class BrokenSceneTest : public LayoutLoaderTest,
                        public ::testing::WithParamInterface<BrokenScene> {};

// These faults are found when the scene itself is read, before any view loads.
TEST_P(BrokenSceneTest, FailsWhenInstantiated) {
  writeScene("brokenVC", GetParam().text);
  try {
    instantiate("brokenVC");
    FAIL() << "no LayoutError";
  } catch (const LayoutError& e) {
    EXPECT_TRUE(e.file().ends_with("Main_iPhone/brokenVC.json")) << e.file();
    EXPECT_EQ(e.name(), GetParam().faulty) << e.what();
  }
}

// Text that is not JSON, or not an object, is blamed on the file name, and a missing class on the
// key class. Otherwise the error names the unknown class, attribute, segue destination or segue
// kind.
INSTANTIATE_TEST_SUITE_P(
    Scenes, BrokenSceneTest,
    ::testing::Values(BrokenScene{"NotJson", "{\"class\": ", "brokenVC.json"},
                      BrokenScene{"NotADictionary", "[1, 2]", "brokenVC.json"},
                      BrokenScene{"NoClass", R"({"title": "x"})", "class"},
                      BrokenScene{"UnregisteredClass", R"({"class": "NoSuchVC"})", "NoSuchVC"},
                      BrokenScene{"UnknownAttribute", R"({"class": "FormScreen", "titel": "x"})",
                                  "titel"},
                      BrokenScene{"SegueToNowhere",
                                  R"({"class": "FormScreen", "segues": [
                        {"identifier": "go", "destination": "nowhereVC", "kind": "push"}]})",
                                  "nowhereVC"},
                      BrokenScene{"UnknownSegueKind",
                                  R"({"class": "FormScreen", "segues": [
                        {"identifier": "go", "destination": "registerVC", "kind": "popover"}]})",
                                  "popover"}),
    support::CaseName());

class BrokenViewTest : public LayoutLoaderTest,
                       public ::testing::WithParamInterface<BrokenScene> {};

// These scenes instantiate, since form expects a controller; the fault surfaces only when view()
// loads the tree.
TEST_P(BrokenViewTest, FailsWhenTheViewLoads) {
  writeSceneWith("brokenVC", GetParam().text);
  auto screen = form("brokenVC");
  try {
    screen->view();
    FAIL() << "no LayoutError";
  } catch (const LayoutError& e) {
    EXPECT_TRUE(e.file().ends_with("Main_iPhone/brokenVC.json")) << e.file();
    EXPECT_EQ(e.name(), GetParam().faulty) << e.what();
  }
}

// Outlets are checked by name and by type against the owner, actions against its declared
// selectors, and segue actions against the scene's segues. The kinds test uses six- and
// eight-digit colours, and five digits is refused. A FormScreen cannot serve as a ScrollView's
// delegate. Prototype subviews connect to their cell class, so a misspelling there fails. A
// PlainCell has no owner, so it refuses outlets. Every prototype needs a reuse identifier.
INSTANTIATE_TEST_SUITE_P(
    Views, BrokenViewTest,
    ::testing::Values(
        BrokenScene{"MisspeltOutlet", R"({"kind": "TextField", "outlet": "phoneFeild"})",
                    "phoneFeild"},
        BrokenScene{"OutletOfAnotherType", R"({"kind": "Label", "outlet": "phoneField"})",
                    "phoneField"},
        BrokenScene{"UndeclaredAction",
                    R"({"kind": "Button", "actions": [
                        {"event": "touchUpInside", "selector": "onLogon:"}]})",
                    "onLogon:"},
        BrokenScene{"UnknownEvent",
                    R"({"kind": "Button", "actions": [{"event": "tap", "selector": "back"}]})",
                    "tap"},
        BrokenScene{"SegueActionWithoutSegue",
                    R"({"kind": "Button", "actions": [
                        {"event": "touchUpInside", "segue": "toNowhere"}]})",
                    "toNowhere"},
        BrokenScene{"UnknownKind", R"({"kind": "Slider"})", "Slider"},
        BrokenScene{"UnknownClass", R"({"kind": "View", "class": "NoSuchView"})", "NoSuchView"},
        BrokenScene{"ClassOfAnotherKind", R"({"kind": "Label", "class": "OrderCell"})",
                    "OrderCell"},
        BrokenScene{"UnknownAttribute", R"({"kind": "Label", "txet": "x"})", "txet"},
        BrokenScene{"AttributeOfAnotherKind", R"({"kind": "View", "text": "x"})", "text"},
        BrokenScene{"AttributeOfWrongType", R"({"kind": "Label", "text": 5})", "text"},
        BrokenScene{"BadColour", R"({"kind": "View", "backgroundColor": "#12345"})", "#12345"},
        BrokenScene{"OwnerIsNotTheDelegate", R"({"kind": "ScrollView", "delegate": "owner"})",
                    "delegate"},
        BrokenScene{"MisspeltOutletInAPrototype",
                    R"({"kind": "TableView", "prototypes": [
                        {"kind": "TableViewCell", "class": "OrderCell", "reuseIdentifier": "c",
                         "subviews": [{"kind": "Label", "outlet": "nameLable"}]}]})",
                    "nameLable"},
        BrokenScene{"OutletInAPrototypeWithoutOwner",
                    R"({"kind": "TableView", "prototypes": [
                        {"kind": "TableViewCell", "class": "PlainCell", "reuseIdentifier": "c",
                         "subviews": [{"kind": "Label", "outlet": "nameLabel"}]}]})",
                    "nameLabel"},
        BrokenScene{"PrototypeWithoutIdentifier",
                    R"({"kind": "TableView", "prototypes": [{"kind": "TableViewCell"}]})",
                    "reuseIdentifier"}),
    support::CaseName());

// ---- Segues

struct SegueCase {
  std::string name;
  std::string kind;
  // Whether the start screen sits in a navigation controller, and whether the destination should
  // then be pushed onto its stack rather than presented.
  bool inNavigation;
  bool pushed;
};

class SegueTest : public LayoutLoaderTest, public ::testing::WithParamInterface<SegueCase> {};

TEST_P(SegueTest, PreparesThenShowsTheDestination) {
  // Splices the segue kind into a scene with one segue, named next, leading to registerVC.
  writeScene("startVC", R"({"class": "FormScreen", "segues": [
      {"identifier": "next", "destination": "registerVC", "kind": ")" +
                            GetParam().kind + R"("}]})");
  auto start = form("startVC");
  // navigation stays null outside a stack. It is read only when pushed is set, and every case sets
  // pushed only together with inNavigation.
  auto navigation = GetParam().inNavigation ? NavigationController::create(start) : nullptr;

  // The segue builds registerVC from the storyboard and calls prepareForSegue before showing it.
  // An identifier with no segue returns false.
  ASSERT_TRUE(start->performSegueWithIdentifier("next"));
  ASSERT_EQ(start->prepared.size(), 1u);
  const auto& prepared = start->prepared.front();
  EXPECT_EQ(prepared.identifier, "next");
  EXPECT_EQ(prepared.destination->storyboardIdentifier(), "registerVC");
  EXPECT_EQ(prepared.destination->title(), "注册");
  EXPECT_FALSE(prepared.destinationShown);
  if (GetParam().pushed) {
    EXPECT_EQ(navigation->topViewController(), prepared.destination);
  } else {
    EXPECT_EQ(start->presentedViewController(), prepared.destination);
  }
  EXPECT_FALSE(start->performSegueWithIdentifier("elsewhere"));
}

// A push needs a navigation controller and falls back to presenting without one. modal presents
// even inside a stack.
INSTANTIATE_TEST_SUITE_P(Kinds, SegueTest,
                         ::testing::Values(SegueCase{"PushOnTheStack", "push", true, true},
                                           SegueCase{"PushWithoutStackPresents", "push", false,
                                                     false},
                                           SegueCase{"ModalPresents", "modal", true, false}),
                         support::CaseName());

TEST_F(LayoutLoaderTest, ButtonPerformsItsSegue) {
  auto login = form("loginVC");
  auto navigation = NavigationController::create(login);
  // The register button's action names the toRegister push segue, so registerVC lands on top of
  // the stack.
  ASSERT_TRUE(login->view()->viewWithTag(8)->tap());
  ASSERT_EQ(login->prepared.size(), 1u);
  EXPECT_EQ(navigation->topViewController(), login->prepared.front().destination);
}

// ---- Prototype cells

TEST_F(LayoutLoaderTest, PrototypeCellsAreDequeuedWithTheirOwnOutlets) {
  // The owner is the table's data source, and the one prototype is an OrderCell with a label
  // outlet and a button bound to grab:. With rows of 100 points in a 400-point table, all three
  // rows fit.
  writeSceneWith("ordersVC", R"({"kind": "TableView", "outlet": "orderTable",
      "frame": [0, 0, 320, 400], "rowHeight": 100, "dataSource": "owner",
      "prototypes": [{"kind": "TableViewCell", "class": "OrderCell",
                      "reuseIdentifier": "orderCell", "selectionStyle": "none",
                      "subviews": [
        {"kind": "Label", "outlet": "nameLabel", "frame": [10, 10, 200, 20]},
        {"kind": "Button", "frame": [220, 10, 80, 40],
         "actions": [{"event": "touchUpInside", "selector": "grab:"}]}]}]})");
  auto screen = form("ordersVC");
  // Loads the view so that orderTable is connected.
  screen->view();
  auto table = screen->orderTable.lock();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->dataSource(), screen);
  // reloadData asks the data source for its three rows and their cells, each dequeued from the
  // prototype.
  table->reloadData();

  const auto cells = table->visibleCells();
  ASSERT_EQ(cells.size(), 3u);
  for (std::size_t row = 0; row < cells.size(); ++row) {
    auto cell = std::dynamic_pointer_cast<OrderCell>(cells[row]);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->reuseIdentifier(), "orderCell");
    EXPECT_EQ(cell->selectionStyle(), TableViewCellSelectionStyle::None);
    EXPECT_TRUE(cell->awokeConnected);
    auto label = cell->nameLabel.lock();
    ASSERT_NE(label, nullptr);
    EXPECT_TRUE(label->isDescendantOfView(cell->contentView().get()));
    EXPECT_EQ(label->text(), "row " + std::to_string(row));
  }
  // The button in row 1 calls grab: on row 1's own cell, not on the screen or on another row.
  ASSERT_TRUE(cells[1]->contentView()->findViews<Button>().front()->tap());
  EXPECT_EQ(std::dynamic_pointer_cast<OrderCell>(cells[1])->grabs, 1);
  EXPECT_EQ(std::dynamic_pointer_cast<OrderCell>(cells[0])->grabs, 0);
}

// ---- Nibs

TEST_F(LayoutLoaderTest, NibConnectsEachViewToItsNearestOwner) {
  // The first top-level object is an InfoPanel whose label and button connect to the panel itself.
  // The second is a label with no panel above it, so it connects to the nib's owner.
  writeNib("InfoPanel", R"({"topLevelObjects": [
      {"kind": "View", "class": "InfoPanel", "frame": [0, 0, 300, 80], "subviews": [
        {"kind": "Label", "outlet": "nameLabel", "text": "王师傅"},
        {"kind": "Button", "actions": [{"event": "touchUpInside", "selector": "call"}]}]},
      {"kind": "Label", "outlet": "caption", "text": "second"}]})");
  auto owner = std::make_shared<NibOwner>();
  // Returns the top-level objects in file order.
  const auto objects = Nib::loadNamed("InfoPanel", owner);
  ASSERT_EQ(objects.size(), 2u);

  auto panel = std::dynamic_pointer_cast<InfoPanel>(objects.front());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->awokeConnected);
  EXPECT_EQ(panel->nameLabel.lock()->text(), "王师傅");
  ASSERT_TRUE(panel->findViews<Button>().front()->tap());
  EXPECT_EQ(panel->calls, 1);
  EXPECT_EQ(owner->caption, objects[1]);
}

TEST_F(LayoutLoaderTest, NibWithoutOwnerRefusesOwnerOutlets) {
  writeNib("Caption", R"({"topLevelObjects": [{"kind": "Label", "outlet": "caption"}]})");
  // Without an owner, a top-level outlet has nowhere to connect and loading throws. A nib with no
  // outlets loads fine.
  EXPECT_THROW(Nib::loadNamed("Caption"), LayoutError);
  writeNib("Bare", R"({"topLevelObjects": [{"kind": "Label", "text": "ok"}]})");
  EXPECT_EQ(Nib::loadNamed("Bare").size(), 1u);
}

TEST_F(LayoutLoaderTest, MissingNibFails) {
  try {
    Nib::loadNamed("NoSuchNib");
    FAIL() << "no LayoutError";
  } catch (const LayoutError& e) {
    // The error names the nib that was asked for.
    EXPECT_EQ(e.name(), "NoSuchNib");
  }
}

TEST_F(LayoutLoaderTest, ControllerWithNibTakesItsFirstTopLevelView) {
  writeNib("FormScreen", R"({"topLevelObjects": [
      {"kind": "View", "frame": [0, 0, 320, 480], "subviews": [
        {"kind": "TextField", "outlet": "phoneField"}]},
      {"kind": "View", "outlet": "banner"}]})");
  auto screen = FormScreen::create();
  // Only records which nib to use; the view loads on the first view() call.
  Nib::initWithNibName(*screen, "FormScreen");
  EXPECT_FALSE(screen->isViewLoaded());
  // The first top-level view becomes the controller's view, keeping its frame. The second only
  // fills the banner outlet and has no superview.
  const auto view = screen->view();
  EXPECT_EQ(view->frame(), Rect(0, 0, 320, 480));
  EXPECT_TRUE(screen->phoneField.lock()->isDescendantOfView(view.get()));
  ASSERT_NE(screen->banner, nullptr);
  EXPECT_EQ(screen->banner->superview(), nullptr);
}

// ---- Attributes and kinds

TEST_F(LayoutLoaderTest, AppliesTheAttributesOfEachKind) {
  std::filesystem::create_directories(folder_.path() / "images");
  // Writes a 2 x 2 red PNG into the images folder, so the image attribute can find it by name.
  support::writeBytes(folder_.path() / "images" / "layout-test-dot.png", [] {
    const Bytes png = Image::create({2, 2}, Color::red())->pngData();
    return std::string(png.begin(), png.end());
  }());
  // One view of each built-in kind, told apart by tag, each with attributes its kind accepts.
  writeSceneWith("kindsVC", R"({"kind": "View", "subviews": [
      {"kind": "Label", "tag": 1, "text": "瓦罗速递", "font": ["System-Bold", 18],
       "textColor": "#FF8000", "textAlignment": "center", "numberOfLines": 0},
      {"kind": "Button", "tag": 2, "buttonType": "system", "title": "出车", "enabled": false,
       "states": {"selected": {"title": "收车"}}},
      {"kind": "TextField", "tag": 3, "secure": true, "text": "13800138000"},
      {"kind": "View", "tag": 4, "hidden": true, "alpha": 0.5, "backgroundColor": "#00000066",
       "cornerRadius": 5, "clipsToBounds": true},
      {"kind": "Switch", "tag": 5, "on": true},
      {"kind": "ActivityIndicatorView", "tag": 6, "style": "gray", "animating": true},
      {"kind": "ImageView", "tag": 7, "image": "layout-test-dot", "contentMode": "scaleAspectFit"}
    ]})");
  const auto root = form("kindsVC")->view();

  auto label = std::dynamic_pointer_cast<Label>(root->viewWithTag(1));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "瓦罗速递");
  // The font pair gives a face and a size, so System-Bold at 18 matches the bold system font at
  // 18.
  EXPECT_EQ(label->font(), Font::boldSystemFont(18));
  EXPECT_EQ(label->textColor(), Color::fromRGB(0xFF8000));
  EXPECT_EQ(label->textAlignment(), TextAlignment::Center);
  EXPECT_EQ(label->numberOfLines(), 0);

  auto button = std::dynamic_pointer_cast<Button>(root->viewWithTag(2));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->buttonType(), ButtonType::System);
  EXPECT_FALSE(button->isEnabled());
  EXPECT_EQ(button->titleForState(ControlState::Normal), "出车");
  EXPECT_EQ(button->titleForState(ControlState::Selected), "收车");

  auto field = std::dynamic_pointer_cast<TextField>(root->viewWithTag(3));
  ASSERT_NE(field, nullptr);
  EXPECT_TRUE(field->isSecureTextEntry());
  EXPECT_EQ(field->text(), "13800138000");

  auto veil = root->viewWithTag(4);
  EXPECT_TRUE(veil->isHidden());
  EXPECT_DOUBLE_EQ(veil->alpha(), 0.5);
  // An eight-digit colour puts alpha last: 0x66 / 255 is 0.4, applied to black.
  EXPECT_EQ(veil->backgroundColor(), Color::black().withAlpha(0x66 / 255.0));
  EXPECT_DOUBLE_EQ(veil->layer().cornerRadius, 5);
  EXPECT_TRUE(veil->clipsToBounds());

  EXPECT_TRUE(std::dynamic_pointer_cast<Switch>(root->viewWithTag(5))->isOn());
  auto spinner = std::dynamic_pointer_cast<ActivityIndicatorView>(root->viewWithTag(6));
  EXPECT_EQ(spinner->style(), ActivityIndicatorStyle::Gray);
  EXPECT_TRUE(spinner->isAnimating());
  auto image = std::dynamic_pointer_cast<ImageView>(root->viewWithTag(7));
  ASSERT_NE(image->image(), nullptr);
  EXPECT_EQ(image->image()->name(), "layout-test-dot");
  EXPECT_EQ(image->contentMode(), ContentMode::ScaleAspectFit);
}

TEST_F(LayoutLoaderTest, LibrariesAddKindsOfTheirOwn) {
  // The first function makes the view and the second reads its attributes from the node. Each
  // setter runs only when its attribute is present, and target resolves owner to the screen as a
  // GaugeDelegate.
  ViewKindRegistry::registerKind<Gauge>(
      "Gauge", [](LayoutNode&) { return Gauge::create(); },
      [](Gauge& gauge, LayoutNode& node) {
        if (auto level = node.number("level")) gauge.level = *level;
        if (auto delegate = node.target<GaugeDelegate>("delegate")) gauge.delegate = *delegate;
      });
  writeScene("gaugeVC", R"({"class": "GaugeScreen", "view": {"kind": "View", "subviews": [
      {"kind": "Gauge", "outlet": "gauge", "level": 0.75, "delegate": "owner"}]}})");
  auto screen = std::dynamic_pointer_cast<GaugeScreen>(instantiate("gaugeVC"));
  screen->view();
  auto gauge = screen->gauge.lock();
  ASSERT_NE(gauge, nullptr);
  EXPECT_DOUBLE_EQ(gauge->level, 0.75);
  EXPECT_EQ(gauge->delegate.lock(), screen);

  // The gauge function reads level but not the misspelt levle, and loading this root gauge is
  // expected to raise LayoutError.
  writeScene("badGaugeVC", R"({"class": "GaugeScreen", "view": {"kind": "Gauge", "levle": 1}})");
  EXPECT_THROW(instantiate("badGaugeVC")->view(), LayoutError);
}

}  // namespace
}  // namespace platform::ui
