// MandarinReading: a text as espeak-ng's Mandarin voice must be given it to read it as a person
// would. That voice drops the decimal point ("38.50" comes out as "三十八 五零") and reads every
// 地 as the particle "de", also where it means a place (出发地, 目的地, 地址, 地铁站). So a decimal
// number is written with 点 and its decimals as Chinese digits, read one by one as the
// language reads decimals ("38点五零"), and 地 as its homophone 第 (dì). The adverb particle
// (慢慢地) is then read dì as well: announcements and addresses hardly ever hold it.
//
//   MandarinReading::normalized("总金额,38.50元,目的地")   // "总金额,38点五零元,目的第"
//
// Pure; any thread.
#pragma once

#include <string>
#include <string_view>

namespace platform::speech {

class MandarinReading final {
 public:
  MandarinReading() = delete;

  // The text in UTF-8 with every decimal number and every 地 written to be read right.
  static std::string normalized(std::string_view text);
};

}  // namespace platform::speech
