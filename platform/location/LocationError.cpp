/*
 * Turns a LocationError into text for logs and streams: the code's enum number, then the message
 * in parentheses when there is one.
 */
#include "platform/location/LocationError.h"

#include <ostream>

namespace platform::location {

std::string LocationError::description() const {
  std::string text = "LocationError " + std::to_string(static_cast<int>(code_));
  if (!message_.empty()) text += " (" + message_ + ")";
  return text;
}

std::ostream& operator<<(std::ostream& out, const LocationError& error) {
  return out << error.description();
}

}  // namespace platform::location
