// Start-up: the program's start as far as the meet list, without the splash wait,
// against a bare Qt MDI main window listing the same meet files.
#include <QCoreApplication>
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
#include "common/ProgramFolder.h"
#include "maintenance/MeetTemplates.h"
#include "shell/ProgramScreens.h"
#include "shell/frmMain.h"
#include "shell/frmSplash.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

namespace {

constexpr int kMeets = 10;

class StartToMeetList final : public RoadFixture {
public:
    StartToMeetList() {
        const QString dbFolder = m_folder.file(QStringLiteral("DataBase"));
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

    // Main's steps after the single-instance test, the splash wait left out.
    void measured() override {
        initProgramFolder();
        frmSplash splash;
        splash.show();
        splash.repaint();
        registerProgramScreens();
        std::unique_ptr<frmMain> main = std::make_unique<frmMain>();
        splash.close();
        if (QScreen* screen = main->screen()) main->setGeometry(screen->availableGeometry());
        main->showMaximized();
        QCoreApplication::processEvents();
        if (!main->findForm(QStringLiteral("frmInit"))) throw std::runtime_error("no meet list");
        if (!m_boxes.shown().empty()) throw std::runtime_error(m_boxes.prompts().join(u'/').toStdString());
    }

    // A main window with an MDI area, a menu bar, a status bar and a list of the meet files.
    void baseline() override {
        QMainWindow main;
        auto* mdi = new QMdiArea(&main);
        main.setCentralWidget(mdi);
        for (const char* title : {"ﾌｧｲﾙ(&F)", "編集(&E)", "設定(&X)", "競技(&K)", "印刷(&P)", "ﾍﾙﾌﾟ(&H)"}) {
            QMenu* menu = main.menuBar()->addMenu(QString::fromUtf8(title));
            for (int i = 0; i < 8; ++i) menu->addAction(QStringLiteral("項目%1").arg(i));
        }
        main.setStatusBar(new QStatusBar);
        auto* list = new QListWidget;
        const QDir folder(m_folder.file(QStringLiteral("DataBase")));
        for (const QString& name : folder.entryList({QStringLiteral("Riri*.mdb")}, QDir::Files, QDir::Name))
            list->addItem(name);
        mdi->addSubWindow(list)->show();
        if (QScreen* screen = main.screen()) main.setGeometry(screen->availableGeometry());
        main.showMaximized();
        QCoreApplication::processEvents();
    }

private:
    ScriptedMsgBox m_boxes;
    TempProgramFolder m_folder;
};

const RoadRegistration startToMeetList({QStringLiteral("start to the meet list"),
                                        QStringLiteral("bare Qt MDI window"), 1.5,
                                        [] { return std::make_unique<StartToMeetList>(); }, 15});

}  // namespace
