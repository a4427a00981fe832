/*
 * Holds the program's one parameter set; the scoped swap assigns into that same object, so the
 * reference names stay valid throughout.
 */
#include "report/PrintParameters.h"

PrintParameters gPrintParameters;

qint16 giIniLap = 0;
qint16 giIniBirth = 0;
qint16 giIniInfo = 0;
qint16 giIniReaction = 0;
qint16 giIniReactPrint = 0;

ScopedPrintParameters::ScopedPrintParameters(const PrintParameters& params)
    : m_saved(gPrintParameters) {
    gPrintParameters = params;
}

ScopedPrintParameters::~ScopedPrintParameters() { gPrintParameters = std::move(m_saved); }
