/*
 * Turns a console line into one command and carries commands out on the visible screen. parse
 * trims the line and skips blanks and '#' remarks. It hands what follows the verb to that verb's
 * parser in kVerbs, which gives a command or a usage message in a ParsedLine. Each perform
 * overload acts through VisibleScreen, the front alert, the image picker, the location source or
 * the offline switch. It returns an empty text when it worked, else a message to print.
 */
#include "platform/device/CommandInterpreter.h"

#include <array>
#include <charconv>
#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/device/ScreenRenderer.h"
#include "platform/device/VisibleScreen.h"
#include "platform/foundation/Json.h"
#include "platform/location/LocationSource.h"
#include "platform/net/OfflineSwitch.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Control.h"
#include "platform/ui/ImagePickerController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"

namespace platform::device {

namespace {

using namespace platform::ui;

// ---- Reading a line

constexpr std::string_view kBlanks = " \t\r\n";

// An all-blank text gives an empty view; otherwise the span from the first to the last non-blank
// character, so "  ab \n" gives "ab".
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// The text without the double quotes around it, when it has them.
std::string unquoted(std::string_view text) {
  text = trimmed(text);
  // Only the outer pair of quotes comes off and nothing inside is unescaped, so "x"y" gives x"y; a
  // lone quote character is kept.
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
    text = text.substr(1, text.size() - 2);
  }
  return std::string(text);
}

// The first word (a text in double quotes counts as one) and the rest of the text, trimmed.
std::pair<std::string, std::string_view> firstWord(std::string_view text) {
  text = trimmed(text);
  std::size_t end = 0;
  // A quoted word runs to the next quote, or to the end when none closes it, and unquoted strips
  // the quotes: "pick up" now gives the word pick up and the rest now.
  if (!text.empty() && text.front() == '"') {
    end = text.find('"', 1);
    end = end == std::string_view::npos ? text.size() : end + 1;
  } else {
    end = std::min(text.find_first_of(kBlanks), text.size());
  }
  return {unquoted(text.substr(0, end)), trimmed(text.substr(end))};
}

std::vector<std::string> words(std::string_view text) {
  std::vector<std::string> found;
  // Words come off the front of what is left until firstWord finds none, which happens at the
  // latest once the rest is empty.
  for (auto [word, rest] = firstWord(text); !word.empty(); std::tie(word, rest) = firstWord(rest)) {
    found.push_back(std::move(word));
  }
  return found;
}

// The whole word must be one finite number: 1.5 passes; 1.5s, +2, inf and nan do not, as
// from_chars takes no plus sign and isfinite drops the rest.
std::optional<double> number(std::string_view word) {
  double value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  return value;
}

// A whole decimal word from zero up: -1 parses but is refused, 07 reads as 7, and a number past
// the int64 range fails as out of range.
std::optional<std::int64_t> index(std::string_view word) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
  return value;
}

ParsedLine failure(std::string error) {
  return {std::nullopt, std::move(error)};
}

template <class T>
ParsedLine needsText(std::string_view rest, std::string_view usage) {
  std::string text = unquoted(rest);
  if (text.empty()) return failure("usage: " + std::string(usage));
  return {T{std::move(text)}, {}};
}

template <class T>
ParsedLine bare(std::string_view rest, std::string_view verb) {
  if (!rest.empty()) return failure(std::string(verb) + " takes nothing after it");
  return {T{}, {}};
}

// The first word is the field and all the rest is the text, spaces included: type name John Smith
// types John Smith into the field named name.
ParsedLine parseType(std::string_view rest) {
  auto [field, text] = firstWord(rest);
  command::Type type{std::move(field), unquoted(text)};
  if (type.field.empty() || type.text.empty()) {
    return failure("usage: type <outlet or placeholder> <text>");
  }
  return {std::move(type), {}};
}

