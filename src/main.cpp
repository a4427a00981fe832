#include <QApplication>

#include "common/FontSubstitution.h"
#include "common/ProgramFolder.h"
#include "reports/MeetDocumentReports.h"
#include "shell/frmMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    registerFontSubstitutions();
    initProgramFolder();
    registerMeetDocumentReports();
    frmMain w;
    w.show();
    return app.exec();
}
