/*
 * Reads the five running figures of a ride from a reply dictionary, either directly through
 * figure() or by reflection over the property table. figure() takes a number as it is. It takes a
 * text only when isDecimal() accepts its shape and std::from_chars consumes all of it; every other
 * value becomes 0. The direct path also rounds each value through float before storing it as a
 * double.
 */
#include "trip/VLRunningDetailResult.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <string>

#include "app/model/CommonTools.h"

using platform::Value;

namespace {

// "12", "-3", "12.5", ".5": optional minus, digits with at most one ".", at least one digit.
bool isDecimal(std::string_view text) {
  // The minus is stripped first, so "-" alone leaves no digits and fails, while "-.5" passes.
  if (text.starts_with('-')) text.remove_prefix(1);
  const auto digits = std::ranges::count_if(
      text, [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
  const auto points = std::ranges::count(text, '.');
  // Every remaining character must be a digit or the single point: "1.2.3" has two points and
  // "12km" has letters, so both fail.
  return digits > 0 && points <= 1 && static_cast<std::size_t>(digits + points) == text.size();
}

std::optional<double> decimalValue(const std::string& text) {
  if (!isDecimal(text)) return std::nullopt;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  // from_chars must reach the end of the text, so a number followed by trailing text never yields
  // a value.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

double singlePrecision(double value) {
  // Rounding through float keeps only about seven significant digits: 0.1 comes back as
  // 0.100000001490116...
  return static_cast<double>(static_cast<float>(value));
}

}  // namespace

std::span<const PropertyDescriptor> VLRunningDetailResult::properties() {
  using enum PropertyKind;
  static constexpr PropertyDescriptor kTable[] = {
      property<&VLRunningDetailResult::distance>("distance", Double),
      property<&VLRunningDetailResult::distance_cost>("distance_cost", Double),
      property<&VLRunningDetailResult::loading_time>("loading_time", Double),
      property<&VLRunningDetailResult::loading_cost>("loading_cost", Double),
      property<&VLRunningDetailResult::running_time>("running_time", Double),
  };
  return kTable;
}

double VLRunningDetailResult::figure(const Value& value) {
  if (value.isNumber()) return singlePrecision(value.doubleValue());
  // A value that is neither a number nor a text, a missing key included, reads as 0.
  if (!value.isText()) return 0;
  return singlePrecision(decimalValue(value.text()).value_or(0));
}

void VLRunningDetailResult::initWithDict(const platform::Dictionary& data) {
  distance = figure(data["distance"]);
  distance_cost = figure(data["distance_cost"]);
  loading_time = figure(data["loading_time"]);
  loading_cost = figure(data["loading_cost"]);
  running_time = figure(data["running_time"]);
}

void VLRunningDetailResult::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
}
