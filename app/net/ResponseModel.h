// ResponseModel: the server's reply envelope ("success", "error_code", "data", "pagination") and
// the five entry points that turn a reply into exactly one call of the caller's success or error
// closure, mapping named members of "data" onto entities on the way.
//
//   ResponseModel::initWithAttributes(
//       reply, {ObjClass::of<Bill>(), ObjClass::of<Order>()}, {"bill", "order"},
//       [](Value list, Value) { auto order = list.at(1).objectAs<Order>(); ... },
//       [](const std::string& error) { ... });   // "4003", or "暂无数据" without a code
//
// A reply that is not a dictionary (none, or a body handed on as text) has no envelope and goes
// to the error closure with "暂无数据". A named member that "data" lacks, or holds as null, gives
// an absent entry in the success list (one entry per name): callers check what they read. Every
// entry point returns true on success. The server facades run these through FacadeReply, which
// hands their callers typed results and a ReplyError instead of the two values. Main thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/model/BaseDomain.h"
#include "app/model/ObjClass.h"
#include "platform/foundation/Value.h"

class ResponseModel final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "ResponseModel";
  static constexpr std::string_view kNoDataText = "暂无数据";

  // (first value, second value): what each entry point passes is told at the entry point.
  using SuccessBlock = std::function<void(platform::Value first, platform::Value second)>;
  using ErrorBlock = std::function<void(const std::string& error)>;
  using ErrorDataBlock = std::function<void(const std::string& error, platform::Value data)>;

  platform::Value data;
  std::int64_t success = 0;
  platform::Value error_code;  // declared as text; holds the parsed value (a number such as 4003)
  platform::Value pagination;  // a Pagination when the reply has one

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }

  // Fills the envelope and converts "pagination" to a Pagination.
  void initWithAttribute(const platform::Dictionary& attributes) override;
  // The reply succeeded: `success` is 1.
  bool checkStatus() const;

  // Success: ([data[names[i]] mapped with classes[i], for each class in order], none).
  // Error: the code in plain formatting.
  static bool initWithAttributes(const platform::Value& reply, const std::vector<ObjClass>& classes,
                                 const std::vector<std::string>& names, const SuccessBlock& success,
                                 const ErrorBlock& error);
  // As above, except that a member whose class is ObjClass::array() is passed on unchanged.
  static bool initWithBacicArrayMixedAttributes(const platform::Value& reply,
                                                const std::vector<ObjClass>& classes,
                                                const std::vector<std::string>& names,
                                                const SuccessBlock& success,
                                                const ErrorBlock& error);
  // Success: (the whole reply, none). Error: the code written by a number formatter.
  static bool initWithAttributes(const platform::Value& reply, const SuccessBlock& success,
                                 const ErrorBlock& error);
  // Success: (the whole reply, none). Error: (the code written by a number formatter, the
  // envelope's "data" or none).
  static bool initWithAttributesWithErrorData(const platform::Value& reply,
                                              const SuccessBlock& success,
                                              const ErrorDataBlock& error);
  // Success: (the reply's own top-level member `nodeName` mapped with `cls`: one object, or a
  // list for a list; the envelope's pagination). Error: the code written by a number formatter.
  static bool initWithSingleClassAttributes(const platform::Value& reply, const ObjClass& cls,
                                            std::string_view nodeName, const SuccessBlock& success,
                                            const ErrorBlock& error);
};
