/*
 * Opens the painter only after prepareDevice succeeds, since that may create the device.
 */
#include "platform/print/PainterTarget.h"

bool PainterTarget::startJob() { return prepareDevice() && m_painter.begin(device()); }
