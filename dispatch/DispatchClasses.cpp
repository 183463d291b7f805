#include "dispatch/DispatchClasses.h"

void DispatchClasses::registerAll() {}