// A first word that is no index names the list; every other word must be an index, one or two of
// them, the last being the row. So row orders 1 3 gives section 1, row 3, and row 4 keeps the
// section command::Row starts with.
ParsedLine parseRow(std::string_view rest) {
  std::vector<std::string> given = words(rest);
  command::Row row;
  if (!given.empty() && !index(given.front())) {
    row.list = given.front();
    given.erase(given.begin());
  }
  std::vector<std::int64_t> numbers;
  for (const auto& word : given) {
    if (auto value = index(word)) numbers.push_back(*value);
  }
  if (numbers.size() != given.size() || numbers.empty() || numbers.size() > 2) {
    return failure("usage: row [<outlet>] [<section>] <row>");
  }
  row.row = numbers.back();
  if (numbers.size() == 2) row.section = numbers.front();
  return {row, {}};
}

// What the JSON parser stumbled on, as its message says it after its own code: "parse error at
// line 1, column 9: syntax error while parsing object - unexpected '}'; expected string literal".
std::string syntaxError(std::string_view text) {
  // Parses a second time with nlohmann only for its reason, as Json::parse gives none, and keeps
  // what follows the bracketed code in its message.
  try {
    const nlohmann::json parsed = nlohmann::json::parse(text);
  } catch (const nlohmann::json::exception& error) {
    const std::string_view message = error.what();
    const std::size_t code = message.find("] ");
    return std::string(code == std::string_view::npos ? message : message.substr(code + 2));
  }
  return "not the JSON this device reads";
}

std::string_view kindOf(const Value& value) {
  // Only called for a parsed value that is no dictionary, so any kind left after these four is
  // named a number.
  if (value.isList()) return "a list";
  if (value.isText()) return "a text";
  if (value.isBool()) return "true or false";
  if (value.isNull()) return "null";
  return "a number";
}

// The text as a JSON object, else why it is not one, after the verb that reads it.
std::variant<Dictionary, std::string> jsonObject(std::string_view verb, std::string_view text) {
  // push [1] thus fails with push: a JSON object is needed, not a list, and push {x fails with the
  // parser's reason.
  const std::optional<Value> parsed = Json::parse(text);
  if (!parsed) return std::string(verb) + ": no JSON object: " + syntaxError(text);
  if (!parsed->isDictionary()) {
    return std::string(verb) + ": a JSON object is needed, not " + std::string(kindOf(*parsed));
  }
  return parsed->dictionary();
}

ParsedLine parsePush(std::string_view rest) {
  if (rest.empty()) return failure("usage: push <JSON object>");
  std::variant<Dictionary, std::string> payload = jsonObject("push", rest);
  if (auto* why = std::get_if<std::string>(&payload)) return failure(std::move(*why));
  return {command::Push{std::get<Dictionary>(std::move(payload))}, {}};
}

ParsedLine parseServer(std::string_view rest) {
  // The path is the first word, so a path with spaces needs quotes; no form sends an empty
  // dictionary, and a given form must be a JSON object.
  auto [path, form] = firstWord(rest);
  if (path.empty()) return failure("usage: server <path> [<JSON object>]");
  std::variant<Dictionary, std::string> fields =
      form.empty() ? Dictionary() : jsonObject("server", form);
  if (auto* why = std::get_if<std::string>(&fields)) return failure(std::move(*why));
  return {command::Server{std::move(path), std::get<Dictionary>(std::move(fields))}, {}};
}

ParsedLine parsePosition(std::string_view rest) {
  // Exactly two finite numbers, latitude within 90 and longitude within 180 either side, bounds
  // included: position 90 180 passes, position 91 0 does not.
  std::vector<std::string> given = words(rest);
  std::optional<double> latitude = given.size() == 2 ? number(given[0]) : std::nullopt;
  std::optional<double> longitude = given.size() == 2 ? number(given[1]) : std::nullopt;
  if (!latitude || !longitude || std::abs(*latitude) > 90 || std::abs(*longitude) > 180) {
    return failure("usage: position <latitude -90...90> <longitude -180...180>");
  }
  return {command::Position{*latitude, *longitude}, {}};
}

