// AnnotationView: the view that shows one annotation on a map. The map's delegate makes or
// reuses one for each annotation (MapViewDelegate::viewForAnnotation); the map binds it to its
// annotation, keeps it as a subview centred on the annotation's coordinate (plus centerOffset)
// and, when the annotation is removed, keeps it for reuse under its reuse identifier.
//
//   auto view = map.dequeueReusableAnnotationViewWithIdentifier("VLAnnotationView");
//   if (!view) view = AnnotationView::create(annotation, "VLAnnotationView");
//   view->setImage(Image::named("order_icon_user"));   // the view takes the image's size
//   view->setCanShowCallout(true);
//
// Main thread only.
#pragma once

#include <memory>
#include <string>

#include "platform/map/Annotation.h"
#include "platform/ui/View.h"

namespace platform::ui {
class Image;
}

namespace platform::map {

class AnnotationView : public ui::View {
 public:
  static std::shared_ptr<AnnotationView> create(std::shared_ptr<Annotation> annotation,
                                                std::string reuseIdentifier);

  const std::shared_ptr<Annotation>& annotation() const { return annotation_; }
  void setAnnotation(std::shared_ptr<Annotation> annotation) {
    annotation_ = std::move(annotation);
  }
  // Empty for a view that is never reused.
  const std::string& reuseIdentifier() const { return reuse_identifier_; }

  const std::shared_ptr<ui::Image>& image() const { return image_; }
  // The view's size becomes the image's (its centre stays); no image leaves the size alone.
  void setImage(std::shared_ptr<ui::Image> image);
  // Where the view's centre sits relative to the annotation's point, in points.
  ui::Point centerOffset() const { return center_offset_; }
  void setCenterOffset(ui::Point offset) { center_offset_ = offset; }
  bool canShowCallout() const { return can_show_callout_; }
  void setCanShowCallout(bool can) { can_show_callout_ = can; }
  bool isDraggable() const { return draggable_; }
  void setDraggable(bool draggable) { draggable_ = draggable; }
  // Set by the map as it selects and deselects the annotation.
  bool isSelected() const { return selected_; }
  void setSelected(bool selected, bool animated = false);

  // Called as the map hands the view out again: a reused view starts unselected.
  virtual void prepareForReuse();

  // A tap on the view is a tap on its map at the view's centre: it selects the annotation.
  bool tap() override;

 protected:
  AnnotationView(std::shared_ptr<Annotation> annotation, std::string reuseIdentifier);

 private:
  std::shared_ptr<Annotation> annotation_;
  std::string reuse_identifier_;
  std::shared_ptr<ui::Image> image_;
  ui::Point center_offset_;
  bool can_show_callout_ = false;
  bool draggable_ = false;
  bool selected_ = false;
};

}  // namespace platform::map
