// CollectionView: items in sections laid out by a CollectionViewFlowLayout, on a ScrollView.
// The data source says how many items there are and makes their cells; the delegate hears of
// selections and, as a CollectionViewDelegateFlowLayout, may size the items.
//
//   auto grid = CollectionViewFlowLayout::create();
//   auto photos = CollectionView::create({0, 300, 320, 310}, grid);
//   photos->registerClass<PassportCell>("VLProfileCollectionViewCell");
//   photos->setDataSource(screen);                   // held weakly
//   photos->setDelegate(screen);                     // also its ScrollViewDelegate
//   photos->tapItem(IndexPath::forItem(2, 0));       // as a finger would
//
// Only the items within the bounds have cells; the content size is the layout's. A cell that
// scrolls out of view, or that a reload replaces, leaves for the reuse pool of its identifier.
// A collection view that was never loaded loads at its first layout pass or when first asked
// about its items; every layout pass lays the items out again. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/CellReuse.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/ScrollView.h"

namespace platform::ui {

class CollectionView;

// The kinds of supplementary views a flow layout asks for.
inline constexpr const char* kCollectionElementKindSectionHeader = "SectionHeader";
inline constexpr const char* kCollectionElementKindSectionFooter = "SectionFooter";

class CollectionViewDataSource {
 public:
  virtual ~CollectionViewDataSource() = default;
  virtual std::int64_t numberOfSectionsInCollectionView(CollectionView&) { return 1; }
  virtual std::int64_t numberOfItemsInSection(CollectionView&, std::int64_t section) = 0;
  virtual std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView&,
                                                                     const IndexPath&) = 0;
  // A section's header or footer, asked for when the layout gives it a size; path.row is 0.
  virtual std::shared_ptr<View> viewForSupplementaryElementOfKind(CollectionView&,
                                                                  const std::string& /*kind*/,
                                                                  const IndexPath&) {
    return nullptr;
  }
};

class CollectionViewDelegate : public virtual ScrollViewDelegate {
 public:
  virtual bool shouldSelectItemAtIndexPath(CollectionView&, const IndexPath&) { return true; }
  virtual void didSelectItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual void didDeselectItemAtIndexPath(CollectionView&, const IndexPath&) {}
  virtual void willDisplayCell(CollectionView&, CollectionViewCell&, const IndexPath&) {}
};

// Each answer defaults to the layout's own property.
class CollectionViewDelegateFlowLayout : public virtual CollectionViewDelegate {
 public:
  virtual Size sizeForItemAtIndexPath(CollectionView&, CollectionViewFlowLayout& layout,
                                      const IndexPath&) {
    return layout.itemSize();
  }
  virtual EdgeInsets insetForSectionAtIndex(CollectionView&, CollectionViewFlowLayout& layout,
                                            std::int64_t) {
    return layout.sectionInset();
  }
  virtual double minimumLineSpacingForSectionAtIndex(CollectionView&,
                                                     CollectionViewFlowLayout& layout,
                                                     std::int64_t) {
    return layout.minimumLineSpacing();
  }
  virtual double minimumInteritemSpacingForSectionAtIndex(CollectionView&,
                                                          CollectionViewFlowLayout& layout,
                                                          std::int64_t) {
    return layout.minimumInteritemSpacing();
  }
  virtual Size referenceSizeForHeaderInSection(CollectionView&, CollectionViewFlowLayout& layout,
                                               std::int64_t) {
    return layout.headerReferenceSize();
  }
  virtual Size referenceSizeForFooterInSection(CollectionView&, CollectionViewFlowLayout& layout,
                                               std::int64_t) {
    return layout.footerReferenceSize();
  }
};

class CollectionView : public ScrollView {
 public:
  using CellFactory = CellReuse<CollectionViewCell>::Factory;

  // A null layout makes a flow layout with its defaults.
  static std::shared_ptr<CollectionView> create(
      Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout = nullptr);

