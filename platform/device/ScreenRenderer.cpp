/*
 * Turns a VisibleScreen into indented text. render writes the navigation line, walks each root
 * view depth first through Writer::tree, then adds progress overlays, visible alerts, a presented
 * image picker, the last opened address and the spoken caption. describe gives each view at most
 * one line by testing concrete kinds in turn. tree indents subviews one step only under a view
 * that wrote a line. Tables and collections go through Writer::cells, which sorts their subviews
 * by position and writes each cell as its index path followed by the texts collected inside it.
 */
#include "platform/device/ScreenRenderer.h"

#include <algorithm>
#include <iomanip>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/map/MapView.h"
#include "platform/map/Polyline.h"
#include "platform/speech/SpeechCaption.h"
#include "platform/ui/ActivityIndicatorView.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Image.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextView.h"
#include "platform/ui/WebView.h"

namespace platform::device {

namespace {

using namespace platform::ui;

// A field's text as it shows: a dot per character when it is secure.
std::string shownText(const TextField& field) {
  // Secure text gets one dot per element of TextInput::characters, not per byte, and empty text
  // gives an empty string either way.
  if (!field.isSecureTextEntry()) return field.text();
  std::string dots;
  for (std::size_t i = 0; i < TextInput::characters(field.text()).size(); ++i) dots += "•";
  return dots;
}

// A null image and an image without a name both give an empty name here; photoText is what tells
// them apart.
std::string imageName(const std::shared_ptr<Image>& image) {
  return image ? image->name() : std::string();
}

// A picture that is not one of the application's named images (a photo picked or downloaded)
// reads as its size: "photo 640x480"; empty for a named image or none.
std::string photoText(const std::shared_ptr<Image>& image) {
  // A named image is left to imageName. An image 640 pixels wide and 480 high reads "photo
  // 640x480".
  if (!image || !image->name().empty()) return {};
  return "photo " + std::to_string(image->pixelWidth()) + "x" +
         std::to_string(image->pixelHeight());
}

// "Kind [name]", the start of a view's line.
std::string head(std::string_view kind, const View& view) {
  // The bracketed name is added only when it is set: a view named "login" gives "Button [login]",
  // an unnamed one just "Button".
  std::string line(kind);
  if (!view.name().empty()) line += " [" + view.name() + "]";
  return line;
}

// The image a button shows, else its background image.
std::shared_ptr<Image> buttonPicture(const Button& button) {
  // Picks the picture behind the photo fallback, with the same image-over-background order that
  // buttonImage uses for names.
  const std::shared_ptr<Image>& image = button.currentImage();
  return image ? image : button.currentBackgroundImage();
}

// The name of the image a button shows, else of its background image.
std::string buttonImage(const Button& button) {
  std::string image = imageName(button.currentImage());
  return image.empty() ? imageName(button.currentBackgroundImage()) : image;
}

std::string buttonLine(const Button& button) {
  // Precedence is title, then image name, then photo size; a button with none of these shows only
  // its head and state marks. The marks always come in this order: disabled, then selected.
  std::string line = head("Button", button);
  std::string title = button.currentTitle();
  std::string image = buttonImage(button);
  if (!title.empty()) {
    line += " " + ScreenRenderer::inQuotes(title);
  } else if (!image.empty()) {
    line += " image " + ScreenRenderer::inQuotes(image);
  } else if (std::string photo = photoText(buttonPicture(button)); !photo.empty()) {
    line += " " + photo;
  }
  if (!button.isEnabled()) line += " (disabled)";
  if (button.isSelected()) line += " (selected)";
  return line;
}

std::string fieldLine(const TextField& field) {
  // The shown text, as dots when secure, wins over the placeholder. An empty field with no
  // placeholder still writes "" so that it stays readable as a field.
  std::string line = head("TextField", field);
  if (!field.text().empty()) {
    line += " " + ScreenRenderer::inQuotes(shownText(field));
  } else if (!field.placeholder().empty()) {
    line += " placeholder " + ScreenRenderer::inQuotes(field.placeholder());
  } else {
    line += " \"\"";
  }
  if (!field.isEnabled()) line += " (disabled)";
  if (field.isEditing()) line += " (editing)";
  return line;
}

std::optional<std::string> imageLine(const ImageView& view) {
  const auto& image = view.image();
  // An unnamed image view with no image writes nothing; a named one writes "(none)" so its outlet
  // still appears.
  if (!image && view.name().empty()) return std::nullopt;
  std::string line = head("Image", view);
  if (!image) return line + " (none)";
  return line + " " +
         (image->name().empty() ? photoText(image) : ScreenRenderer::inQuotes(image->name()));
}

std::string mapLine(const map::MapView& map) {
  std::ostringstream line;
  // setprecision(9) gives the streamed coordinates nine significant digits instead of the stream's
  // default six.
  line << std::setprecision(9) << head("Map", map) << " centre " << map.centerCoordinate();
  std::vector<std::string> titles;
  for (const auto& annotation : map.annotations()) {
    // The user-location annotation is left out of the pin count; it is written later as "you at"
    // instead.
    if (annotation == map.userLocation()) continue;
    titles.push_back(annotation->title().empty() ? "pin"
                                                 : ScreenRenderer::inQuotes(annotation->title()));
  }
  // The count is written even when zero, and its noun agrees: "1 annotation", "0 annotations", "3
  // annotations: \"A\", pin, \"B\"".
  line << ", " << titles.size() << (titles.size() == 1 ? " annotation" : " annotations");
  for (std::size_t i = 0; i < titles.size(); ++i) line << (i == 0 ? ": " : ", ") << titles[i];
  // A driven route reads as its length in points: its course is the map's to draw.
  for (const auto& overlay : map.overlays()) {
    // Only Polyline overlays are written; any other kind of overlay adds nothing to the line.
    if (const auto route = std::dynamic_pointer_cast<map::Polyline>(overlay)) {
      line << "; line of " << route->pointCount()
           << (route->pointCount() == 1 ? " point" : " points");
    }
  }
  // The position is written only when the user location has a value and the map is set to show it.
  if (const auto& you = map.userLocation()->location(); you && map.showsUserLocation()) {
    line << "; you at " << *you;
  }
  return line.str();
}

std::string countLine(std::string_view kind, const View& view, std::int64_t count,
                      std::string_view unit) {
  // With count 2 and unit "row" this gives "Table [orderTable] 2 rows"; with count 1 it gives "1
  // row", and with 0 "0 rows".
  return head(kind, view) + " " + std::to_string(count) + " " + std::string(unit) +
         (count == 1 ? "" : "s");
}

// The rows of a table or the items of a collection, over all its sections.
template <class List>
std::int64_t total(List& list, std::int64_t (List::*countIn)(std::int64_t section)) {
  // Adds the per-section counts through the member pointer. Sections of 2 and 3 rows give 5, and a
  // list with no sections gives 0.
  std::int64_t count = 0;
  for (std::int64_t s = 0; s < list.numberOfSections(); ++s) count += (list.*countIn)(s);
  return count;
}

// The line of a view; none for a view with nothing to show (its subviews may still show).
// Tables and collections count their rows, which is why the view is not const.
std::optional<std::string> describe(View& view) {
  // The first cast that matches decides the line, so moving a test changes the output for any view
  // that matches more than one kind.
  if (auto* label = dynamic_cast<Label*>(&view)) {
    // An empty label is skipped unless it is named; a named empty label writes "".
    if (label->text().empty() && label->name().empty()) return std::nullopt;
    return head("Label", *label) + " " + ScreenRenderer::inQuotes(label->text());
  }
  if (auto* button = dynamic_cast<Button*>(&view)) return buttonLine(*button);
  if (auto* field = dynamic_cast<TextField*>(&view)) return fieldLine(*field);
  if (auto* text = dynamic_cast<TextView*>(&view)) {
    return head("TextView", *text) + " " + ScreenRenderer::inQuotes(text->text()) +
           (text->isFirstResponder() ? " (editing)" : "");
  }
  if (auto* toggle = dynamic_cast<Switch*>(&view)) {
    return head("Switch", *toggle) + (toggle->isOn() ? " on" : " off") +
           (toggle->isEnabled() ? "" : " (disabled)");
  }
  if (auto* image = dynamic_cast<ImageView*>(&view)) return imageLine(*image);
  if (auto* table = dynamic_cast<TableView*>(&view)) {
    return countLine("Table", *table, total(*table, &TableView::numberOfRowsInSection), "row");
  }
  if (auto* collection = dynamic_cast<CollectionView*>(&view)) {
    return countLine("Collection", *collection,
                     total(*collection, &CollectionView::numberOfItemsInSection), "item");
  }
  if (auto* map = dynamic_cast<map::MapView*>(&view)) return mapLine(*map);
  if (auto* spinner = dynamic_cast<ActivityIndicatorView*>(&view)) {
    return head("Spinner", *spinner) + (spinner->isAnimating() ? "" : " (stopped)");
  }
  // Only the most recently loaded address is shown; with none loaded the line is just the head.
  if (auto* web = dynamic_cast<WebView*>(&view)) {
    const auto& loaded = web->loadedAddresses();
    return head("Web", *web) +
           (loaded.empty() ? "" : " " + ScreenRenderer::inQuotes(loaded.back()));
  }
  if (auto* pages = dynamic_cast<PageControl*>(&view)) {
    // The page is written as currentPage + 1 over the page count: currentPage 0 of 3 pages gives
    // "Pages 1/3".
    return head("Pages", *pages) + " " + std::to_string(pages->currentPage() + 1) + "/" +
           std::to_string(pages->numberOfPages());
  }
  // Any other view gets a line only when it has a name; an unnamed plain view writes nothing, and
  // its subviews keep its depth.
  if (view.name().empty()) return std::nullopt;
  return head("View", view);
}

// Views whose subviews are their own business (a button's title label, a map's pins).
bool showsSubviews(const View& view) {
  // Every Control is closed, as are labels, text views, image views, maps and web views. Both tree
  // and collect stop descending at these views, so, for example, a button's title is not written a
  // second time by its inner views.
  return !dynamic_cast<const Label*>(&view) && !dynamic_cast<const Control*>(&view) &&
         !dynamic_cast<const TextView*>(&view) && !dynamic_cast<const ImageView*>(&view) &&
         !dynamic_cast<const map::MapView*>(&view) && !dynamic_cast<const WebView*>(&view);
}

// What a person reads in one view, without its subviews.
std::string ownText(const View& view) {
  // Only these four kinds contribute text of their own. collect still descends through other views
  // into their subviews.
  if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
  if (auto* button = dynamic_cast<const Button*>(&view)) return button->currentTitle();
  if (auto* field = dynamic_cast<const TextField*>(&view)) return shownText(*field);
  if (auto* text = dynamic_cast<const TextView*>(&view)) return text->text();
  return {};
}

// The photo one view shows, without its subviews.
std::string ownPhoto(const View& view) {
  // Named images give an empty string here because photoText returns nothing for them, so only
  // unnamed pictures are collected.
  if (auto* image = dynamic_cast<const ImageView*>(&view)) return photoText(image->image());
  if (auto* button = dynamic_cast<const Button*>(&view)) return photoText(buttonPicture(*button));
  return {};
}

// What `own` reads in each shown view inside the view (itself included), depth first.
void collect(const View& view, std::string (*own)(const View&), std::vector<std::string>& found) {
  // A view that is not drawn cuts off its whole subtree. A closed view contributes its own text
  // but none from its subviews.
  if (!view.isDrawn()) return;
  if (std::string text = own(view); !text.empty()) found.push_back(std::move(text));
  if (!showsSubviews(view)) return;
  for (const auto& subview : view.subviews()) collect(*subview, own, found);
}

std::string joined(const std::vector<std::string>& texts) {
  std::string out;
  // {"北京", "3 km"} joins as "北京 | 3 km", and an empty list gives "".
  for (const auto& text : texts) out += (out.empty() ? "" : " | ") + text;
  return out;
}

// Writes the lines of a screen.
class Writer final {
 public:
  explicit Writer(std::ostringstream& out) : out_(out) {}

