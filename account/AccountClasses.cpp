#include "account/AccountClasses.h"

void AccountClasses::registerAll() {}