ParsedLine parseWait(std::string_view rest) {
  // All of the rest must be one number, so wait 2 s is refused; zero seconds is allowed.
  std::optional<double> seconds = number(rest);
  if (!seconds || *seconds < 0) return failure("usage: wait <seconds>");
  return {command::Wait{*seconds}, {}};
}

// The time-out is the last word when it is a number and some text comes before it.
ParsedLine parseExpect(std::string_view rest, bool shown) {
  const std::string verb = shown ? "expect" : "gone";
  command::Expect expect{unquoted(rest), command::Expect::kDefaultTimeout, shown};
  // Only a last word that is a number with text before it is the time-out: expect Arrived 10 waits
  // 10 s, expect 10 waits the default time for 10, and expect Gate 3 B keeps the whole text.
  if (const auto space = rest.find_last_of(kBlanks); space != std::string_view::npos) {
    std::string_view text = trimmed(rest.substr(0, space));
    if (std::optional<double> timeout = number(rest.substr(space + 1)); timeout && !text.empty()) {
      if (*timeout < 0) return failure(verb + ": the time-out cannot be negative");
      expect = {unquoted(text), *timeout, shown};
    }
  }
  if (expect.text.empty()) return failure("usage: " + verb + " <text> [<seconds>]");
  return {std::move(expect), {}};
}

ParsedLine parseReplay(std::string_view rest) {
  // The file is the first word, so a path with spaces needs quotes; the factor defaults to 1 and
  // must be above zero, so gpx track.gpx 0 is refused.
  auto [file, factor] = firstWord(rest);
  const std::optional<double> speed = factor.empty() ? std::optional<double>(1) : number(factor);
  if (file.empty() || !speed || *speed <= 0) {
    return failure("usage: gpx <file> [<speed factor above 0>]");
  }
  return {command::Replay{std::move(file), *speed}, {}};
}

ParsedLine parseLocating(std::string_view rest) {
  using Setting = command::Locating::Setting;
  static constexpr std::array<std::pair<std::string_view, Setting>, 4> kSettings{{
      {"on", Setting::On},
      {"off", Setting::Off},
      {"allow", Setting::Allow},
      {"deny", Setting::Deny},
  }};
  // The rest must be exactly one of the four words, lower case, with nothing after it.
  for (const auto& [word, setting] : kSettings) {
    if (word == rest) return {command::Locating{setting}, {}};
  }
  return failure("usage: location on|off|allow|deny");
}

ParsedLine parseNetwork(std::string_view rest) {
  if (rest == "on" || rest == "off") return {command::Network{rest == "on"}, {}};
  return failure("usage: network on|off");
}

// A verb and the parser that receives the rest of the line; the names in kVerbs all differ, so
// parse's first match is the only one.
struct Verb {
  std::string_view name;
  ParsedLine (*parse)(std::string_view rest);
};

// Verbs match exactly and case-sensitively; help() lists them in its own text, so a verb added
// here is listed only when added there as well.
constexpr std::array kVerbs{
    Verb{"tap",
         [](std::string_view r) { return needsText<command::Tap>(r, "tap <outlet or title>"); }},
    Verb{"type", parseType},
    Verb{"clear",
         [](std::string_view r) {
           return needsText<command::Clear>(r, "clear <outlet or placeholder>");
         }},
    Verb{"row", parseRow},
    Verb{"alert",
         [](std::string_view r) {
           return needsText<command::AnswerAlert>(r, "alert <button title or number>");
         }},
    Verb{"push", parsePush},
    Verb{"position", parsePosition},
    Verb{"wait", parseWait},
    Verb{"show", [](std::string_view r) { return bare<command::Show>(r, "show"); }},
    Verb{"expect", [](std::string_view r) { return parseExpect(r, true); }},
    Verb{"gone", [](std::string_view r) { return parseExpect(r, false); }},
    Verb{"back", [](std::string_view r) { return bare<command::Back>(r, "back"); }},
    Verb{"pick",
         [](std::string_view r) { return needsText<command::Pick>(r, "pick <image file>"); }},
    Verb{"cancel", [](std::string_view r) { return bare<command::Cancel>(r, "cancel"); }},
    Verb{"server", parseServer},
    Verb{"gpx", parseReplay},
    Verb{"location", parseLocating},
    Verb{"network", parseNetwork},
    Verb{"help", [](std::string_view r) { return bare<command::Help>(r, "help"); }},
    Verb{"quit", [](std::string_view r) { return bare<command::Quit>(r, "quit"); }},
};