  void line(int depth, std::string_view text) {
    // Each depth step indents by two spaces.
    out_ << std::string(static_cast<std::size_t>(depth) * 2, ' ') << text << '\n';
  }

  void navigation(const NavigationController& navigation) {
    // With no top view controller there is no navigation line at all.
    auto top = navigation.topViewController();
    if (!top) return;
    const NavigationItem& item = top->navigationItem();
    const auto& titleView = item.titleView();
    // A custom title view's collected texts replace the item's plain title.
    std::string title = titleView ? ScreenRenderer::textsIn(*titleView) : item.title();
    std::string text = "Navigation " + ScreenRenderer::inQuotes(title);
    if (navigation.showsBackButton())
      text += "  back " + ScreenRenderer::inQuotes(navigation.backButtonTitle());
    text += items("left", item.leftBarButtonItems());
    text += items("right", item.rightBarButtonItems());
    line(0, text);
  }

  void tree(View& view, int depth) {
    // Bars, HUDs and alerts are skipped here because render writes them separately. A view that is
    // off screen or not drawn is dropped with its whole subtree.
    if (!view.isDrawn() || !VisibleScreen::isOnScreen(view) || isOverlay(view)) return;
    std::optional<std::string> text = describe(view);
    if (text) line(depth, *text);
    // A view that wrote no line passes its own depth to its children, so unnamed containers add no
    // indentation.
    const int inner = text ? depth + 1 : depth;
    if (auto* table = dynamic_cast<TableView*>(&view)) {
      // Each lambda binds the cellPath overload that matches the list's kind, so cells can stay
      // generic.
      cells(*table, inner, [table](const View& v) { return cellPath(*table, v); });
    } else if (auto* collection = dynamic_cast<CollectionView*>(&view)) {
      cells(*collection, inner, [collection](const View& v) { return cellPath(*collection, v); });
    } else if (showsSubviews(view)) {
      for (const auto& subview : view.subviews()) tree(*subview, inner);
    }
  }

