/*
 * Works the search through the screen's own widgets and processes the events that follow.
 */
#include "support/SwimmerListSearch.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "swimmers/frmMasSensyu.h"

void searchAllSwimmers(frmMasSensyu* screen) {
    screen->cmbFind->setCurrentIndex(0);
    // setCurrentIndex() does not emit activated, which is the operator's choice, so it is invoked
    // by name.
    QMetaObject::invokeMethod(screen->cmbFind, "activated", Q_ARG(int, 0));
    screen->cmbSt->setEditText(QStringLiteral("全て"));
    if (screen->cmbEd->isEnabled()) screen->cmbEd->setEditText(QStringLiteral("全て"));
    QTest::keyClick(screen->cmbSt->lineEdit(), Qt::Key_F2);
    QApplication::processEvents();
}
