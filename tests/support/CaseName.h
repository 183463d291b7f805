// CaseName: names the cases of a parameterised test after their `name` member.
//
//   INSTANTIATE_TEST_SUITE_P(Replies, ReplyTest, ::testing::ValuesIn(kCases), support::CaseName());
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace support {

struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& tested) const {
    return tested.param.name;
  }
};

}  // namespace support
