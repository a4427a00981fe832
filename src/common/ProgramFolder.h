#pragma once
// The program folder lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/desktop/ProgramFolder.h"
