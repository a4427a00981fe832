#pragma once
// A stand-in main window for driving a screen offscreen: an MDI area, the Edit
// menu of the main window, and the screen shown as its child window.
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/grid/GridTestSupport.h"
#include "shell/EditMenu.h"

class ScreenHost {
public:
    ScreenHost() {
        window.resize(1000, 700);
        area = new QMdiArea(&window);
        window.setCentralWidget(area);
        editMenu = new EditMenu(area, &window);
        window.menuBar()->addMenu(editMenu->menu());
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    // Shows the form as a child window (deleted when it closes).
    template <class Form>
    Form* open(Form* form) {
        form->setAttribute(Qt::WA_DeleteOnClose);
        // A form laid out by hand opens at its own size, as the main window opens it.
        const QSize wanted = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
        QMdiSubWindow* sub = area->addSubWindow(form);
        sub->show();
        const QSize room = sub->contentsRect().size();
        if (wanted.isValid() && room != wanted && !sub->isMaximized()) sub->resize(sub->size() + (wanted - room));
        area->setActiveSubWindow(sub);
        QApplication::processEvents();
        return form;
    }

    // Closes the form's child window as the close box does; true when it closed.
    bool close(QWidget* form) {
        auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget());
        const bool closed = sub->close();
        QApplication::processEvents();
        return closed;
    }

    QMainWindow window;
    QMdiArea* area = nullptr;
    EditMenu* editMenu = nullptr;
};