// ---- Acting on the screen

// While an alert is up, the screen below takes no touches.
std::string blockedBy(const AlertView& alert) {
  return "an alert is up (" +
         ScreenRenderer::inQuotes(alert.title().empty() ? alert.message() : alert.title()) +
         "): answer it first with alert <button>";
}

std::shared_ptr<View> cellAround(const View& view) {
  // The nearest table or collection cell among the view's superviews, or null when the view sits
  // in no cell.
  for (auto ancestor = view.superview(); ancestor; ancestor = ancestor->superview()) {
    if (dynamic_cast<TableViewCell*>(ancestor.get()) ||
        dynamic_cast<CollectionViewCell*>(ancestor.get())) {
      return ancestor;
    }
  }
  return nullptr;
}

// A finger on the view. A text in a cell selects the cell's row, as the finger lands on the row.
std::string tapView(const std::shared_ptr<View>& view, std::string_view target) {
  // Controls and text views take the tap themselves; any other view, such as a label, passes it to
  // the cell around it when there is one.
  const bool ownsTaps = dynamic_cast<Control*>(view.get()) || dynamic_cast<TextView*>(view.get());
  auto cell = ownsTaps ? nullptr : cellAround(*view);
  if ((cell ? cell : view)->tap()) return {};
  return ScreenRenderer::inQuotes(target) +
         " did not take the tap (disabled, or it takes no touches)";
}

// The back button or an item of the bar with that title (or a custom view of that name).
std::optional<std::string> tapBarItem(NavigationController& navigation, std::string_view target) {
  // An empty text means tapped, a message means found but refused, and none means no such item, so
  // Tap goes on to titled views.
  if (navigation.showsBackButton() && navigation.backButtonTitle() == target) {
    navigation.tapBackButton();
    return std::string();
  }
  auto top = navigation.topViewController();
  if (!top) return std::nullopt;
  const NavigationItem& item = top->navigationItem();
  for (const auto* side : {&item.leftBarButtonItems(), &item.rightBarButtonItems()}) {
    for (const auto& barItem : *side) {
      const auto& custom = barItem->customView();
      // An item matches by its shown title or its custom view's name; left items are searched
      // before right ones and the first match decides.
      if (ScreenRenderer::itemTitle(*barItem) != target && !(custom && custom->name() == target)) {
        continue;
      }
      if (barItem->tap()) return std::string();
      return ScreenRenderer::inQuotes(target) +
             " in the navigation bar did not take the tap (disabled?)";
    }
  }
  return std::nullopt;
}

std::string placeholderOf(const View& view) {
  auto* field = dynamic_cast<const TextField*>(&view);
  return field ? field->placeholder() : std::string();
}

bool isTextInput(const View& view) {
  return dynamic_cast<const TextField*>(&view) || dynamic_cast<const TextView*>(&view);
}

// The alert's field by its number or placeholder.
std::shared_ptr<View> alertField(const AlertView& alert, std::string_view wanted) {
  // A word that is an index always picks by position, even when a placeholder reads as that
  // number; the placeholder search stops where textFieldAtIndex gives no field.
  if (std::optional<std::int64_t> number = index(wanted)) {
    return alert.textFieldAtIndex(static_cast<std::size_t>(*number));
  }
  for (std::size_t i = 0; auto field = alert.textFieldAtIndex(i); ++i) {
    if (field->placeholder() == wanted) return field;
  }
  return nullptr;
}

