#pragma once
// What the screens of the data exchange share in laying out their controls: places
// given in twips as the forms were designed, and their fonts.
#include <QApplication>
#include <QElapsedTimer>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "common/UnheldCharacterNotice.h"
#include "setup/FormKeys.h"

#include <algorithm>
#include <limits>

inline const QString kExchangeGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kExchangePGothic = QStringLiteral("ＭＳ Ｐゴシック");

// A control at its place in twips; an option or a label never smaller than its text
// needs (grown to the right, and up and down about its middle).
template <class W>
W* placed(W* widget, int left, int top, int width, int height) {
    QRect r = twRect(left, top, width, height);
    const QSize need = widget->sizeHint();
    if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QLabel*>(widget)) {
        r.setWidth(std::max(r.width(), need.width()));
        if (need.height() > r.height())
            r.adjust(0, -(need.height() - r.height()) / 2, 0, (need.height() - r.height() + 1) / 2);
    }
    widget->setGeometry(r);
    return widget;
}

inline QPushButton* placedButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* b = placed(new QPushButton(caption, parent), left, top, width, height);
    b->setFont(QFont(kExchangeGothic, 9));
    return b;
}

// A run under way: the flag set, and the button (when given) disabled, until every way
// out of the run.
class RunScope {
public:
    explicit RunScope(bool& running, QPushButton* button = nullptr) : m_running(running), m_button(button) {
        m_running = true;
        if (m_button) m_button->setEnabled(false);
    }
    ~RunScope() {
        m_running = false;
        if (m_button) m_button->setEnabled(true);
    }
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    bool& m_running;
    QPushButton* m_button;
    // The lines of the run's files whose characters CP932 lacks, told once at its end.
    UnheldCharacterNotice m_notice;
};

// A progress bar driven by a run's 64-bit counts: the maximum at least 1, the value within it.
inline void setBarMaximum(QProgressBar* bar, qint64 maximum) {
    bar->setMaximum(int(std::clamp<qint64>(maximum, 1, std::numeric_limits<int>::max())));
}
inline void setBarValue(QProgressBar* bar, qint64 value) {
    bar->setValue(int(std::clamp<qint64>(value, 0, bar->maximum())));
}

// Lets the screen repaint now and then while a run works (every 50 ms at most); a click
// waits for the run.
inline void repaintNowAndThen(QElapsedTimer& clock) {
    constexpr qint64 kPumpMilliseconds = 50;
    if (clock.isValid() && clock.elapsed() < kPumpMilliseconds) return;
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    clock.start();
}
