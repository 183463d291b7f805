// ScreenRenderer: the visible screen as readable text, one shown view a line, indented under the
// named views that hold it. The navigation bar comes first; alerts, progress overlays and a
// presented image picker come last, as they are in front.
//
//   std::cout << ScreenRenderer::render();
//   // Navigation "登 录"  back "Home"  right "注册"
//   // Label [titleLabel] "Hello"
//   // TextField [phoneField] placeholder "手机号"
//   // Button [loginButton] "登录" (disabled)
//   // Table [orderTable] 2 rows
//   //   [0, 0] 北京 | 3 km
//   // Alert "提示"
//   //   "登陆失效，请重新登陆"
//   //   [0] "OK"
//   // Opened "http://www.example.com"
//   // Speech "出发地,人民广场,目的地,虹桥火车站,..."
//
// The last address the application opened (a web page, the settings) and the last text it read
// aloud (SpeechCaption) end the screen as an "Opened" and a "Speech" line.
// Views are written as kind, outlet name in brackets, then what a person reads: label texts,
// button titles (or image names), field values (secure ones as dots) or placeholders, switch
// states, image names; a picture without a name (a photo picked or downloaded) as its size in
// pixels, "photo 640x480", also in a cell that has no text. Hidden and transparent views are left
// out, and so are plain views that have neither a name nor anything to read (their subviews still
// show). Tables and collections show their visible cells' texts with their index paths; a map shows
// as one line (its centre, its pins, the length of each line drawn on it, the user's position).
// Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "platform/device/VisibleScreen.h"
#include "platform/ui/BarButtonItem.h"

namespace platform::device {

class ScreenRenderer final {
 public:
  ScreenRenderer() = delete;

  // The application's key window.
  static std::string render();
  static std::string render(const VisibleScreen& screen);

  // A text as the screen writes it: in double quotes, on one line (a line break shows as \n).
  static std::string inQuotes(std::string_view text);
  // What a person calls a view by: a label's text, a button's title (else the name of its image);
  // empty for other views.
  static std::string titleOf(const ui::View& view);
  // What a person reads on a bar button item: its title, else its custom view's texts, else the
  // name of its image; empty when there is nothing to read.
  static std::string itemTitle(const ui::BarButtonItem& item);
  // The texts of the shown views inside the view (itself included), depth first, joined by
  // " | ": label texts, button titles, field and text view contents.
  static std::string textsIn(const ui::View& view);
};

}  // namespace platform::device
