// sqlTestList: a row of a test table, as the system declares it; nothing uses it.
//
//   sqlTestList row;   // sqlID 0, sqlText and sqlname empty texts
//
// A plain value.
#pragma once

#include <cstdint>

#include "platform/foundation/Value.h"

class sqlTestList final : public platform::Object {
 public:
  std::int32_t sqlID = 0;
  platform::Value sqlText = "";
  platform::Value sqlname = "";
};