// The screen's field by outlet name, else by placeholder.
std::shared_ptr<View> screenField(std::string_view wanted) {
  const VisibleScreen screen = VisibleScreen::current();
  using Key = std::string (*)(const View&);
  // Outlet names are tried over the whole screen before placeholders, so a name wins over another
  // field's placeholder; of several matches the first found is used.
  for (Key key : {Key{[](const View& view) { return view.name(); }}, Key{placeholderOf}}) {
    auto found = screen.findViews(
        [wanted, key](const View& view) { return isTextInput(view) && key(view) == wanted; });
    if (!found.empty()) return found.front();
  }
  return nullptr;
}

// Acts on the field of the alert in front (by number or placeholder), else of the screen (by
// outlet name or placeholder): a line or a text view.
template <class Act>
std::string withField(std::string_view wanted, Act act) {
  std::shared_ptr<View> field;
  // With an alert up only its fields are reached, and a name the alert lacks reports the alert
  // rather than searching the screen below.
  if (auto alert = VisibleScreen::frontAlert()) {
    field = alertField(*alert, wanted);
    if (!field) return blockedBy(*alert);
  } else {
    field = screenField(wanted);
    if (!field) {
      return "no field on screen is named or shows the placeholder " +
             ScreenRenderer::inQuotes(wanted);
    }
  }
  if (auto* line = dynamic_cast<TextField*>(field.get())) return act(*line);
  // screenField keeps only text fields and text views, so a found field that is no text field is
  // taken as a text view.
  return act(dynamic_cast<TextView&>(*field));
}

std::string pathText(const command::Row& row) {
  return "[" + std::to_string(row.section) + ", " + std::to_string(row.row) + "]";
}

std::string tapRow(TableView& table, const command::Row& row) {
  // The path is checked against the table's counts first, so a row out of range is reported and
  // never scrolled to; a valid row is scrolled into view, unanimated, before the tap.
  const IndexPath path = IndexPath::forRow(row.row, row.section);
  if (row.section >= table.numberOfSections() ||
      row.row >= table.numberOfRowsInSection(row.section)) {
    return "the table has no row " + pathText(row);
  }
  table.scrollToRowAtIndexPath(path, TableViewScrollPosition::None, false);
  return table.tapRow(path) ? std::string() : "row " + pathText(row) + " did not take the tap";
}

std::string tapItem(CollectionView& collection, const command::Row& row) {
  // The collection is not scrolled first, so an item outside the visible area may refuse the tap.
  const IndexPath path = IndexPath::forItem(row.row, row.section);
  if (row.section >= collection.numberOfSections() ||
      row.row >= collection.numberOfItemsInSection(row.section)) {
    return "the collection has no item " + pathText(row);
  }
  return collection.tapItem(path)
             ? std::string()
             : "item " + pathText(row) + " did not take the tap (out of view?)";
}

// Acts on the presented image picker, when no alert is in front of it.
std::string withPicker(const std::function<std::string(ImagePickerController&)>& act) {
  if (auto alert = VisibleScreen::frontAlert()) return blockedBy(*alert);
  auto shown = ImagePickerController::presentedPicker();
  return shown ? act(*shown) : "no image picker is on screen";
}

}  // namespace

ParsedLine CommandInterpreter::parse(std::string_view line) {
  // A blank line or one starting with '#' gives an empty ParsedLine, neither command nor error.
  // The verb matches exactly, so Tap is an unknown command.
  line = trimmed(line);
  if (line.empty() || line.front() == '#') return {};
  auto [verb, rest] = firstWord(line);
  for (const Verb& known : kVerbs) {
    if (known.name == verb) return known.parse(rest);
  }
  return failure("unknown command " + ScreenRenderer::inQuotes(verb) +
                 " (help lists the commands)");
}