  const std::shared_ptr<CollectionViewFlowLayout>& collectionViewLayout() const { return layout_; }
  // Lays the items out again; a null layout is ignored.
  void setCollectionViewLayout(std::shared_ptr<CollectionViewFlowLayout> layout);

  // ---- Data source and delegate, held weakly. A new data source reloads at the next layout.
  std::shared_ptr<CollectionViewDataSource> dataSource() const { return data_source_.lock(); }
  void setDataSource(std::weak_ptr<CollectionViewDataSource> dataSource);
  std::shared_ptr<CollectionViewDelegate> delegate() const { return delegate_.lock(); }
  // Also the scroll view's delegate.
  void setDelegate(std::weak_ptr<CollectionViewDelegate> delegate);

  bool allowsSelection() const { return allows_selection_; }
  void setAllowsSelection(bool allows) { allows_selection_ = allows; }

  // ---- Cells. A factory makes cells of its identifier when the pool has none; an empty factory
  // unregisters it.
  void registerCellFactory(std::string identifier, CellFactory factory);
  // Cells of the class, made as Cell::create(Rect{}).
  template <class Cell>
  void registerClass(std::string identifier);
  // A pooled cell after its prepareForReuse(), else a new one from the registered factory, sized
  // for the item; null only for an identifier nothing was registered for.
  std::shared_ptr<CollectionViewCell> dequeueReusableCellWithReuseIdentifier(
      const std::string& identifier, const IndexPath& path);

  // Forgets the selection, pools every cell, asks the data source afresh and makes the cells in
  // view.
  void reloadData();

  // ---- What is loaded.
  std::int64_t numberOfSections();
  std::int64_t numberOfItemsInSection(std::int64_t section);
  // In content coordinates; empty for an item that does not exist.
  Rect frameForItemAtIndexPath(const IndexPath& path);
  // Null for an item out of view.
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(const IndexPath& path) const;
  // In item order.
  std::vector<std::shared_ptr<CollectionViewCell>> visibleCells() const;
  std::vector<IndexPath> indexPathsForVisibleItems() const;
  std::optional<IndexPath> indexPathForCell(const CollectionViewCell& cell) const;

  // ---- Selection (one item at a time); none of these tells the delegate.
  std::vector<IndexPath> indexPathsForSelectedItems() const;
  void selectItemAtIndexPath(const IndexPath& path, bool animated);
  void deselectItemAtIndexPath(const IndexPath& path, bool animated);

  // ---- Driver for tests and the device: a finger on an item in view. shouldSelect, then the
  // previous selection is deselected (didDeselect), the item selected and didSelect told. False
  // when nothing was selected.
  bool tapItem(const IndexPath& path);

 protected:
  CollectionView(Rect frame, std::shared_ptr<CollectionViewFlowLayout> layout);
  void layoutSubviews() override;
  void didChangeContentOffset() override;

 private:
  void reloadIfNeeded();
  void askSupplementaryViews(CollectionViewDataSource& source);
  void dropSupplementaryViews();
  void tile();
  std::shared_ptr<CollectionViewCell> makeCell(const IndexPath& path);
  void orderSubviews();
  bool isValid(const IndexPath& path) const;
  Rect itemFrame(const IndexPath& path) const;

  std::shared_ptr<CollectionViewFlowLayout> layout_;
  std::weak_ptr<CollectionViewDataSource> data_source_;
  std::weak_ptr<CollectionViewDelegate> delegate_;
  bool allows_selection_ = true;
  CellReuse<CollectionViewCell> cells_;
  std::vector<std::int64_t> item_counts_;
  CollectionViewFlowLayout::Frames frames_;
  std::vector<std::shared_ptr<View>> headers_;
  std::vector<std::shared_ptr<View>> footers_;
  std::optional<IndexPath> selected_;
  bool needs_reload_ = true;
};

template <class Cell>
void CollectionView::registerClass(std::string identifier) {
  registerCellFactory(std::move(identifier), [] { return Cell::create(Rect{}); });
}

}  // namespace platform::ui
