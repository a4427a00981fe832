/*
 * Looks the programme screen up by form name and returns its grid interface, or null without a
 * main window.
 */
#include "report/ProgrammeGridSource.h"

#include "shell/AppGlobals.h"
#include "shell/frmMain.h"

ProgrammeGridSource* openProgrammeGrid() {
    if (!glMainForm) return nullptr;
    return dynamic_cast<ProgrammeGridSource*>(glMainForm->findForm(QStringLiteral("frmMasProgram")));
}
