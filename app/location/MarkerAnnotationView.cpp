/*
 * Gives marker views their look: a clear background with one image view holding the given image.
 * Each call adds another image view.
 */
#include "app/location/MarkerAnnotationView.h"

#include "platform/ui/Color.h"
#include "platform/ui/ImageView.h"

void MarkerAnnotationView::showMarker(std::shared_ptr<platform::ui::Image> image) {
  static constexpr platform::ui::Rect kMarkerFrame{0, 0, 30, 35};
  setBackgroundColor(platform::ui::Color::clear());
  auto marker = platform::ui::ImageView::create(kMarkerFrame);
  marker->setImage(std::move(image));
  addSubview(marker);
}
