#pragma once
// The CP932 codec lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/text/Cp932.h"
