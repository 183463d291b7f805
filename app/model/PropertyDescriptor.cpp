/*
 * Turns a descriptor's kind into the platform's type-attribute text and says whether a property is
 * declared numeric. typeCode gives each kind its code, and attributes() wraps that code in the
 * scalar or object form.
 */
#include "app/model/PropertyDescriptor.h"

namespace {

// The scalar's type code, or the class of an object property ("" for any object).
std::string_view typeCode(const PropertyDescriptor& descriptor) {
  // Entity and Object return typeName, which is empty when the table gave none; Any falls through
  // to the empty result.
  switch (descriptor.kind) {
    case PropertyKind::Text:
      return "NSString";
    case PropertyKind::Number:
      return "NSNumber";
    case PropertyKind::Int64:
      return "q";
    case PropertyKind::Int:
      return "i";
    case PropertyKind::Double:
      return "d";
    case PropertyKind::Bool:
      return "B";
    case PropertyKind::List:
      return "NSArray";
    case PropertyKind::Date:
      return "NSDate";
    case PropertyKind::Entity:
    case PropertyKind::Object:
      return descriptor.typeName;
    case PropertyKind::Any:
      break;
  }
  return {};
}

// These are the four kinds whose members are plain C++ values rather than platform::Value.
bool isScalar(PropertyKind kind) {
  return kind == PropertyKind::Int64 || kind == PropertyKind::Int || kind == PropertyKind::Double ||
         kind == PropertyKind::Bool;
}

}  // namespace

bool PropertyDescriptor::isNumeric() const {
  return kind == PropertyKind::Number || isScalar(kind);
}

std::string PropertyDescriptor::attributes() const {
  // An object property reads T@"Class",&,N,V_name: a strong reference (&), not atomic (N).
  const std::string_view code = typeCode(*this);
  std::string text = "T";
  // A scalar gets no @, no quotes and no &, so an Int64 property "success" gives Tq,N,V_success.
  if (isScalar(kind)) {
    text.append(code).append(",N,V_");
  } else {
    text.append("@");
    // An empty code (Any, or an Entity or Object without a typeName) leaves the bare form
    // T@,&,N,V_name.
    if (!code.empty()) text.append("\"").append(code).append("\"");
    text.append(",&,N,V_");
  }
  text.append(name);
  return text;
}
