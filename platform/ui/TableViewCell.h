// TableViewCell: one row of a TableView. Its subviews go into contentView(); the standard
// styles also offer a text label, a detail label and an image view, made when first asked for.
//
//   auto cell = table->dequeueReusableCellWithIdentifier("VLProfileCityCell");
//   if (!cell) cell = TableViewCell::create(TableViewCellStyle::Default, "VLProfileCityCell");
//   cell->textLabel()->setText("北京");
//   cell->setAccessoryType(TableViewCellAccessoryType::DisclosureIndicator);
//
// A cell taken back from the reuse pool keeps whatever it showed: prepareForReuse() clears only
// the selection and the highlight; subclasses clear their own state there. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/View.h"

namespace platform::ui {

class ImageView;
class Label;
template <class Cell>
class CellReuse;

enum class TableViewCellStyle {
  Default,   // a text label on the left, no detail label
  Value1,    // the text on the left, the detail right-aligned on the right
  Value2,    // a short right-aligned text, the detail after it
  Subtitle,  // the text above the detail
};

enum class TableViewCellAccessoryType {
  None,
  DisclosureIndicator,
  DetailDisclosureButton,
  Checkmark,
  DetailButton,
};

enum class TableViewCellSelectionStyle { None, Blue, Gray, Default };

enum class TableViewCellEditingStyle { None, Delete, Insert };

class TableViewCell : public View {
 public:
  static std::shared_ptr<TableViewCell> create(
      TableViewCellStyle style = TableViewCellStyle::Default, std::string reuseIdentifier = {});

  TableViewCellStyle style() const { return style_; }
  // Empty for a cell that is never reused.
  const std::string& reuseIdentifier() const { return reuse_identifier_; }

  // Fills the cell beside the accessory.
  std::shared_ptr<View> contentView();
  std::shared_ptr<Label> textLabel();
  // Null in the Default style, which has no detail.
  std::shared_ptr<Label> detailTextLabel();
  std::shared_ptr<ImageView> imageView();

  TableViewCellAccessoryType accessoryType() const { return accessory_type_; }
  void setAccessoryType(TableViewCellAccessoryType type);
  // Shown instead of the accessory type's mark, at the right edge.
  const std::shared_ptr<View>& accessoryView() const { return accessory_view_; }
  void setAccessoryView(std::shared_ptr<View> view);
  TableViewCellSelectionStyle selectionStyle() const { return selection_style_; }
  void setSelectionStyle(TableViewCellSelectionStyle style) { selection_style_ = style; }

  bool isSelected() const { return selected_; }
  // The one place the selected state changes: a subclass that overrides it without calling the
  // base keeps the cell unselected, as on the platform.
  virtual void setSelected(bool selected, bool animated);
  bool isHighlighted() const { return highlighted_; }
  virtual void setHighlighted(bool highlighted, bool animated);

  // Called as the cell leaves the reuse pool. Clears the selection and the highlight.
  virtual void prepareForReuse();

  // Tapping a cell in a table selects its row (TableView::tapRow); elsewhere it taps as a view.
  bool tap() override;

 protected:
  TableViewCell(TableViewCellStyle style, std::string reuseIdentifier);
  void layoutSubviews() override;

 private:
  template <class Cell>
  friend class CellReuse;

  std::shared_ptr<Label> makeLabel();
  double accessoryWidth() const;
  void layoutLabels(double left, double width, double height);

  TableViewCellStyle style_;
  std::string reuse_identifier_;
  std::shared_ptr<View> content_view_;
  std::shared_ptr<Label> text_label_;
  std::shared_ptr<Label> detail_text_label_;
  std::shared_ptr<ImageView> image_view_;
  TableViewCellAccessoryType accessory_type_ = TableViewCellAccessoryType::None;
  std::shared_ptr<View> accessory_view_;
  TableViewCellSelectionStyle selection_style_ = TableViewCellSelectionStyle::Default;
  bool selected_ = false;
  bool highlighted_ = false;
};

}  // namespace platform::ui
