// LayoutNode: the attributes of one element of a layout file (a view, an action, a segue), read
// by name and type. A reader returns nothing when the attribute is absent and throws LayoutError
// when it has the wrong type or an unknown value; finish() then rejects every attribute nobody
// read, so that a misspelt attribute fails as loudly as a misspelt outlet.
//
//   if (auto text = node.text("text")) label.setText(*text);
//   if (auto color = node.color("textColor")) label.setTextColor(*color);
//   if (auto source = node.target<TableViewDataSource>("dataSource")) table.setDataSource(*source);
//   node.finish();
//
// View kinds (ViewKindRegistry) configure their views through it. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/foundation/Value.h"
#include "platform/ui/Color.h"
#include "platform/ui/Font.h"
#include "platform/ui/Geometry.h"
#include "platform/ui/LayoutError.h"
#include "platform/ui/LayoutOwner.h"
#include "platform/ui/LayoutSource.h"

namespace platform::ui {

class Image;
class View;

class LayoutNode final {
 public:
  // `owner` is the object the element's connections go to; null when nothing takes them.
  LayoutNode(Value spec, std::shared_ptr<const LayoutSource> source,
             std::shared_ptr<LayoutOwner> owner);

  [[noreturn]] void fail(const std::string& problem, std::string name) const;

  // ---- Readers: each marks the attribute read.
  std::optional<std::string> text(std::string_view key);
  // Fails when the attribute is absent.
  std::string requiredText(std::string_view key);
  std::optional<double> number(std::string_view key);
  std::optional<std::int64_t> integer(std::string_view key);
  std::optional<bool> boolean(std::string_view key);
  // "#RRGGBB", "#RRGGBBAA" or a platform colour's name ("clear", "white", "lightGray", ...).
  std::optional<Color> color(std::string_view key);
  // ["face", size].
  std::optional<Font> font(std::string_view key);
  // [x, y, width, height].
  std::optional<Rect> rect(std::string_view key);
  // [width, height].
  std::optional<Size> size(std::string_view key);
  // [top, left, bottom, right].
  std::optional<EdgeInsets> insets(std::string_view key);
  // A named image (Image::named); the image is null when no resource has that name, as on the
  // platform.
  std::optional<std::shared_ptr<Image>> image(std::string_view key);
  // One of the names of `choices`.
  template <class E>
  std::optional<E> choice(std::string_view key,
                          std::initializer_list<std::pair<std::string_view, E>> choices);
  // The attribute as it stands, for building later.
  std::optional<Value> value(std::string_view key);
  // The elements of a list of dictionaries (an absent list is empty), unread, for building.
  std::vector<Value> elements(std::string_view key);
  // The same elements as nodes with this node's owner; the caller finishes each.
  std::vector<LayoutNode> children(std::string_view key);
  // A dictionary as a node with this node's owner; the caller finishes it.
  std::optional<LayoutNode> child(std::string_view key);
  // The attribute names the object that takes a connection; "owner" (the only target a layout
  // names) is this node's owner, which must be an I.
  template <class I>
  std::optional<std::weak_ptr<I>> target(std::string_view key);

  // Builds the view tree of `spec` as a layout of its own (its root owns its connections), now
  // and at each call: a table's prototype cells. The result fails loudly (LayoutError) like any
  // loading.
  std::function<std::shared_ptr<View>()> builder(Value spec) const;

  // Fails on the first attribute no reader took.
  void finish() const;

 private:
  const Value* take(std::string_view key);
  const Value* takeList(std::string_view key, std::size_t count);
  std::vector<double> numbers(std::string_view key, std::size_t count);

  Value spec_;
  std::shared_ptr<const LayoutSource> source_;
  std::shared_ptr<LayoutOwner> owner_;
  std::vector<bool> read_;
};

template <class E>
std::optional<E> LayoutNode::choice(std::string_view key,
                                    std::initializer_list<std::pair<std::string_view, E>> choices) {
  const std::optional<std::string> name = text(key);
  if (!name) return std::nullopt;
  for (const auto& [known, value] : choices) {
    if (known == *name) return value;
  }
  fail("unknown value of \"" + std::string(key) + "\":", *name);
}

template <class I>
std::optional<std::weak_ptr<I>> LayoutNode::target(std::string_view key) {
  const std::optional<std::string> name = text(key);
  if (!name) return std::nullopt;
  if (*name != "owner") fail("a connection's target can only be", "owner");
  auto typed = std::dynamic_pointer_cast<I>(owner_);
  if (!typed) fail("the owner cannot take the connection", std::string(key));
  return std::weak_ptr<I>(typed);
}

}  // namespace platform::ui