std::string_view CommandInterpreter::help() {
  return "tap <outlet or title>                tap a view, a bar button or the back button\n"
         "type <outlet or placeholder> <text>  type at the end of a field (in an alert: its "
         "number)\n"
         "clear <outlet or placeholder>        empty a field, to type it anew\n"
         "row [<outlet>] [<section>] <row>     tap a row of a table (an item of a collection)\n"
         "alert <button title or number>       tap a button of the alert in front\n"
         "push <JSON object>                   deliver a remote notification\n"
         "position <latitude> <longitude>      move the device\n"
         "wait <seconds>                       let the application run\n"
         "show                                 print the screen\n"
         "expect <text> [<seconds>]            wait until the screen shows the text (5 s)\n"
         "gone <text> [<seconds>]              wait until the screen no longer shows it (5 s)\n"
         "back                                 tap the navigation bar's back button\n"
         "pick <image file>                    choose a photo in the image picker\n"
         "cancel                               cancel the image picker\n"
         "server <path> [<JSON object>]        send the form to the server the application uses\n"
         "gpx <file> [<speed factor>]          drive along a GPX track (at its pace times the "
         "factor)\n"
         "location on|off|allow|deny           switch location services; allow or deny locating\n"
         "network on|off                       put the device online or offline\n"
         "help                                 list the commands\n"
         "quit                                 switch the device off\n";
}

std::string CommandInterpreter::perform(const command::Tap& tap) {
  // Looks in this order: with an alert up, only its button of that title; else a view with that
  // outlet name, then the navigation bar's back button and items, then a view whose shown title
  // matches. A view named Save is thus tapped before a button titled Save.
  const std::string& target = tap.target;
  if (auto alert = VisibleScreen::frontAlert()) {
    if (alert->indexOfButtonWithTitle(target) < 0) return blockedBy(*alert);
    alert->tapButton(target);
    return {};
  }
  const VisibleScreen screen = VisibleScreen::current();
  auto named = screen.findViews([&target](const View& view) { return view.name() == target; });
  if (!named.empty()) return tapView(named.front(), target);
  if (screen.navigation()) {
    if (auto tapped = tapBarItem(*screen.navigation(), target)) return *tapped;
  }
  auto titled = screen.findViews(
      [&target](const View& view) { return ScreenRenderer::titleOf(view) == target; });
  if (!titled.empty()) return tapView(titled.front(), target);
  return "nothing on screen is named or titled " + ScreenRenderer::inQuotes(target);
}

std::string CommandInterpreter::perform(const command::Type& type) {
  // Types at the end of the field's present text; a field that takes only part of the text reports
  // so.
  return withField(type.field, [&type](auto& field) {
    return field.typeText(type.text)
               ? std::string()
               : ScreenRenderer::inQuotes(type.field) + " did not take all of the text";
  });
}

std::string CommandInterpreter::perform(const command::Clear& clear) {
  // A field not in focus is tapped first so that it takes keys, then deleted backward until empty;
  // a refused delete ends the loop with a message.
  return withField(clear.field, [&clear](auto& field) {
    if (!field.isFirstResponder() && !field.tap()) {
      return ScreenRenderer::inQuotes(clear.field) + " takes no typing (disabled?)";
    }
    while (!field.text().empty()) {
      if (!field.deleteBackward()) {
        return ScreenRenderer::inQuotes(clear.field) + " did not let its text be deleted";
      }
    }
    return std::string();
  });
}

