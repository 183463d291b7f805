#include "wallet/WalletClasses.h"

void WalletClasses::registerAll() {}
