// RatingRoutes: the stand-in server's answer to "/walker/set-owner-rating": the driver rates the
// owner of one of his orders at its end (state 6, 7 or 9), which moves the order to 8 (rated) and
// keeps the "rating" (1 to 5; kBadRating otherwise) as its "owner_rating". The other refusals are
// DriverStep's.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

constexpr int kBadRating = 4013;

void addRatingRoutes(Routes& routes);

}  // namespace standin
