/*
 * Builds the parts of a table row on first request and lays them out. The content view is inserted
 * at the back of the cell, and labels and the image view go inside it. The accessory view is added
 * to the cell itself. Each addition calls setNeedsLayout(). layoutSubviews() then narrows the
 * content view by the accessory's width, centres the accessory view at the right margin, places
 * the image at the left margin, and splits what remains between the text and detail labels by
 * style.
 */
#include "platform/ui/TableViewCell.h"

#include <algorithm>
#include <utility>

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"

namespace platform::ui {

namespace {

// Serves as the left inset, the right inset, the gap after the image and the gap before an
// accessory view.
constexpr double kMargin = 15;
// What an accessory mark (disclosure, checkmark, detail button) takes at the right edge.
constexpr double kAccessoryMarkWidth = 33;
// The share of the width that the text label of the Value2 style takes.
constexpr double kValue2TextShare = 0.3;
constexpr double kValue2Gap = 6;
constexpr double kSubtitleDetailSize = 12;
constexpr Color kDetailGray{142.0 / 255, 142.0 / 255, 147.0 / 255};

struct LabelFrames {
  Rect text;
  Rect detail;
};

// `width` is the span between `left` and the right margin. For example, Value2 with left 15 and
// width 200 gives a text frame {15, 0, 60, h} and a detail frame {81, 0, 134, h}.
LabelFrames labelFrames(TableViewCellStyle style, double left, double width, double height) {
  switch (style) {
    case TableViewCellStyle::Default:
      return {{left, 0, width, height}, {}};
    case TableViewCellStyle::Value1:
      return {{left, 0, width / 2, height}, {left + width / 2, 0, width / 2, height}};
    case TableViewCellStyle::Value2: {
      double text_width = width * kValue2TextShare;
      double detail_left = left + text_width + kValue2Gap;
      return {{left, 0, text_width, height},
              {detail_left, 0, width - text_width - kValue2Gap, height}};
    }
    case TableViewCellStyle::Subtitle:
      return {{left, 0, width, height / 2}, {left, height / 2, width, height / 2}};
  }
  // Reached only for a style value outside the enumerators; both frames are then empty.
  return {};
}

}  // namespace

std::shared_ptr<TableViewCell> TableViewCell::create(TableViewCellStyle style,
                                                     std::string reuseIdentifier) {
  return std::shared_ptr<TableViewCell>(new TableViewCell(style, std::move(reuseIdentifier)));
}

TableViewCell::TableViewCell(TableViewCellStyle style, std::string reuseIdentifier)
    : View({0, 0, 320, 44}), style_(style), reuse_identifier_(std::move(reuseIdentifier)) {}

std::shared_ptr<View> TableViewCell::contentView() {
  if (!content_view_) {
    Rect own = bounds();
    // Sized from the bounds and accessory at this moment; layoutSubviews() resizes it later. Index
    // 0 keeps it behind an accessory view, which is added straight to the cell.
    content_view_ = View::create({0, 0, own.width() - accessoryWidth(), own.height()});
    content_view_->setAutoresizingMask(AutoresizingMask::FlexibleWidth |
                                       AutoresizingMask::FlexibleHeight);
    insertSubview(content_view_, 0);
  }
  return content_view_;
}

std::shared_ptr<Label> TableViewCell::makeLabel() {
  auto label = Label::create();
  contentView()->addSubview(label);
  setNeedsLayout();
  return label;
}

std::shared_ptr<Label> TableViewCell::textLabel() {
  if (!text_label_) {
    text_label_ = makeLabel();
    // The style's alignment and colour are set once, at creation; tintColor() is read only here.
    if (style_ == TableViewCellStyle::Value2) {
      text_label_->setTextAlignment(TextAlignment::Right);
      text_label_->setTextColor(tintColor());
    }
  }
  return text_label_;
}

std::shared_ptr<Label> TableViewCell::detailTextLabel() {
  // Returns null on every call in the Default style without making a label, so its detail frame
  // from labelFrames is never applied.
  if (style_ == TableViewCellStyle::Default) return nullptr;
  if (!detail_text_label_) {
    detail_text_label_ = makeLabel();
    if (style_ == TableViewCellStyle::Value1) {
      detail_text_label_->setTextAlignment(TextAlignment::Right);
      detail_text_label_->setTextColor(kDetailGray);
    } else if (style_ == TableViewCellStyle::Subtitle) {
      detail_text_label_->setFont(Font::systemFont(kSubtitleDetailSize));
    }
  }
  return detail_text_label_;
}

std::shared_ptr<ImageView> TableViewCell::imageView() {
  if (!image_view_) {
    image_view_ = ImageView::create();
    contentView()->addSubview(image_view_);
    setNeedsLayout();
  }
  return image_view_;
}

void TableViewCell::setAccessoryType(TableViewCellAccessoryType type) {
  accessory_type_ = type;
  setNeedsLayout();
}

void TableViewCell::setAccessoryView(std::shared_ptr<View> view) {
  if (accessory_view_ == view) return;
  // An accessory view that has since moved to another superview is left where it is.
  if (accessory_view_ && accessory_view_->superview().get() == this) {
    accessory_view_->removeFromSuperview();
  }
  accessory_view_ = std::move(view);
  if (accessory_view_) addSubview(accessory_view_);
  setNeedsLayout();
}

// The animated flag is ignored and the state changes at once.
void TableViewCell::setSelected(bool selected, bool) {
  selected_ = selected;
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  highlighted_ = highlighted;
}

void TableViewCell::prepareForReuse() {
  setHighlighted(false, false);
  setSelected(false, false);
}

bool TableViewCell::tap() {
  // Only a cell whose direct superview is a TableView, and that the table reports as in view, goes
  // through tapRow; any other cell taps as a plain view.
  auto table = std::dynamic_pointer_cast<TableView>(superview());
  auto path = table ? table->indexPathForCell(*this) : std::nullopt;
  return path ? table->tapRow(*path) : View::tap();
}

double TableViewCell::accessoryWidth() const {
  // For example, a 24-wide accessory view reserves 39. Any mark type reserves a fixed 33.
  if (accessory_view_) return accessory_view_->frame().width() + kMargin;
  return accessory_type_ == TableViewCellAccessoryType::None ? 0 : kAccessoryMarkWidth;
}

void TableViewCell::layoutSubviews() {
  Rect own = bounds();
  double content_width = own.width() - accessoryWidth();
  if (content_view_) content_view_->setFrame({0, 0, content_width, own.height()});
  if (accessory_view_) {
    Size size = accessory_view_->frame().size;
    // In a 320×44 cell, a 24×24 view lands at x 281, y 10.
    accessory_view_->setFrame({own.width() - kMargin - size.width, (own.height() - size.height) / 2,
                               size.width, size.height});
  }
  double left = kMargin;
  // An image view without an image keeps its frame, and the labels then start at the margin.
  if (image_view_ && image_view_->image()) {
    Size size = image_view_->sizeThatFits({});
    size.height = std::min(size.height, own.height());
    image_view_->setFrame({kMargin, (own.height() - size.height) / 2, size.width, size.height});
    left = image_view_->frame().maxX() + kMargin;
  }
  // For example, a 320×44 Default cell with no accessory or image gets a text frame of {15, 0,
  // 290, 44}.
  LabelFrames frames = labelFrames(style_, left, content_width - left - kMargin, own.height());
  if (text_label_) text_label_->setFrame(frames.text);
  if (detail_text_label_) detail_text_label_->setFrame(frames.detail);
}

}  // namespace platform::ui
