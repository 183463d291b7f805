/*
 * Reads typed attributes out of one dictionary of a layout spec and keeps one flag per entry, so
 * that finish() can reject any entry no reader took. Every reader goes through take(), which finds
 * the entry and flags it. The typed readers then check the type and throw LayoutError through
 * fail(), naming the source's file. Fixed-length lists back rect, size, insets and font.
 * children(), child() and builder() pass this node's source on to the nodes and loads they make.
 */
#include "platform/ui/LayoutNode.h"

#include <charconv>

#include "platform/ui/Image.h"
#include "platform/ui/LayoutLoader.h"

namespace platform::ui {

namespace {

// A linear scan of a fixed table. The match is exact and case-sensitive, and any other name gives
// nullopt.
std::optional<Color> namedColor(std::string_view name) {
  static constexpr std::pair<std::string_view, Color> kNamed[] = {
      {"clear", Color::clear()},
      {"black", Color::black()},
      {"white", Color::white()},
      {"gray", Color::gray()},
      {"lightGray", Color::lightGray()},
      {"darkGray", Color::darkGray()},
      {"red", Color::red()},
      {"green", Color::green()},
      {"blue", Color::blue()},
      {"orange", Color::orange()},
      {"yellow", Color::yellow()},
  };
  for (const auto& [known, color] : kNamed) {
    if (known == name) return color;
  }
  return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color> hexColor(std::string_view text) {
  // Only a leading '#' with 7 or 9 characters in all is accepted. from_chars must consume every
  // digit, so "#12345G" gives nullopt. With 9 characters the last byte is alpha: "#FF800080" gives
  // RGB 0xFF8000 with alpha 0x80 / 255, about 0.5.
  if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
  std::uint32_t bits = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data() + 1, end, bits, 16);
  if (error != std::errc() || stop != end) return std::nullopt;
  if (text.size() == 7) return Color::fromRGB(bits);
  return Color::fromRGB(bits >> 8, (bits & 0xFF) / 255.0);
}

}  // namespace

LayoutNode::LayoutNode(Value spec, std::shared_ptr<const LayoutSource> source,
                       std::shared_ptr<LayoutOwner> owner)
    : spec_(std::move(spec)), source_(std::move(source)), owner_(std::move(owner)) {
  // A non-dictionary spec fails before read_ is sized, so no reader ever runs on it.
  if (!spec_.isDictionary())
    fail("an element of a layout is not a dictionary:", spec_.description());
  // The flags follow the dictionary's iteration order, which take() and finish() both walk.
  read_.assign(spec_.dictionary().size(), false);
}

void LayoutNode::fail(const std::string& problem, std::string name) const {
  throw LayoutError(source_->file, problem, std::move(name));
}

// Returns the first entry with that name and flags it. Reading the same key twice returns the same
// value again.
const Value* LayoutNode::take(std::string_view key) {
  std::size_t index = 0;
  for (const auto& [name, value] : spec_.dictionary()) {
    if (name == key) {
      read_[index] = true;
      return &value;
    }
    ++index;
  }
  return nullptr;
}

std::optional<std::string> LayoutNode::text(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  if (!value->isText()) fail("not a text:", std::string(key));
  return value->text();
}

std::string LayoutNode::requiredText(std::string_view key) {
  std::optional<std::string> value = text(key);
  if (!value) fail("missing attribute", std::string(key));
  return std::move(*value);
}

std::optional<double> LayoutNode::number(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  // Integers are accepted and widened here, while integer() below rejects a double even when it is
  // whole, such as 3.0.
  if (!value->isInteger() && !value->isDouble()) fail("not a number:", std::string(key));
  return value->doubleValue();
}

std::optional<std::int64_t> LayoutNode::integer(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  if (!value->isInteger()) fail("not an integer:", std::string(key));
  return value->integerValue();
}

std::optional<bool> LayoutNode::boolean(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  if (!value->isBool()) fail("not true or false:", std::string(key));
  return value->boolValue();
}

std::optional<Color> LayoutNode::color(std::string_view key) {
  const std::optional<std::string> name = text(key);
  if (!name) return std::nullopt;
  // The hex form is tried before the names.
  if (auto color = hexColor(*name)) return color;
  if (auto color = namedColor(*name)) return color;
  fail("unknown colour", *name);
}

const Value* LayoutNode::takeList(std::string_view key, std::size_t count) {
  const Value* value = take(key);
  // An absent list passes through as null. A present one must be a list of exactly count elements.
  if (value != nullptr && (!value->isList() || value->count() != count)) {
    fail("not a list of " + std::to_string(count) + ":", std::string(key));
  }
  return value;
}

std::vector<double> LayoutNode::numbers(std::string_view key, std::size_t count) {
  const Value* list = takeList(key, count);
  // An absent list gives an empty vector, which the callers read as absent. They ask for 2 or 4
  // elements, so an empty result never stands for a real list.
  if (list == nullptr) return {};
  std::vector<double> found;
  for (const Value& element : list->list()) {
    if (!element.isInteger() && !element.isDouble())
      fail("not a list of numbers:", std::string(key));
    found.push_back(element.doubleValue());
  }
  return found;
}

std::optional<Font> LayoutNode::font(std::string_view key) {
  const Value* list = takeList(key, 2);
  if (list == nullptr) return std::nullopt;
  // takeList has already checked there are two elements, so at(0) and at(1) exist.
  const Value& face = list->at(0);
  const Value& size = list->at(1);
  if (!face.isText() || !(size.isInteger() || size.isDouble())) {
    fail("a font is [\"face\", size]:", std::string(key));
  }
  return Font(face.text(), size.doubleValue());
}

std::optional<Rect> LayoutNode::rect(std::string_view key) {
  const std::vector<double> n = numbers(key, 4);
  if (n.empty()) return std::nullopt;
  return Rect(n[0], n[1], n[2], n[3]);
}

std::optional<Size> LayoutNode::size(std::string_view key) {
  const std::vector<double> n = numbers(key, 2);
  if (n.empty()) return std::nullopt;
  return Size{n[0], n[1]};
}

std::optional<EdgeInsets> LayoutNode::insets(std::string_view key) {
  const std::vector<double> n = numbers(key, 4);
  if (n.empty()) return std::nullopt;
  return EdgeInsets{n[0], n[1], n[2], n[3]};
}

std::optional<std::shared_ptr<Image>> LayoutNode::image(std::string_view key) {
  const std::optional<std::string> name = text(key);
  if (!name) return std::nullopt;
  // The optional is set whenever the attribute is present, but the pointer inside may still be
  // null.
  return Image::named(*name);
}

std::optional<Value> LayoutNode::value(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  return *value;
}

// The elements are copied and not checked here. Each one is checked when a node is made from it.
std::vector<Value> LayoutNode::elements(std::string_view key) {
  const Value* list = take(key);
  if (list == nullptr) return {};
  if (!list->isList()) fail("not a list:", std::string(key));
  return list->list();
}

std::vector<LayoutNode> LayoutNode::children(std::string_view key) {
  std::vector<LayoutNode> nodes;
  // A non-dictionary element fails in its node's constructor.
  for (Value& element : elements(key)) nodes.emplace_back(std::move(element), source_, owner_);
  return nodes;
}

std::optional<LayoutNode> LayoutNode::child(std::string_view key) {
  const Value* value = take(key);
  if (value == nullptr) return std::nullopt;
  return LayoutNode(*value, source_, owner_);
}

std::function<std::shared_ptr<View>()> LayoutNode::builder(Value spec) const {
  // Captures the source but no owner. Each call therefore runs a fresh load, which finishes and
  // wakes the owners it makes. load returns one view for the single spec, taken by front().
  return [source = source_, spec = std::move(spec)] {
    return LayoutLoader::load(source, nullptr, {spec}).front();
  };
}

void LayoutNode::finish() const {
  std::size_t index = 0;
  // Walks the entries in the same order as take() and fails on the first unflagged name.
  for (const auto& [name, value] : spec_.dictionary()) {
    if (!read_[index++]) fail("unknown attribute", std::string(name));
  }
}

}  // namespace platform::ui
