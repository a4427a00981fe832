#pragma once
// The font substitution lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/desktop/FontSubstitution.h"
