/*
 * Keeps one lazily made set of start-up hooks and restores its defaults.
 */
#include "app/StartupSeams.h"

StartupSeams& StartupSeams::shared() {
  static StartupSeams seams;
  return seams;
}

void StartupSeams::reset() {
  shared() = StartupSeams();
}
