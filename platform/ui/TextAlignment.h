// How labels, fields and text views align and break their text.
#pragma once

namespace platform::ui {

enum class TextAlignment { Natural, Left, Center, Right, Justified };

enum class LineBreakMode { WordWrap, CharWrap, Clip, TruncateHead, TruncateTail, TruncateMiddle };

}  // namespace platform::ui
