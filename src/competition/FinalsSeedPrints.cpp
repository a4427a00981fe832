/*
 * Keeps the installed print service as a plain pointer that is null until one is set and never
 * deleted here.
 */
#include "competition/FinalsSeedPrints.h"

namespace {
FinalsSeedPrints* gPrints = nullptr;
}

FinalsSeedPrints* finalsSeedPrints() { return gPrints; }

FinalsSeedPrints* setFinalsSeedPrints(FinalsSeedPrints* prints) {
    FinalsSeedPrints* previous = gPrints;
    gPrints = prints;
    return previous;
}
