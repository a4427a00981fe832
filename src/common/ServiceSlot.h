#pragma once
// The replaceable-service slot lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/desktop/ServiceSlot.h"
