#pragma once
// What a run of the basic information screen shows while it works: its status line
// and its progress bar, and the chance to repaint the screen (no user input is taken
// while a run works). The screen is one; QuietProgress serves runs without a window.
#include <QString>
#include <QStringList>

// The status line at rest, when no run works: what it says once a run has ended.
inline const QString kExchangeResting = QStringLiteral("対象データを選択して下さい");

class ExchangeProgress {
public:
    virtual ~ExchangeProgress() = default;
    virtual void setStatus(const QString& text) = 0;
    virtual void setProgressVisible(bool visible) = 0;
    virtual void setProgressMaximum(qint64 maximum) = 0;
    virtual void setProgress(qint64 value) = 0;
    virtual void pump() = 0;
};

class QuietProgress final : public ExchangeProgress {
public:
    void setStatus(const QString& text) override { statuses << text; }
    void setProgressVisible(bool visible) override { this->visible = visible; }
    void setProgressMaximum(qint64 maximum) override { this->maximum = maximum; }
    void setProgress(qint64 value) override { this->value = value; }
    void pump() override {}

    QStringList statuses;  // every text the status line was given, in turn
    bool visible = false;
    qint64 maximum = 0;
    qint64 value = 0;
};
