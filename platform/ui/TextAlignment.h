// How labels, fields and text views align, break and direct their text. The enumerators carry
// the platform's numbers, which attributed texts and their stored forms use.
#pragma once

namespace platform::ui {

enum class TextAlignment { Left = 0, Center = 1, Right = 2, Justified = 3, Natural = 4 };

enum class LineBreakMode {
  WordWrap = 0,
  CharWrap = 1,
  Clip = 2,
  TruncateHead = 3,
  TruncateTail = 4,
  TruncateMiddle = 5,
};

enum class WritingDirection { Natural = -1, LeftToRight = 0, RightToLeft = 1 };

}  // namespace platform::ui
