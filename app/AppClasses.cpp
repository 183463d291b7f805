#include "app/AppClasses.h"

// Every screen the start-up and the router open is built and registered by its own folder now,
// so the core stands in for none.
void AppClasses::registerAll() {}
