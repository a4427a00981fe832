#pragma once
// A screen as the program's screens hold their boxes: the box tried, another box to
// leave it for, and a 保存 button that counts its clicks, with what is typed committed
// first before a button or the close acts (as the main window does for every screen).
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include "platform/box/TextBox.h"
#include "platform/grid/SpreadGrid.h"

template <class Box>
class BoxWindow {
public:
    template <class... Args>
    explicit BoxWindow(Args&&... args) {
        auto* layout = new QVBoxLayout(&window);
        box = new Box(&window, std::forward<Args>(args)...);
        other = new TextBox(&window, 10);
        save = new QPushButton(QStringLiteral("保存"), &window);
        layout->addWidget(box);
        layout->addWidget(other);
        layout->addWidget(save);
        QObject::connect(save, &QPushButton::clicked, [this] { ++saves; });
        commitWhatIsTypedFirst(&window);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    // Tab out of the box, as the operator leaves it.
    void tabAway() {
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
    }
    // The cursor in the other box, the box tried left as it was.
    void focusOther() {
        other->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    void clickSave() {
        QTest::mouseClick(save, Qt::LeftButton);
        QApplication::processEvents();
    }

    QWidget window;
    Box* box = nullptr;
    TextBox* other = nullptr;
    QPushButton* save = nullptr;
    int saves = 0;
};
