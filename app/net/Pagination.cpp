/*
 * Lists the four integer members under the reply's key names; the static table is built once and
 * returned on every call.
 */
#include "app/net/Pagination.h"

std::span<const PropertyDescriptor> Pagination::properties() {
  static constexpr PropertyDescriptor kProperties[] = {
      property<&Pagination::page>("page", PropertyKind::Int64),
      property<&Pagination::rows>("rows", PropertyKind::Int64),
      property<&Pagination::total>("total", PropertyKind::Int64),
      property<&Pagination::totalPage>("totalPage", PropertyKind::Int64),
  };
  return kProperties;
}