  void alert(const AlertView& alert) {
    line(0, alert.title().empty() ? "Alert" : "Alert " + ScreenRenderer::inQuotes(alert.title()));
    if (!alert.message().empty()) line(1, ScreenRenderer::inQuotes(alert.message()));
    // The loop stops at the first index where textFieldAtIndex yields nothing, so fields are
    // numbered from 0 with no gaps.
    for (std::size_t i = 0; auto field = alert.textFieldAtIndex(i); ++i) {
      line(1, "field " + std::to_string(i) + ": " + fieldLine(*field));
    }
    std::string buttons;
    for (int i = 0; i < alert.numberOfButtons(); ++i) {
      // All buttons share one line, two spaces apart: [0] "OK"  [1] "Cancel".
      buttons += (i == 0 ? "" : "  ") + ("[" + std::to_string(i) + "] ") +
                 ScreenRenderer::inQuotes(alert.buttonTitleAtIndex(i));
    }
    if (!buttons.empty()) line(1, buttons);
  }

  void overlay(const ProgressHUD& hud) {
    std::string text = "HUD";
    if (!hud.labelText().empty()) text += " " + ScreenRenderer::inQuotes(hud.labelText());
    if (!hud.detailsLabelText().empty())
      text += " " + ScreenRenderer::inQuotes(hud.detailsLabelText());
    if (hud.mode() == ProgressHUDMode::AnnularDeterminate) {
      // Progress is truncated to a whole percent, so 0.456 shows as "45%".
      text += " " + std::to_string(static_cast<int>(hud.progress() * 100)) + "%";
    } else if (hud.mode() == ProgressHUDMode::Indeterminate && hud.labelText().empty()) {
      text += " (busy)";
    }
    line(0, text);
  }

