#pragma once
// Screens for the Edit menu tests: a main window with an MDI area and the Edit
// menu, and child screens with master grids.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <QVBoxLayout>

#include "../platform/grid/GridTestSupport.h"
#include "shell/EditMenu.h"

// A master screen: one grid, rows keyed by item data, a changed flag; the
// grid marks rows the user changes with "*".
class TestMasterScreen : public QWidget, public EditMenuTarget {
public:
    explicit TestMasterScreen(int rows = 6) {
        auto* layout = new QVBoxLayout(this);
        vasData = new SpreadGrid(this);
        layout->addWidget(vasData);
        vasData->setMaxCols(3);
        vasData->setMaxRows(rows);
        for (int r = 1; r < rows; ++r) {
            for (int c = 1; c <= 3; ++c) vasData->setText(c, r, QString("%1%2").arg(QChar('a' + c - 1)).arg(r));
            vasData->setRowItemData(r, 100 + r);
        }
        QObject::connect(vasData, &SpreadGrid::Change, [this](int, int row) { vasData->setText(0, row, "*"); });
    }
    SpreadGrid* editMenuGrid(Command command) override {
        return (copyOnly && command != Command::Copy) ? nullptr : vasData;
    }
    void editMenuDone(Command command, SpreadGrid*) override {
        upd = true;
        done.push_back(command);
    }
    SpreadGrid* vasData;
    bool upd = false;
    bool copyOnly = false;
    std::vector<Command> done;
};

// The main window part the Edit menu needs.
struct EditMenuHost {
    EditMenuHost() {
        window.setCentralWidget(area);
        editMenu = new EditMenu(area, &window);
        window.menuBar()->addMenu(editMenu->menu());
        window.resize(900, 600);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    template <class Screen>
    Screen* open(Screen* screen) {
        QMdiSubWindow* sub = area->addSubWindow(screen);
        sub->resize(700, 400);
        sub->show();
        area->setActiveSubWindow(sub);
        editMenu->funMenuAttribute(screen);
        return screen;
    }
    QMainWindow window;
    QMdiArea* area = new QMdiArea;
    EditMenu* editMenu = nullptr;
};
