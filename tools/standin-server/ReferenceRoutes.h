// ReferenceRoutes: the stand-in server's reference data, which the application caches once:
// "/walker/locale-list" (the cities it serves, under "locales"; asked without a driver) and
// "/walker/walker-types" (the car types with their prices, under "walker_types"; for a signed-in
// driver). The cities are named as the stand-in geocoder names them ("上海市"), so a located
// city is found in the list; Beijing comes as its province alone, as the server lists
// municipalities. The car types are those of Shanghai, where the demo drivers work: four freight
// types (1 to 4, the demo drivers drive type 1) and the passenger car, type 7.
#pragma once

#include "tools/standin-server/DispatchState.h"

namespace standin {

void addReferenceRoutes(Routes& routes);

namespace ReferenceData {
platform::List locales();
platform::List walkerTypes();
}  // namespace ReferenceData

}  // namespace standin
