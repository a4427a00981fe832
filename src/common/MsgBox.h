#pragma once
// The message-box service lives in the platform layer; this header keeps the includes above it unchanged.
#include "platform/desktop/MsgBox.h"
