#pragma once
// The main window's status bar with its four panels: 1 guidance text, 2 the date,
// 3 the time, 4 the venue text of the scoreboard link.
#include <QStatusBar>

class QLabel;
class QTimer;

class MainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit MainStatusBar(QWidget* parent = nullptr);

    // Panels are numbered 1 to 4.
    void setPanelText(int panel, const QString& text);
    QString panelText(int panel) const;

private:
    void showClock();

    QLabel* m_panels[4] = {};
    QTimer* m_clock = nullptr;
};
