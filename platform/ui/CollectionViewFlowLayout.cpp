/*
 * Computes every frame of a flow layout in one pass. Each section's metrics come from the delegate
 * when it is a CollectionViewDelegateFlowLayout, else from the layout's own properties. All work
 * happens in flow coordinates, and Axes swaps them on the way in and out for a horizontal layout.
 * Items are broken greedily into lines that fit between the insets, and placeLine positions each
 * line. The running y sums headers, insets, lines, spacings and footers over all sections to give
 * the content size.
 */
#include "platform/ui/CollectionViewFlowLayout.h"

#include <algorithm>

#include "platform/ui/CollectionView.h"

namespace platform::ui {

namespace {

// Rounding must not push out an item that fits its line exactly.
constexpr double kFitTolerance = 1e-6;

// The layout works in flow coordinates, where lines run along x and stack along y; a horizontal
// layout swaps the axes on the way in and on the way out.
struct Axes {
  // True for horizontal scrolling; swapping twice restores a value, so the same calls convert in
  // and out.
  bool swap = false;

  Size size(Size s) const { return swap ? Size{s.height, s.width} : s; }
  Rect rect(const Rect& r) const {
    return swap ? Rect{r.minY(), r.minX(), r.height(), r.width()} : r;
  }
  EdgeInsets insets(const EdgeInsets& e) const {
    // Top and left trade places, as do bottom and right, so the flow's left inset is the real top
    // one.
    return swap ? EdgeInsets{e.left, e.top, e.right, e.bottom} : e;
  }
};

struct SectionMetrics {
  EdgeInsets inset;
  double line_spacing = 0;
  double interitem_spacing = 0;
  Size header;
  Size footer;
};

// Places sizes[first, end) as one line at `top`, spread over `room` unless it is the section's
// last line; returns the line's height.
double placeLine(const std::vector<Size>& sizes, std::size_t first, std::size_t end, double top,
                 double room, const SectionMetrics& metrics, bool last_line, const Axes& axes,
                 std::vector<Rect>& placed) {
  double used = 0;
  double height = 0;
  for (std::size_t i = first; i < end; ++i) {
    used += sizes[i].width;
    height = std::max(height, sizes[i].height);
  }
  std::size_t count = end - first;
  double gap = metrics.interitem_spacing;
  if (!last_line && count > 1) {
    // Spreading with room 300 and two items of width 100 gives used 200 and gap 100, so the second
    // item ends at the line's far end. A single item, or the last line, keeps the minimum spacing.
    gap = (room - used) / static_cast<double>(count - 1);
  }
  double x = metrics.inset.left;
  for (std::size_t i = first; i < end; ++i) {
    placed[i] =
        axes.rect({x, top + (height - sizes[i].height) / 2, sizes[i].width, sizes[i].height});
    x += sizes[i].width + gap;
  }
  return height;
}

}  // namespace

std::shared_ptr<CollectionViewFlowLayout> CollectionViewFlowLayout::create() {
  return std::shared_ptr<CollectionViewFlowLayout>(new CollectionViewFlowLayout());
}

CollectionViewFlowLayout::Frames CollectionViewFlowLayout::layout(
    CollectionView& view, const std::vector<std::int64_t>& items) {
  Axes axes{scroll_direction_ == CollectionViewScrollDirection::Horizontal};
  auto sizer = std::dynamic_pointer_cast<CollectionViewDelegateFlowLayout>(view.delegate());
  // The view's extent across the lines: its width when vertical, its height when horizontal.
  double across = axes.size(view.frame().size).width;
  Frames frames;
  double y = 0;
  for (std::size_t s = 0; s < items.size(); ++s) {
    auto section = static_cast<std::int64_t>(s);
    SectionMetrics metrics{section_inset_, minimum_line_spacing_, minimum_interitem_spacing_,
                           header_reference_size_, footer_reference_size_};
    if (sizer) {
      metrics = {sizer->insetForSectionAtIndex(view, *this, section),
                 sizer->minimumLineSpacingForSectionAtIndex(view, *this, section),
                 sizer->minimumInteritemSpacingForSectionAtIndex(view, *this, section),
                 sizer->referenceSizeForHeaderInSection(view, *this, section),
                 sizer->referenceSizeForFooterInSection(view, *this, section)};
    }
    metrics.inset = axes.insets(metrics.inset);
    Size header = axes.size(metrics.header);
    Size footer = axes.size(metrics.footer);

    // A zero-height header still gets an empty rect, so headers stay indexed by section.
    frames.headers.push_back(header.height > 0 ? axes.rect({0, y, across, header.height}) : Rect{});
    y += header.height + metrics.inset.top;

    std::vector<Size> sizes;
    for (std::int64_t item = 0; item < items[s]; ++item) {
      Size size =
          sizer ? sizer->sizeForItemAtIndexPath(view, *this, IndexPath::forItem(item, section))
                : item_size_;
      sizes.push_back(axes.size(size));
    }
    std::vector<Rect> placed(sizes.size());
    double room = across - metrics.inset.left - metrics.inset.right;
    // Each line takes its first item even when it is wider than room, then adds items while they
    // fit with spacing. With room 300, width 140 and spacing 10, two items fit (290) but not
    // three. An empty section places no line.
    for (std::size_t first = 0; first < sizes.size();) {
      std::size_t end = first + 1;
      double used = sizes[first].width;
      while (end < sizes.size() &&
             used + metrics.interitem_spacing + sizes[end].width <= room + kFitTolerance) {
        used += metrics.interitem_spacing + sizes[end].width;
        ++end;
      }
      bool last_line = end == sizes.size();
      y += placeLine(sizes, first, end, y, room, metrics, last_line, axes, placed);
      // No line spacing follows the last line; the bottom inset comes next instead.
      if (!last_line) y += metrics.line_spacing;
      first = end;
    }
    y += metrics.inset.bottom;

    frames.footers.push_back(footer.height > 0 ? axes.rect({0, y, across, footer.height}) : Rect{});
    y += footer.height;
    frames.items.push_back(std::move(placed));
  }
  frames.contentSize = axes.size({across, y});
  return frames;
}

}  // namespace platform::ui
