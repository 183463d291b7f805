#include "trip/TripClasses.h"

void TripClasses::registerAll() {}
