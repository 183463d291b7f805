// FormFieldChain: the fields of a form in the order the return key walks them, and the content
// offset the form's scroll view takes while each is edited, so the field stays above the keyboard.
//
//   chain_ = FormFieldChain({{txtPhone_, 70}, {txtPsw_, 120}}, scrLogin_);
//   void textFieldDidBeginEditing(TextField& field) override { chain_.didBeginEditing(field); }
//   bool textFieldShouldReturn(TextField& field) override { return chain_.shouldReturn(field); }
//
// Return in a field moves the focus to the next one; in the last field (or one not in the chain)
// it ends the editing and scrolls the form back to the top. Without a scroll view nothing
// scrolls. The fields and the scroll view are held weakly. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "platform/ui/ScrollView.h"
#include "platform/ui/TextField.h"

class FormFieldChain final {
 public:
  struct Link {
    std::weak_ptr<platform::ui::TextField> field;
    double offsetY = 0;  // the scroll view's content offset while the field is edited
  };

  FormFieldChain() = default;
  explicit FormFieldChain(std::vector<Link> links,
                          std::weak_ptr<platform::ui::ScrollView> scroll = {});

  // Scrolls, animated, to the field's offset; to the top for a field not in the chain.
  void didBeginEditing(const platform::ui::TextField& field) const;
  // Moves the focus on, or ends the editing and scrolls back to the top. Always accepts Return.
  bool shouldReturn(platform::ui::TextField& field) const;

 private:
  // The position of the field in the chain; links_.size() when it is not in it.
  std::size_t indexOf(const platform::ui::TextField& field) const;
  void scrollTo(double offsetY) const;

  std::vector<Link> links_;
  std::weak_ptr<platform::ui::ScrollView> scroll_;
};
