/*
 * Turns a value into display text: nil gives the empty text, and anything else gives its
 * description.
 */
#include "account/FieldText.h"

namespace FieldText {

std::string of(const platform::Value& value) {
  return value.isNil() ? std::string() : value.description();
}

}  // namespace FieldText
