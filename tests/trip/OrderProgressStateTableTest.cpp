// The freight in-progress screen's states without its views: what each posted state shows from
// each state the screen started from, the owner's cancellation once, and where a polled state
// takes the driver.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "trip/OrderProgressState.h"

// Readable failures: the parts a state shows.
void PrintTo(const OrderProgressState::Shows& shows, std::ostream* out) {
  // An empty optional means the state leaves that part as it is.
  const auto part = [](std::optional<bool> shown) {
    return shown ? (*shown ? "shown" : "hidden") : "as is";
  };
  *out << "{walkViews " << part(shows.walkViews) << ", startButtons " << part(shows.startButtons)
       << ", finishButton " << part(shows.finishButton) << ", startDisabled " << shows.startDisabled
       << ", markers " << static_cast<int>(shows.markers) << ", ownerCancelledAlert "
       << shows.ownerCancelledAlert << "}";
}

namespace trip::test {
namespace {

using Markers = OrderProgressState::Markers;
using Onward = OrderProgressState::Onward;
using Shows = OrderProgressState::Shows;

// All parts empty and both flags false: the change touches nothing.
const Shows kNothing{};
// Walk views hidden, start buttons shown, start markers; the finish button and the start's enabled
// state stay as they are.
const Shows kLoading{.walkViews = false, .startButtons = true, .markers = Markers::Start};
// Only the start button is disabled; everything else stays.
const Shows kAwaitingOwner{.startDisabled = true};
// The walk views and finish button replace the start buttons, and the markers move to the
// destination.
const Shows kWalking{.walkViews = true,
                     .startButtons = false,
                     .finishButton = true,
                     .markers = Markers::Destination};
// Only the owner's cancellation alert.
const Shows kOwnerCancelled{.ownerCancelledAlert = true};

// stateNow is the state the screen was built with, posted the state handed to changeTo, and
// ownerConfirmed its second argument.
struct ShowsCase {
  const char* name;
  int stateNow;
  int posted;
  bool ownerConfirmed;
  Shows shows;
};

class OrderProgressShowsTest : public ::testing::TestWithParam<ShowsCase> {};

TEST_P(OrderProgressShowsTest, EachStateShowsItsPartsFromTheStateTheScreenStartedFrom) {
  OrderProgressState state(GetParam().stateNow);
  EXPECT_EQ(state.changeTo(GetParam().posted, GetParam().ownerConfirmed), GetParam().shows);
  EXPECT_EQ(state.stateNow(), GetParam().stateNow) << "taking a state leaves stateNow alone";
}

INSTANTIATE_TEST_SUITE_P(
    States, OrderProgressShowsTest,
    ::testing::Values(ShowsCase{"ZeroShowsNothing", 4, 0, true, kNothing},
                      ShowsCase{"LoadingFromThree", 3, 4, false, kLoading},
                      ShowsCase{"LoadingConfirmedLooksTheSame", 4, 4, true, kLoading},
                      ShowsCase{"LoadingAfterTheStartIsIgnored", 5, 4, true, kNothing},
                      ShowsCase{"UnderwayUnconfirmedOnlyDisablesTheStart", 4, 5, false,
                                kAwaitingOwner},
                      ShowsCase{"UnderwayConfirmedSwitchesToTheFinish", 4, 5, true, kWalking},
                      ShowsCase{"UnderwayFromUnderway", 5, 5, true, kWalking},
                      ShowsCase{"OwnerCancelledFromLoading", 4, -3, false, kOwnerCancelled},
                      ShowsCase{"OwnerCancelledFromUnderway", 5, -3, true, kOwnerCancelled},
                      ShowsCase{"OwnerCancelledNotBelowIsIgnored", -3, -3, true, kNothing},
                      ShowsCase{"DriverCancelledShowsNothing", 5, -1, true, kNothing},
                      ShowsCase{"FinishedShowsNothing", 5, 6, true, kNothing},
                      ShowsCase{"CompletedShowsNothing", 5, 7, true, kNothing},
                      ShowsCase{"AcceptedShowsNothing", 2, 2, true, kNothing}),
    [](const auto& tested) { return std::string(tested.param.name); });

TEST(OrderProgressStateTest, TheOwnersCancellationShowsOnceWhateverComesBetween) {
  OrderProgressState state(4);
  // The cancellation shows once; a loading change in between does not rearm it, so the next -3
  // shows nothing.
  EXPECT_EQ(state.changeTo(-3, false), kOwnerCancelled);
  EXPECT_EQ(state.changeTo(4, false), kLoading);
  EXPECT_EQ(state.changeTo(-3, false), kNothing);
}

TEST(OrderProgressStateTest, StateNowShownAgainMovesWhatIsTaken) {
  OrderProgressState state(4);
  // Moving stateNow to 5 makes 4 an earlier state that is ignored, while 5 still switches to
  // walking.
  state.setStateNow(5);
  EXPECT_EQ(state.changeTo(4, true), kNothing);
  EXPECT_EQ(state.changeTo(5, true), kWalking);
}

// polled is a state the poll returned; onward is where that state sends the driver.
struct OnwardCase {
  const char* name;
  int polled;
  Onward onward;
};

class OrderProgressOnwardTest : public ::testing::TestWithParam<OnwardCase> {};

TEST_P(OrderProgressOnwardTest, OnlyAFinishedOrCancelledOrderTakesTheDriverOn) {
  // In these cases 6, 7 and 9 lead to the rating and -1 to listening; 0, -3, 4, 5, 8 and 10 keep
  // the driver on the screen.
  EXPECT_EQ(OrderProgressState::onwardFrom(OrderStatus(GetParam().polled)), GetParam().onward);
}

INSTANTIATE_TEST_SUITE_P(States, OrderProgressOnwardTest,
                         ::testing::Values(OnwardCase{"Loading", 4, Onward::Stay},
                                           OnwardCase{"Underway", 5, Onward::Stay},
                                           OnwardCase{"AtDestination", 6, Onward::Rating},
                                           OnwardCase{"Completed", 7, Onward::Rating},
                                           OnwardCase{"Rated", 8, Onward::Stay},
                                           OnwardCase{"LastFinished", 9, Onward::Rating},
                                           OnwardCase{"Closed", 10, Onward::Stay},
                                           OnwardCase{"NoState", 0, Onward::Stay},
                                           OnwardCase{"OwnerCancelled", -3, Onward::Stay},
                                           OnwardCase{"DriverCancelled", -1, Onward::Listening}),
                         [](const auto& tested) { return std::string(tested.param.name); });

}  // namespace
}  // namespace trip::test
