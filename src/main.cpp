/*
 * Sets up the runtime folder, application object, fonts, start lists and single instance in turn,
 * then enters the event loop unless Main returns false.
 */
#include <QApplication>

#include "common/FontSubstitution.h"
#include "platform/desktop/RuntimeFolder.h"
#include "shell/FinalsSeedStartLists.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    prepareRuntimeFolder();
    QApplication app(argc, argv);
    registerFontSubstitutions();
    installFinalsSeedStartLists();
    SingleInstance instance;
    if (!Main(instance)) return 0;
    return app.exec();
}
