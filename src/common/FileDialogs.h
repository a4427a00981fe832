#pragma once
// The file and folder dialog service lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/desktop/FileDialogs.h"
