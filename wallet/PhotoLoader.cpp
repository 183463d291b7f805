/*
 * Each load makes a new ticket and its callback keeps only a weak reference to it, so a later
 * load, a cancel or the loader's destruction expires it.
 */
#include "wallet/PhotoLoader.h"

#include <utility>

#include "platform/services/ImageDownloader.h"

void PhotoLoader::load(const std::string& url, Apply apply) {
  ticket_ = std::make_shared<const bool>(true);
  platform::services::ImageDownloader::shared().downloadImage(
      url, [ticket = std::weak_ptr<const bool>(ticket_), apply = std::move(apply)](auto image) {
        if (!ticket.expired() && apply) apply(std::move(image));
      });
}

void PhotoLoader::cancel() {
  ticket_.reset();
}
