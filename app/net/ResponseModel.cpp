/*
 * Parses a reply into a ResponseModel envelope and calls at most one of the caller's closures.
 * Every entry point first builds the envelope with envelopeOf(), then checks succeeded(). On
 * failure, errorText() writes the code in plain or number-formatter style; on success, the reply
 * or the mapped named members of data are passed on. The two mapping entry points share
 * mapMembers() and differ only in whether list-class members are passed through unmapped.
 */
#include "app/net/ResponseModel.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "app/model/CommonTools.h"
#include "app/net/Pagination.h"

using platform::List;
using platform::Value;

namespace {

enum class CodeFormat { Plain, NumberFormatter };

// A number formatter without a style writes no fraction digits, rounding half to even.
std::string formatWithoutFraction(const Value& number) {
  // Non-double numbers are written as integers directly. In the default rounding mode, nearbyint
  // rounds halves to even, so 2.5 gives "2" and 3.5 gives "4".
  if (!number.isDouble()) return std::to_string(number.integerValue());
  const double rounded = std::nearbyint(number.doubleValue());
  // Catches negative zero, which %.0f would print as "-0", for example from -0.4.
  if (rounded == 0) return "0";
  // The largest double written without a fraction has 309 digits, so 400 bytes hold it with its
  // sign and terminator.
  char text[400];
  std::snprintf(text, sizeof text, "%.0f", rounded);
  return text;
}

std::string errorText(const ResponseModel* envelope, CodeFormat format) {
  // No envelope, or one without error_code, yields the no-data text whatever the format.
  if (envelope == nullptr || envelope->error_code.isNil()) {
    return std::string(ResponseModel::kNoDataText);
  }
  const Value& code = envelope->error_code;
  if (format == CodeFormat::NumberFormatter && code.isNumber()) return formatWithoutFraction(code);
  return code.description();
}

// No envelope for a reply that is not a dictionary.
std::shared_ptr<ResponseModel> envelopeOf(const Value& reply) {
  if (!reply.isDictionary()) return nullptr;
  auto envelope = std::make_shared<ResponseModel>();
  envelope->initWithAttribute(reply.dictionary());
  return envelope;
}

bool succeeded(const std::shared_ptr<ResponseModel>& envelope) {
  return envelope != nullptr && envelope->checkStatus();
}

bool reportFailure(const std::shared_ptr<ResponseModel>& envelope, CodeFormat format,
                   const ResponseModel::ErrorBlock& error) {
  // Always returns false so that the entry points can return its result directly; an empty error
  // closure is skipped.
  if (error) error(errorText(envelope.get(), format));
  return false;
}

// One entry per class: the member of "data" named at the same position, mapped with the class;
// with `passArrays`, members of the list class are handed on as they are.
Value mapNamedMembers(const ResponseModel& envelope, const std::vector<ObjClass>& classes,
                      const std::vector<std::string>& names, bool passArrays) {
  List members;
  members.reserve(classes.size());
  for (std::size_t i = 0; i < classes.size(); ++i) {
    // When names is shorter than classes, the surplus classes get a nil member; names beyond the
    // class count are ignored.
    const Value& member = i < names.size() ? envelope.data[names[i]] : Value();
    if (passArrays && classes[i].name() == ObjClass::kArrayClassName) {
      members.push_back(member);
    } else {
      members.push_back(CommonTools::initArrayWithAttributes(member, classes[i]));
    }
  }
  return Value(std::move(members));
}

bool mapMembers(const Value& reply, const std::vector<ObjClass>& classes,
                const std::vector<std::string>& names, bool passArrays,
                const ResponseModel::SuccessBlock& success,
                const ResponseModel::ErrorBlock& error) {
  auto envelope = envelopeOf(reply);
  if (!succeeded(envelope)) return reportFailure(envelope, CodeFormat::Plain, error);
  // The second value is always empty for the mapping entry points.
  if (success) success(mapNamedMembers(*envelope, classes, names, passArrays), Value());
  return true;
}

}  // namespace

std::span<const PropertyDescriptor> ResponseModel::properties() {
  static constexpr PropertyDescriptor kProperties[] = {
      property<&ResponseModel::data>("data", PropertyKind::Any),
      property<&ResponseModel::success>("success", PropertyKind::Int64),
      property<&ResponseModel::error_code>("error_code", PropertyKind::Text),
      property<&ResponseModel::pagination>("pagination", PropertyKind::Object,
                                           Pagination::kClassName),
  };
  return kProperties;
}

void ResponseModel::initWithAttribute(const platform::Dictionary& attributes) {
  CommonTools::initWithAttribute(attributes, *this);
  // Only a present pagination is converted, so a reply without one keeps it nil.
  if (!pagination.isNil()) {
    pagination = CommonTools::initArrayWithAttributes(pagination, ObjClass::of<Pagination>());
  }
}

bool ResponseModel::checkStatus() const {
  // Any value other than 1, such as 0 or 2, counts as a failure.
  return success == 1;
}

bool ResponseModel::initWithAttributes(const Value& reply, const std::vector<ObjClass>& classes,
                                       const std::vector<std::string>& names,
                                       const SuccessBlock& success, const ErrorBlock& error) {
  return mapMembers(reply, classes, names, false, success, error);
}

bool ResponseModel::initWithBacicArrayMixedAttributes(const Value& reply,
                                                      const std::vector<ObjClass>& classes,
                                                      const std::vector<std::string>& names,
                                                      const SuccessBlock& success,
                                                      const ErrorBlock& error) {
  return mapMembers(reply, classes, names, true, success, error);
}

bool ResponseModel::initWithAttributes(const Value& reply, const SuccessBlock& success,
                                       const ErrorBlock& error) {
  auto envelope = envelopeOf(reply);
  if (!succeeded(envelope)) return reportFailure(envelope, CodeFormat::NumberFormatter, error);
  // The whole reply, not data, is handed on unmapped.
  if (success) success(reply, Value());
  return true;
}

bool ResponseModel::initWithAttributesWithErrorData(const Value& reply, const SuccessBlock& success,
                                                    const ErrorDataBlock& error) {
  auto envelope = envelopeOf(reply);
  if (!succeeded(envelope)) {
    if (error) {
      // On failure the envelope's data goes along with the code, or an empty value when the reply
      // was not a dictionary.
      error(errorText(envelope.get(), CodeFormat::NumberFormatter),
            envelope != nullptr ? envelope->data : Value());
    }
    return false;
  }
  if (success) success(reply, Value());
  return true;
}

bool ResponseModel::initWithSingleClassAttributes(const Value& reply, const ObjClass& cls,
                                                  std::string_view nodeName,
                                                  const SuccessBlock& success,
                                                  const ErrorBlock& error) {
  auto envelope = envelopeOf(reply);
  if (!succeeded(envelope)) return reportFailure(envelope, CodeFormat::NumberFormatter, error);
  if (success) {
    // The member is read from the reply's top level, not from data; pagination is nil when the
    // reply has none.
    success(CommonTools::initArrayWithAttributes(reply[nodeName], cls), envelope->pagination);
  }
  return true;
}
