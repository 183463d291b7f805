/*
 * Turns a written phone number into a dialable one and hands it to the platform as a tel: address
 * loaded in an invisible web view. call checks the text through dialable before it dials, while
 * dial passes its text on unchanged.
 */
#include "trip/PhoneCall.h"

#include <algorithm>
#include <cctype>
#include <iterator>

#include "platform/ui/WebView.h"

namespace PhoneCall {

namespace {

// Characters people write inside a number that a dialler does not need.
bool isSeparator(char c) {
  return c == ' ' || c == '\t' || c == '-' || c == '(' || c == ')';
}

bool isDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

std::optional<std::string> dialable(std::string_view number) {
  std::string digits;
  std::ranges::copy_if(number, std::back_inserter(digits), [](char c) { return !isSeparator(c); });
  // Only one leading plus is skipped. For "+86 138-0000" the digits are "+861380000" and the body
  // is "861380000"; a lone "+" leaves an empty body and so no number.
  const std::string_view body = std::string_view(digits).substr(digits.starts_with('+') ? 1 : 0);
  if (body.empty() || !std::ranges::all_of(body, isDigit)) return std::nullopt;
  // A leading plus stays in the returned text.
  return digits;
}

bool call(const std::shared_ptr<platform::ui::View>& host, std::string_view number) {
  const std::optional<std::string> digits = dialable(number);
  return digits && dial(host, *digits);
}

bool dial(const std::shared_ptr<platform::ui::View>& host, std::string_view number) {
  if (!host || number.empty()) return false;
  // The zero-size frame shows nothing on screen; only the view's loading of the tel: address
  // matters.
  auto web = platform::ui::WebView::create({0, 0, 0, 0});
  host->addSubview(web);
  web->loadRequest("tel:" + std::string(number));
  return true;
}

}  // namespace PhoneCall
