// Pagination: the "pagination" member of a reply envelope (page, rows per page, total rows and
// total pages), filled by name from the server's dictionary.
//
//   auto pagination = CommonTools::initWithAttribute(reply["pagination"].dictionary(),
//                                                    ObjClass::of<Pagination>());
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "app/model/Reflectable.h"

class Pagination final : public Reflectable {
 public:
  static constexpr std::string_view kClassName = "Pagination";

  std::int64_t page = 0;
  std::int64_t rows = 0;
  std::int64_t total = 0;
  std::int64_t totalPage = 0;

  static std::span<const PropertyDescriptor> properties();
  std::span<const PropertyDescriptor> descriptors() const override { return properties(); }
};
