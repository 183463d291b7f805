/*
 * Registers the rating path, which uses driverStep to move one of the driver's ended orders to
 * kRated.
 */
#include "tools/standin-server/RatingRoutes.h"

#include "tools/standin-server/DriverStep.h"

using platform::Dictionary;

namespace standin {
namespace {

constexpr int kAtDestination = 6;
constexpr int kCompleted = 7;
constexpr int kRated = 8;
constexpr int kPaid = 9;
constexpr std::int64_t kFewestStars = 1;
constexpr std::int64_t kMostStars = 5;

ScriptedReply setOwnerRating(DispatchState& state, const Dictionary& form) {
  // Status 6, 7 or 9 is accepted. An order already rated (8) is not, so driverStep refuses a
  // second rating.
  return driverStep(state, form, {kAtDestination, kCompleted, kPaid},
                    [&form](Driver&, Dictionary& order) {
                      const std::int64_t rating = form["rating"].integerValue();
                      // The rating is checked inside the step, so a rating outside 1 to 5 is
                      // refused only after driverStep's checks pass, and the order stays as it
                      // was.
                      if (rating < kFewestStars || rating > kMostStars) return refusal(kBadRating);
                      order.set("status", kRated);
                      order.set("owner_rating", rating);
                      return success();
                    });
}

}  // namespace

void addRatingRoutes(Routes& routes) {
  routes.emplace("/walker/set-owner-rating", setOwnerRating);
}

}  // namespace standin
