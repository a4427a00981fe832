// Start-up: the program started as far as the meet list, without the splash wait,
// against a bare Qt MDI main window listing the same meet files. Both are whole
// processes of this benchmark program, timed from their start to their end.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <memory>
#include <stdexcept>

#include "Road.h"
#include "common/Cp932.h"
#include "common/FontSubstitution.h"
#include "maintenance/MeetTemplates.h"
#include "shell/SingleInstance.h"
#include "shell/Startup.h"
#include "shell/frmMain.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

constexpr int kMeets = 10;

QString databaseFolder() { return QDir(qEnvironmentVariable("MIORA_HOME")).filePath(QStringLiteral("DataBase")); }

// The program's start (main and Main) with the splash wait left out; it ends once the
// meet list is up. Any message box would wait for a user: the start must show none.
int programStart(int argc, char** argv) {
    QApplication app(argc, argv);
    registerFontSubstitutions();
    // The lock in the road's own folder, so that a running copy of the program is no matter.
    SingleInstance instance(QDir(qEnvironmentVariable("MIORA_HOME")).filePath(QStringLiteral("miora.lock")));
    const std::unique_ptr<frmMain> main(Main(instance, false));
    if (!main) return 3;
    QApplication::processEvents();
    return main->findForm(QStringLiteral("frmInit")) ? 0 : 4;
}

// A main window with an MDI area, a menu bar, a status bar and a list of the meet files.
int bareStart(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow main;
    auto* mdi = new QMdiArea(&main);
    main.setCentralWidget(mdi);
    for (const char* title : {"ﾌｧｲﾙ(&F)", "編集(&E)", "設定(&X)", "競技(&K)", "印刷(&P)", "ﾍﾙﾌﾟ(&H)"}) {
        QMenu* menu = main.menuBar()->addMenu(QString::fromUtf8(title));
        for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("項目%1").arg(i));
    }
    main.setStatusBar(new QStatusBar);
    auto* list = new QListWidget;
    const QDir folder(databaseFolder());
    for (const QString& name : folder.entryList({QStringLiteral("Riri*.mdb")}, QDir::Files, QDir::Name))
        list->addItem(name);
    mdi->addSubWindow(list)->show();
    if (QScreen* screen = main.screen()) main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    QApplication::processEvents();
    return list->count() == kMeets ? 0 : 4;
}

const ChildRegistration programChild(QStringLiteral("start"), programStart);
const ChildRegistration bareChild(QStringLiteral("bare-start"), bareStart);

// A program folder (MIORA_HOME for the children) with ten meets in its database folder.
class StartToMeetList final : public RoadFixture {
public:
    StartToMeetList() {
        const QString dbFolder = databaseFolder();
        QDir().mkpath(dbFolder);
        const QString meetTemplate = QDir(SmallMeet::builtProgramFolder()).filePath(kMeetTemplateName);
        for (int n = 1; n <= kMeets; ++n) {
            const QString meet = QDir(dbFolder).filePath(QStringLiteral("Riri%1.mdb").arg(n, 2, 10, QLatin1Char('0')));
            if (!QFile::copy(meetTemplate, meet)) throw std::runtime_error("cannot copy the meet template");
        }
        QFile ini(m_folder.file(QStringLiteral("ReviVor5.ini")));
        if (!ini.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write ReviVor5.ini");
        ini.write(cp932::encode(QStringLiteral("[Path]\r\nDatabase=") + dbFolder + QStringLiteral("\r\n")));
    }

    void measured() override {
        if (!startChildProgram(QStringLiteral("start"))) throw std::runtime_error("the program did not start");
    }
    void baseline() override {
        if (!startChildProgram(QStringLiteral("bare-start"))) throw std::runtime_error("the bare window did not start");
    }

private:
    TempProgramFolder m_folder;
};

// The meets are read by the programs started, not by the road's own process: it runs once.
// Any Qt program waits for its process and its window system to start: what the start
// adds to that is what the staff feel of it.
const RoadRegistration startToMeetList({.name = QStringLiteral("start to the meet list"),
                                        .baselineLabel = QStringLiteral("bare Qt MDI window"),
                                        .kind = RoadKind::Screen,
                                        .make = [](RoadSize) { return std::make_unique<StartToMeetList>(); },
                                        .rounds = 15,
                                        .measure = Road::Measure::MsOver,
                                        .database = false});

}  // namespace
