/*
 * Compares the registered screens and reports at destruction with the lists taken at construction
 * and unregisters the newcomers; an entry removed in between is not put back. The globals are
 * simply assigned their saved values.
 */
#include "support/ScopedProgramState.h"

#include "report/ReportRegistry.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"

ScopedProgramState::ScopedProgramState()
    : m_screens(ScreenCatalog::names()),
      m_reports(registeredReportIds()),
      m_taikaiNo(gsTaikaiNo),
      m_mdbPath(gsMdbPath),
      m_dbPath(gsDbPath) {}

ScopedProgramState::~ScopedProgramState() {
    for (const QString& name : ScreenCatalog::names())
        if (!m_screens.contains(name)) ScreenCatalog::unregister(name);
    for (const QString& id : registeredReportIds())
        if (!m_reports.contains(id)) unregisterReport(id);
    gsTaikaiNo = m_taikaiNo;
    gsMdbPath = m_mdbPath;
    gsDbPath = m_dbPath;
}