 private:
  // Shown apart: the bar as the navigation line, overlays and alerts in front of the screen.
  static bool isOverlay(const View& view) {
    return dynamic_cast<const NavigationBar*>(&view) || dynamic_cast<const ProgressHUD*>(&view) ||
           dynamic_cast<const AlertView*>(&view);
  }

  static std::string items(std::string_view side, const NavigationItem::Items& items) {
    std::string text;
    for (const auto& item : items) {
      // The first item gets the side prefix and later ones a comma; an item with nothing to read
      // shows as (item). Example: "  right \"Edit\", (item)".
      std::string title = ScreenRenderer::itemTitle(*item);
      text += (text.empty() ? "  " + std::string(side) + " " : ", ") +
              (title.empty() ? std::string("(item)") : ScreenRenderer::inQuotes(title));
    }
    return text;
  }

  static std::optional<IndexPath> cellPath(const TableView& table, const View& view) {
    auto* cell = dynamic_cast<const TableViewCell*>(&view);
    // A subview that is not a cell of this kind gets no path, so cells walks it as an ordinary
    // view through tree.
    return cell ? table.indexPathForCell(*cell) : std::nullopt;
  }
  static std::optional<IndexPath> cellPath(const CollectionView& collection, const View& view) {
    auto* cell = dynamic_cast<const CollectionViewCell*>(&view);
    return cell ? collection.indexPathForCell(*cell) : std::nullopt;
  }

  // A list's subviews top to bottom, left to right: each cell on a line of its own, headers and
  // footers as views. The background view is behind everything and says nothing.
  template <class List, class PathOf>
  void cells(List& list, int depth, PathOf pathOf) {
    std::vector<std::shared_ptr<View>> subviews = list.subviews();
    // Orders by y, then by x. A stable sort keeps the subview order for views with equal origins:
    // (0,44) and (160,44) come left then right, and both come before (0,88).
    std::ranges::stable_sort(subviews, [](const auto& a, const auto& b) {
      const Point pa = a->frame().origin;
      const Point pb = b->frame().origin;
      return pa.y != pb.y ? pa.y < pb.y : pa.x < pb.x;
    });
    for (const auto& subview : subviews) {
      // A table's background view is skipped. A collection reports no background here, so none of
      // its subviews is skipped this way.
      if (subview == backgroundOf(list)) continue;
      if (std::optional<IndexPath> path = pathOf(*subview)) {
        // A cell that is not drawn is dropped here. Non-cell subviews go through tree, which does
        // its own drawn and on-screen checks.
        if (subview->isDrawn()) cellLine(*subview, *path, depth);
      } else {
        tree(*subview, depth);
      }
    }
  }

