/*
 * Turns a finished HTTP exchange into a reply value or a TransportError, for both transports.
 * read() applies its checks in a fixed order: status first, then content type, then body. Each
 * check can stop with an error built by errorOf, so a failing status never reaches the
 * content-type check, and a rejected type is never parsed. readRaw() skips everything after the
 * status check and hands the body on untouched.
 */
#include "platform/net/HttpReply.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/foundation/Json.h"

namespace platform::HttpReply {
namespace {

// Compared against the media type only, after any parameters such as "; charset=utf-8" are cut
// off.
constexpr std::array<std::string_view, 3> kJsonTypes = {"application/json", "text/json",
                                                        "text/javascript"};

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    // The casts to unsigned char keep std::tolower defined for bytes above 127.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view kBlank = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kBlank);
  // A text of blanks alone, or an empty one, trims to empty, so callers can test
  // trimmed(x).empty() for "blank".
  if (first == std::string_view::npos) return {};
  // Takes first through last non-blank, inclusive: for " a b\n", first is 1 and last is 3, so the
  // length is 3 - 1 + 1 = 3 and the result is "a b".
  return text.substr(first, text.find_last_not_of(kBlank) - first + 1);
}

TransportError errorOf(TransportError::Kind kind, int status, std::string message) {
  return {.kind = kind, .status = status, .message = std::move(message)};
}

bool acceptsContentType(std::string_view contentType, const std::vector<std::string>& extraTypes) {
  // With no ";" find gives npos and substr keeps the whole text. For example, " Text/JSON ;
  // charset=utf-8" becomes "Text/JSON", which matches "text/json".
  const std::string_view mediaType = trimmed(contentType.substr(0, contentType.find(';')));
  const auto matches = [mediaType](std::string_view type) {
    return equalsIgnoringCase(mediaType, type);
  };
  return std::ranges::any_of(kJsonTypes, matches) || std::ranges::any_of(extraTypes, matches);
}

bool succeeded(int status) {
  return status >= 200 && status <= 299;
}

HttpResult statusError(int status, std::string_view body) {
  TransportError error = errorOf(TransportError::Kind::Status, status,
                                 "Request failed with status " + std::to_string(status));
  error.body = body;
  return {Value(), std::move(error)};
}

}  // namespace

HttpResult read(int status, std::string_view contentType, std::string_view body,
                const std::vector<std::string>& extraTypes) {
  if (!succeeded(status)) return statusError(status, body);
  const bool untypedEmpty = contentType.empty() && body.empty();
  // The exemption needs both parts empty. An empty content type with a non-empty body still goes
  // through acceptsContentType and is refused unless an extra type matches it.
  if (!untypedEmpty && !acceptsContentType(contentType, extraTypes)) {
    return {Value(), errorOf(TransportError::Kind::ContentType, status,
                             "Unacceptable content type: " + std::string(contentType))};
  }
  // A blank body is handed on as the text received, not trimmed: "  " stays "  ". A 204 with no
  // type and no body gives an empty text.
  if (trimmed(body).empty()) return {Value(std::string(body)), std::nullopt};
  if (std::optional<Value> parsed = Json::parse(body)) return {std::move(*parsed), std::nullopt};
  return {Value(), errorOf(TransportError::Kind::Parse, status, "The reply is not valid JSON")};
}

HttpResult readRaw(int status, std::string_view body) {
  if (!succeeded(status)) return statusError(status, body);
  // No content-type check here: any 2xx body becomes Bytes, byte for byte.
  return {Value(Bytes(body.begin(), body.end())), std::nullopt};
}

}  // namespace platform::HttpReply
