#include <QApplication>

#include "common/FontSubstitution.h"
#include "shell/FinalsSeedStartLists.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    registerFontSubstitutions();
    installFinalsSeedStartLists();
    SingleInstance instance;
    if (!Main(instance)) return 0;
    return app.exec();
}