  static std::shared_ptr<View> backgroundOf(const TableView& table) {
    return table.backgroundView();
  }
  static std::shared_ptr<View> backgroundOf(const CollectionView&) { return nullptr; }

  void cellLine(const View& cell, const IndexPath& path, int depth) {
    std::ostringstream text;
    text << path << ' ';
    // A cell that shows nothing to read may show photos (a certificate slot).
    std::string texts = ScreenRenderer::textsIn(cell);
    // Photo sizes are collected only when the cell has no text at all, so text always wins over
    // photos.
    if (texts.empty()) {
      std::vector<std::string> photos;
      collect(cell, ownPhoto, photos);
      texts = joined(photos);
    }
    text << (texts.empty() ? "(empty)" : texts);
    auto* row = dynamic_cast<const TableViewCell*>(&cell);
    auto* item = dynamic_cast<const CollectionViewCell*>(&cell);
    // A checkmark accessory adds " ✓", and selection on either kind of cell adds " (selected)".
    if (row && row->accessoryType() == TableViewCellAccessoryType::Checkmark) text << " ✓";
    if ((row && row->isSelected()) || (item && item->isSelected())) text << " (selected)";
    line(depth, text.str());
  }

  std::ostringstream& out_;
};

}  // namespace

std::string ScreenRenderer::render() {
  // Takes a fresh snapshot of the key window on each call.
  return render(VisibleScreen::current());
}

std::string ScreenRenderer::render(const VisibleScreen& screen) {
  std::ostringstream out;
  Writer writer(out);
  // An empty roots list with a window also covers a hidden window, because roots returns nothing
  // while the window is not drawn.
  if (!screen.window()) {
    writer.line(0, "(no window)");
  } else if (screen.roots().empty()) {
    writer.line(0, "(empty screen)");
  }
  // Sections follow the stacking from back to front: navigation bar and views first, then HUDs,
  // alerts, the picker, and last the opened address and speech.
  if (screen.navigation()) writer.navigation(*screen.navigation());
  for (const auto& root : screen.roots()) writer.tree(*root, 0);
  for (const auto& hud : screen.overlays()) writer.overlay(*hud);
  // Alerts come from AlertView::visibleAlerts rather than from the view tree, which tree skips for
  // them.
  for (const auto& alert : AlertView::visibleAlerts()) writer.alert(*alert);
  if (ImagePickerController::presentedPicker()) {
    writer.line(0, "Image picker: pick <image file> or cancel");
  }
  // The application handed an address to the system (a web page, the settings): the last one.
  if (const auto& opened = Application::shared().openedURLs(); !opened.empty()) {
    writer.line(0, "Opened " + inQuotes(opened.back()));
  }
  if (const std::string& said = speech::SpeechCaption::text(); !said.empty()) {
    writer.line(0, "Speech " + inQuotes(said));
  }
  return out.str();
}

std::string ScreenRenderer::inQuotes(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    // Only the line feed is escaped. Quotes and other characters pass through unchanged, so a\nb
    // becomes "a\nb" written with a backslash.
    if (c == '\n') {
      out += "\\n";
    } else {
      out += c;
    }
  }
  return out + '"';
}

std::string ScreenRenderer::itemTitle(const BarButtonItem& item) {
  // Precedence is title, then the custom view's collected texts, then the custom view's titleOf,
  // then the image name. When a custom view is present, the image name is never consulted.
  if (!item.title().empty()) return item.title();
  if (const auto& custom = item.customView()) {
    std::string texts = textsIn(*custom);
    return texts.empty() ? titleOf(*custom) : texts;
  }
  return imageName(item.image());
}

std::string ScreenRenderer::titleOf(const View& view) {
  if (auto* label = dynamic_cast<const Label*>(&view)) return label->text();
  auto* button = dynamic_cast<const Button*>(&view);
  if (!button) return {};
  std::string title = button->currentTitle();
  // A button with no title falls back to the name of its image, then of its background image.
  return title.empty() ? buttonImage(*button) : title;
}

std::string ScreenRenderer::textsIn(const View& view) {
  std::vector<std::string> texts;
  // Gathers only the text kinds that ownText reads, depth first, stopping at closed views.
  collect(view, ownText, texts);
  return joined(texts);
}

}  // namespace platform::device