std::string CommandInterpreter::perform(const command::Row& row) {
  if (auto alert = VisibleScreen::frontAlert()) return blockedBy(*alert);
  // Without a list name the first table or collection found is used; with one, only lists of that
  // outlet name.
  auto lists = VisibleScreen::current().findViews([&row](const View& view) {
    const bool list =
        dynamic_cast<const TableView*>(&view) || dynamic_cast<const CollectionView*>(&view);
    return list && (row.list.empty() || view.name() == row.list);
  });
  if (lists.empty()) {
    return row.list.empty()
               ? "no table is on screen"
               : "no table or collection on screen is named " + ScreenRenderer::inQuotes(row.list);
  }
  if (auto* table = dynamic_cast<TableView*>(lists.front().get())) return tapRow(*table, row);
  return tapItem(dynamic_cast<CollectionView&>(*lists.front()), row);
}

std::string CommandInterpreter::perform(const command::AnswerAlert& answer) {
  auto alert = VisibleScreen::frontAlert();
  if (!alert) return "no alert is up";
  // The button is tried by title first, so a button titled 1 wins over the button at position 1; a
  // number is then tried as a position below numberOfButtons.
  if (alert->tapButton(answer.button)) return {};
  if (std::optional<std::int64_t> number = index(answer.button);
      number && *number < alert->numberOfButtons() && alert->tapButton(static_cast<int>(*number))) {
    return {};
  }
  return "the alert has no button " + ScreenRenderer::inQuotes(answer.button);
}

std::string CommandInterpreter::perform(const command::Push& push) {
  Application::shared().deliverRemoteNotification(push.payload);
  return {};
}

std::string CommandInterpreter::perform(const command::Back&) {
  if (auto alert = VisibleScreen::frontAlert()) return blockedBy(*alert);
  // The back button is tapped only through navigation; a refusal is read as the bar showing no
  // back button.
  auto navigation = VisibleScreen::current().navigation();
  if (!navigation) return "no navigation bar is on screen";
  if (navigation->tapBackButton()) return {};
  return "the navigation bar shows no back button (tap names a bar button)";
}

std::string CommandInterpreter::perform(const command::Pick& pick) {
  return withPicker([&pick](ImagePickerController& shown) {
    if (shown.pickImageFile(pick.file)) return std::string();
    return "the picker did not take " + ScreenRenderer::inQuotes(pick.file) +
           " (no JPEG or PNG image there?)";
  });
}

std::string CommandInterpreter::perform(const command::Cancel&) {
  // Cancelling always reports success once a picker is shown and no alert is in front.
  return withPicker([](ImagePickerController& shown) {
    shown.cancel();
    return std::string();
  });
}

std::string CommandInterpreter::perform(const command::Replay& replay) {
  // The track goes to the shared location source with the factor from gpx; a false answer is
  // reported as an unreadable file.
  if (location::LocationSource::shared().replayGpx(replay.file, replay.speedFactor)) return {};
  return "cannot replay " + ScreenRenderer::inQuotes(replay.file) +
         " (no readable GPX file with points there?)";
}

std::string CommandInterpreter::perform(const command::Locating& locating) {
  using Setting = command::Locating::Setting;
  using location::AuthorizationStatus;
  location::LocationSource& source = location::LocationSource::shared();
  // On and Off only switch the services; Allow and Deny pass the same status, AuthorizedAlways or
  // Denied, to both setAuthorizationAnswer and setAuthorization.
  switch (locating.setting) {
    case Setting::On:
    case Setting::Off:
      source.setServicesEnabled(locating.setting == Setting::On);
      break;
    case Setting::Allow:
    case Setting::Deny: {
      const AuthorizationStatus status = locating.setting == Setting::Allow
                                             ? AuthorizationStatus::AuthorizedAlways
                                             : AuthorizationStatus::Denied;
      source.setAuthorizationAnswer(status);
      source.setAuthorization(status);
      break;
    }
  }
  return {};
}

std::string CommandInterpreter::perform(const command::Network& network) {
  // OfflineSwitch takes the opposite of online: network off sets it to true.
  OfflineSwitch::set(!network.online);
  return {};
}

}  // namespace platform::device
