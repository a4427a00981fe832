/*
 * Swaps MIORA_HOME for a temporary folder and back; m_hadHome tells a variable that was unset from
 * one set to an empty text.
 */
#include "support/TempProgramFolder.h"

#include "common/ProgramFolder.h"

TempProgramFolder::TempProgramFolder() {
    m_hadHome = qEnvironmentVariableIsSet("MIORA_HOME");
    m_oldHome = qgetenv("MIORA_HOME");
    m_oldAppPath = gsAppPath;
    qputenv("MIORA_HOME", m_dir.path().toLocal8Bit());
    initProgramFolder();
}

TempProgramFolder::~TempProgramFolder() {
    if (m_hadHome)
        qputenv("MIORA_HOME", m_oldHome);
    else
        qunsetenv("MIORA_HOME");
    gsAppPath = m_oldAppPath;
}
