/*
 * Sets up four framed panels in a row and keeps the date and time in the second and third current
 * through a one-second timer. Callers number the panels from 1, while the array behind them starts
 * at 0.
 */
#include "shell/MainStatusBar.h"

#include <QDateTime>
#include <QLabel>
#include <QTimer>

MainStatusBar::MainStatusBar(QWidget* parent) : QStatusBar(parent) {
    setObjectName(QStringLiteral("sbStatusBar"));
    setSizeGripEnabled(false);
    // Only the first panel takes up spare width; the others keep to their text and minimum widths.
    const int stretch[4] = {1, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::Panel);
        m_panels[i]->setFrameShadow(QFrame::Sunken);
        m_panels[i]->setContentsMargins(4, 0, 4, 0);
        addPermanentWidget(m_panels[i], stretch[i]);
    }
    m_panels[1]->setMinimumWidth(90);
    m_panels[2]->setMinimumWidth(70);
    m_panels[3]->setMinimumWidth(140);
    m_panels[0]->setText(QStringLiteral("ｽﾃｰﾀｽ"));
    m_panels[3]->setText(QStringLiteral("System"));
    // Called once here because the timer first fires a second later.
    showClock();
    m_clock = new QTimer(this);
    m_clock->setInterval(1000);
    connect(m_clock, &QTimer::timeout, this, &MainStatusBar::showClock);
    m_clock->start();
}

void MainStatusBar::setPanelText(int panel, const QString& text) {
    // A number outside 1 to 4 is ignored.
    if (panel >= 1 && panel <= 4) m_panels[panel - 1]->setText(text);
}

QString MainStatusBar::panelText(int panel) const {
    return panel >= 1 && panel <= 4 ? m_panels[panel - 1]->text() : QString();
}

void MainStatusBar::showClock() {
    const QDateTime now = QDateTime::currentDateTime();
    m_panels[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    // The hour has no leading zero: 9:05, not 09:05.
    m_panels[2]->setText(now.toString(QStringLiteral("H:mm")));
}
