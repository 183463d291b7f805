/*
 * Registers the built-in view kinds with ViewKindRegistry by name. Each kind gets a maker that
 * creates the view, an optional configurer that copies attributes from its LayoutNode, and, for
 * the two cell kinds, a function that gives the cell's content view. Makers read only what must be
 * fixed at creation (a button type, a table, cell or spinner style) and use a default when it is
 * absent. Configurers call a setter only for the attributes the node holds, so an absent attribute
 * leaves the view as it was made. Tables and collection views also turn their prototypes into cell
 * factories.
 */
#include "platform/ui/BuiltinViewKinds.h"

#include <string>
#include <utility>

#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CellReuse.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/ViewKindRegistry.h"
#include "platform/ui/WebView.h"

namespace platform::ui {

namespace {

// ---- Attributes shared by several kinds

std::optional<TextAlignment> textAlignment(LayoutNode& node) {
  // The attribute values are the enum names in lower camel case, so "center" picks
  // TextAlignment::Center; labels, text fields and text views share this list.
  return node.choice<TextAlignment>("textAlignment", {{"natural", TextAlignment::Natural},
                                                      {"left", TextAlignment::Left},
                                                      {"center", TextAlignment::Center},
                                                      {"right", TextAlignment::Right},
                                                      {"justified", TextAlignment::Justified}});
}

// Shared by text fields and text views; "url" maps to KeyboardType::URL and "asciiCapable" maps to
// ASCIICapable.
std::optional<KeyboardType> keyboardType(LayoutNode& node) {
  return node.choice<KeyboardType>("keyboardType",
                                   {{"default", KeyboardType::Default},
                                    {"asciiCapable", KeyboardType::ASCIICapable},
                                    {"numbersAndPunctuation", KeyboardType::NumbersAndPunctuation},
                                    {"url", KeyboardType::URL},
                                    {"numberPad", KeyboardType::NumberPad},
                                    {"phonePad", KeyboardType::PhonePad},
                                    {"namePhonePad", KeyboardType::NamePhonePad},
                                    {"emailAddress", KeyboardType::EmailAddress},
                                    {"decimalPad", KeyboardType::DecimalPad}});
}

// Used for the scroll view and for the text, table and collection views, which are passed in here
// as ScrollView references; each of the six attributes is applied only when the node holds it.
void configureScrolling(ScrollView& scroll, LayoutNode& node) {
  if (auto size = node.size("contentSize")) scroll.setContentSize(*size);
  if (auto on = node.boolean("scrollEnabled")) scroll.setScrollEnabled(*on);
  if (auto on = node.boolean("pagingEnabled")) scroll.setPagingEnabled(*on);
  if (auto on = node.boolean("bounces")) scroll.setBounces(*on);
  if (auto on = node.boolean("showsHorizontalScrollIndicator")) {
    scroll.setShowsHorizontalScrollIndicator(*on);
  }
  if (auto on = node.boolean("showsVerticalScrollIndicator")) {
    scroll.setShowsVerticalScrollIndicator(*on);
  }
}

// A cell gets its identifier as a table's cells do: from the reuse machinery it is made for.
template <class Cell>
void configureReuseIdentifier(Cell& cell, LayoutNode& node) {
  // Nothing is done when the attribute is absent or the cell already carries that identifier.
  const std::optional<std::string> identifier = node.text("reuseIdentifier");
  if (!identifier || cell.reuseIdentifier() == *identifier) return;
  // A cell that already has a different, non-empty identifier is reported through fail.
  if (!cell.reuseIdentifier().empty()) {
    node.fail("the cell's class gives it another reuse identifier than", *identifier);
  }
  // A cell with no identifier yet is named through CellReuse for its cell type.
  CellReuse<Cell>::name(cell, *identifier);
}

// Registers a cell factory per prototype on the table or collection view.
template <class Cell, class List>
void registerPrototypes(List& list, LayoutNode& node) {
  // Each element of the prototypes list is a spec that node.builder turns into a callable, which
  // makes a new view each time it is called.
  for (Value& spec : node.elements("prototypes")) {
    auto build = node.builder(std::move(spec));
    // One cell now, so that a prototype that does not fit its class fails while the scene loads
    // rather than inside a reload.
    const auto first = std::dynamic_pointer_cast<Cell>(build());
    // dynamic_pointer_cast yields null when the built view is not the list's cell type, for
    // example a TableViewCell prototype inside a collection view.
    if (!first) node.fail("a prototype is not a cell of its list:", "prototypes");
    if (first->reuseIdentifier().empty()) node.fail("a prototype has no", "reuseIdentifier");
    // The factory is keyed by the identifier of the first built cell, and it captures build by
    // value, so each later cell comes from the same spec.
    list.registerCellFactory(first->reuseIdentifier(),
                             [build] { return std::dynamic_pointer_cast<Cell>(build()); });
  }
}

// ---- Kinds

void configureLabel(Label& label, LayoutNode& node) {
  if (auto text = node.text("text")) label.setText(*text);
  if (auto font = node.font("font")) label.setFont(*font);
  if (auto color = node.color("textColor")) label.setTextColor(*color);
  if (auto alignment = textAlignment(node)) label.setTextAlignment(*alignment);
  // The integer attribute is narrowed to int for the setter.
  if (auto lines = node.integer("numberOfLines")) label.setNumberOfLines(static_cast<int>(*lines));
  if (auto adjusts = node.boolean("adjustsFontSizeToFitWidth")) {
    label.setAdjustsFontSizeToFitWidth(*adjusts);
  }
}

// These are the four per-state attributes. The node's top level supplies them for the Normal
// state, and each child of states supplies them for its own state.
void configureButtonLook(Button& button, LayoutNode& node, ControlState state) {
  if (auto title = node.text("title")) button.setTitle(*title, state);
  if (auto color = node.color("titleColor")) button.setTitleColor(*color, state);
  if (auto image = node.image("image")) button.setImage(*image, state);
  if (auto image = node.image("backgroundImage")) button.setBackgroundImage(*image, state);
}

void configureButton(Button& button, LayoutNode& node) {
  configureButtonLook(button, node, ControlState::Normal);
  // The font and the insets are not per state, so they are read only from the top level.
  if (auto font = node.font("font")) button.titleLabel()->setFont(*font);
  if (auto insets = node.insets("contentEdgeInsets")) button.setContentEdgeInsets(*insets);
  // states is an optional child node, for example one holding a highlighted child with its own
  // title.
  std::optional<LayoutNode> states = node.child("states");
  if (!states) return;
  for (const auto& [name, state] : {std::pair{"highlighted", ControlState::Highlighted},
                                    std::pair{"selected", ControlState::Selected},
                                    std::pair{"disabled", ControlState::Disabled}}) {
    // Only the three names listed here are read; the Normal state comes from the top level.
    if (std::optional<LayoutNode> look = states->child(name)) {
      configureButtonLook(button, *look, state);
      look->finish();
    }
  }
  states->finish();
}

std::shared_ptr<Button> makeButton(LayoutNode& node) {
  // The type is fixed when the button is created, so it is read here rather than in
  // configureButton; an absent buttonType gives Custom.
  return Button::create(node.choice<ButtonType>("buttonType", {{"custom", ButtonType::Custom},
                                                               {"system", ButtonType::System}})
                            .value_or(ButtonType::Custom));
}

void configureTextField(TextField& field, LayoutNode& node) {
  if (auto text = node.text("text")) field.setText(*text);
  if (auto text = node.text("placeholder")) field.setPlaceholder(*text);
  if (auto font = node.font("font")) field.setFont(*font);
  if (auto color = node.color("textColor")) field.setTextColor(*color);
  if (auto alignment = textAlignment(node)) field.setTextAlignment(*alignment);
  if (auto secure = node.boolean("secure")) field.setSecureTextEntry(*secure);
  if (auto type = keyboardType(node)) field.setKeyboardType(*type);
  if (auto style = node.choice<TextBorderStyle>("borderStyle",
                                                {{"none", TextBorderStyle::None},
                                                 {"line", TextBorderStyle::Line},
                                                 {"bezel", TextBorderStyle::Bezel},
                                                 {"roundedRect", TextBorderStyle::RoundedRect}})) {
    field.setBorderStyle(*style);
  }
  if (auto type = node.choice<ReturnKeyType>("returnKeyType", {{"default", ReturnKeyType::Default},
                                                               {"go", ReturnKeyType::Go},
                                                               {"next", ReturnKeyType::Next},
                                                               {"done", ReturnKeyType::Done},
                                                               {"search", ReturnKeyType::Search},
                                                               {"send", ReturnKeyType::Send}})) {
    field.setReturnKeyType(*type);
  }
  if (auto mode = node.choice<TextFieldViewMode>(
          "clearButtonMode", {{"never", TextFieldViewMode::Never},
                              {"whileEditing", TextFieldViewMode::WhileEditing},
                              {"unlessEditing", TextFieldViewMode::UnlessEditing},
                              {"always", TextFieldViewMode::Always}})) {
    field.setClearButtonMode(*mode);
  }
  if (auto delegate = node.target<TextFieldDelegate>("delegate")) field.setDelegate(*delegate);
}

void configureTextView(TextView& text, LayoutNode& node) {
  // The shared scrolling attributes are applied first, since a TextView is handed over as a
  // ScrollView.
  configureScrolling(text, node);
  if (auto value = node.text("text")) text.setText(*value);
  if (auto font = node.font("font")) text.setFont(*font);
  if (auto color = node.color("textColor")) text.setTextColor(*color);
  if (auto alignment = textAlignment(node)) text.setTextAlignment(*alignment);
  if (auto editable = node.boolean("editable")) text.setEditable(*editable);
  if (auto selectable = node.boolean("selectable")) text.setSelectable(*selectable);
  if (auto type = keyboardType(node)) text.setKeyboardType(*type);
  if (auto delegate = node.target<TextViewDelegate>("delegate")) text.setDelegate(*delegate);
}

void configureImageView(ImageView& view, LayoutNode& node) {
  if (auto image = node.image("image")) view.setImage(*image);
  if (auto image = node.image("highlightedImage")) view.setHighlightedImage(*image);
}

void configureScrollView(ScrollView& scroll, LayoutNode& node) {
  configureScrolling(scroll, node);
  if (auto delegate = node.target<ScrollViewDelegate>("delegate")) scroll.setDelegate(*delegate);
}

std::shared_ptr<ActivityIndicatorView> makeActivityIndicator(LayoutNode& node) {
  // The style is fixed at creation, and White is used when it is absent.
  return ActivityIndicatorView::create(
      node.choice<ActivityIndicatorStyle>("style",
                                          {{"whiteLarge", ActivityIndicatorStyle::WhiteLarge},
                                           {"white", ActivityIndicatorStyle::White},
                                           {"gray", ActivityIndicatorStyle::Gray}})
          .value_or(ActivityIndicatorStyle::White));
}

void configureActivityIndicator(ActivityIndicatorView& spinner, LayoutNode& node) {
  if (auto hides = node.boolean("hidesWhenStopped")) spinner.setHidesWhenStopped(*hides);
  // The spinner starts only when animating is true; false or absent leaves it stopped.
  // hidesWhenStopped has already been applied by then.
  if (node.boolean("animating").value_or(false)) spinner.startAnimating();
}

void configurePageControl(PageControl& dots, LayoutNode& node) {
  // The page count is set before the current page, so currentPage is applied against the new
  // count.
  if (auto pages = node.integer("numberOfPages")) dots.setNumberOfPages(static_cast<int>(*pages));
  if (auto page = node.integer("currentPage")) dots.setCurrentPage(static_cast<int>(*page));
  if (auto hides = node.boolean("hidesForSinglePage")) dots.setHidesForSinglePage(*hides);
}

std::shared_ptr<TableView> makeTableView(LayoutNode& node) {
  // The style is a creation-time choice, and Plain is used when it is absent.
  return TableView::create(
      {}, node.choice<TableViewStyle>(
                  "style", {{"plain", TableViewStyle::Plain}, {"grouped", TableViewStyle::Grouped}})
              .value_or(TableViewStyle::Plain));
}

void configureTableView(TableView& table, LayoutNode& node) {
  configureScrolling(table, node);
  if (auto height = node.number("rowHeight")) table.setRowHeight(*height);
  if (auto height = node.number("estimatedRowHeight")) table.setEstimatedRowHeight(*height);
  if (auto height = node.number("sectionHeaderHeight")) table.setSectionHeaderHeight(*height);
  if (auto height = node.number("sectionFooterHeight")) table.setSectionFooterHeight(*height);
  if (auto style = node.choice<TableViewCellSeparatorStyle>(
          "separatorStyle",
          {{"none", TableViewCellSeparatorStyle::None},
           {"singleLine", TableViewCellSeparatorStyle::SingleLine},
           {"singleLineEtched", TableViewCellSeparatorStyle::SingleLineEtched}})) {
    table.setSeparatorStyle(*style);
  }
  if (auto color = node.color("separatorColor")) table.setSeparatorColor(*color);
  if (auto allows = node.boolean("allowsSelection")) table.setAllowsSelection(*allows);
  // The prototype factories are registered before the data source and the delegate are attached.
  registerPrototypes<TableViewCell>(table, node);
  if (auto source = node.target<TableViewDataSource>("dataSource")) table.setDataSource(*source);
  if (auto delegate = node.target<TableViewDelegate>("delegate")) table.setDelegate(*delegate);
}

std::shared_ptr<TableViewCell> makeTableViewCell(LayoutNode& node) {
  // Default is used when the style is absent.
  return TableViewCell::create(
      node.choice<TableViewCellStyle>("style", {{"default", TableViewCellStyle::Default},
                                                {"value1", TableViewCellStyle::Value1},
                                                {"value2", TableViewCellStyle::Value2},
                                                {"subtitle", TableViewCellStyle::Subtitle}})
          .value_or(TableViewCellStyle::Default));
}

void configureTableViewCell(TableViewCell& cell, LayoutNode& node) {
  // The reuse identifier is handled before the selection and accessory settings.
  configureReuseIdentifier(cell, node);
  if (auto style = node.choice<TableViewCellSelectionStyle>(
          "selectionStyle", {{"none", TableViewCellSelectionStyle::None},
                             {"blue", TableViewCellSelectionStyle::Blue},
                             {"gray", TableViewCellSelectionStyle::Gray},
                             {"default", TableViewCellSelectionStyle::Default}})) {
    cell.setSelectionStyle(*style);
  }
  if (auto type = node.choice<TableViewCellAccessoryType>(
          "accessoryType",
          {{"none", TableViewCellAccessoryType::None},
           {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
           {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton},
           {"checkmark", TableViewCellAccessoryType::Checkmark},
           {"detailButton", TableViewCellAccessoryType::DetailButton}})) {
    cell.setAccessoryType(*type);
  }
}

void configureCollectionView(CollectionView& collection, LayoutNode& node) {
  configureScrolling(collection, node);
  // The flow attributes (item size, spacings, section inset, direction) go to the collection
  // view's layout object, not to the view itself.
  CollectionViewFlowLayout& layout = *collection.collectionViewLayout();
  if (auto size = node.size("itemSize")) layout.setItemSize(*size);
  if (auto spacing = node.number("minimumLineSpacing")) layout.setMinimumLineSpacing(*spacing);
  if (auto spacing = node.number("minimumInteritemSpacing")) {
    layout.setMinimumInteritemSpacing(*spacing);
  }
  if (auto inset = node.insets("sectionInset")) layout.setSectionInset(*inset);
  if (auto direction = node.choice<CollectionViewScrollDirection>(
          "scrollDirection", {{"vertical", CollectionViewScrollDirection::Vertical},
                              {"horizontal", CollectionViewScrollDirection::Horizontal}})) {
    layout.setScrollDirection(*direction);
  }
  if (auto allows = node.boolean("allowsSelection")) collection.setAllowsSelection(*allows);
  // The same prototype check and registration as for tables, with CollectionViewCell as the cell
  // type.
  registerPrototypes<CollectionViewCell>(collection, node);
  if (auto source = node.target<CollectionViewDataSource>("dataSource")) {
    collection.setDataSource(*source);
  }
  if (auto delegate = node.target<CollectionViewDelegate>("delegate")) {
    collection.setDelegate(*delegate);
  }
}

// Kinds whose views are made without attributes.
template <class T>
std::shared_ptr<T> makePlain(LayoutNode&) {
  // Used for kinds with no creation-time choice; their configurers, if any, set everything else.
  return T::create();
}

}  // namespace

// Each call pairs a kind name with the C++ type given as its template argument.
void registerBuiltinViewKinds() {
  using Registry = ViewKindRegistry;
  // View and WebView are registered with a maker only, so no node attributes are applied to them
  // here.
  Registry::registerKind<View>("View", makePlain<View>);
  Registry::registerKind<Label>("Label", makePlain<Label>, configureLabel);
  Registry::registerKind<Button>("Button", makeButton, configureButton);
  Registry::registerKind<TextField>("TextField", makePlain<TextField>, configureTextField);
  Registry::registerKind<TextView>("TextView", makePlain<TextView>, configureTextView);
  Registry::registerKind<ImageView>("ImageView", makePlain<ImageView>, configureImageView);
  // A switch has a single attribute, on, so its configurer is written inline.
  Registry::registerKind<Switch>("Switch", makePlain<Switch>, [](Switch& toggle, LayoutNode& node) {
    if (auto on = node.boolean("on")) toggle.setOn(*on);
  });
  Registry::registerKind<ScrollView>("ScrollView", makePlain<ScrollView>, configureScrollView);
  Registry::registerKind<WebView>("WebView", makePlain<WebView>);
  Registry::registerKind<ActivityIndicatorView>("ActivityIndicatorView", makeActivityIndicator,
                                                configureActivityIndicator);
  Registry::registerKind<PageControl>("PageControl", makePlain<PageControl>, configurePageControl);
  Registry::registerKind<TableView>("TableView", makeTableView, configureTableView);
  // The last argument returns the cell's contentView, so the registry can reach that view from a
  // built cell.
  Registry::registerKind<TableViewCell>("TableViewCell", makeTableViewCell, configureTableViewCell,
                                        [](TableViewCell& cell) { return cell.contentView(); });
  // CollectionView::create takes an argument, so a lambda is used here in place of makePlain.
  Registry::registerKind<CollectionView>(
      "CollectionView", [](LayoutNode&) { return CollectionView::create({}); },
      configureCollectionView);
  // A collection cell has no creation-time style, and the only attribute configured on it is the
  // reuse identifier.
  Registry::registerKind<CollectionViewCell>(
      "CollectionViewCell", makePlain<CollectionViewCell>,
      configureReuseIdentifier<CollectionViewCell>,
      [](CollectionViewCell& cell) { return cell.contentView(); });
}

}  // namespace platform::ui
