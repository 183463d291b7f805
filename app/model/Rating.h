// Rating: the server's rating entity. It declares no properties, so mapping leaves it empty.
//
//   auto rating = std::make_shared<Rating>();
//   rating->initWithAttribute(dictionary);   // fills nothing
//
// A plain value; main thread.
#pragma once

#include <string_view>

#include "app/model/BaseDomain.h"

class Rating final : public BaseDomain {
 public:
  static constexpr std::string_view kClassName = "Rating";
};
