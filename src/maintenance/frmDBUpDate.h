#pragma once
// The upgrade window: upgrades the meet file gsMdbPath (MeetUpgrade) as soon as it is
// shown, with the table being copied, the progress through its rows and the columns the
// old file lacked; then opens the file again, checks it and reports. Shown by the meet
// list (and by the restore); the whole run takes place while it is being shown.
#include <QWidget>

class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

class frmDBUpDate : public QWidget {
    Q_OBJECT
public:
    explicit frmDBUpDate(QWidget* parent = nullptr);
    ~frmDBUpDate() override;

    void Command1_Click();

    QListWidget* List1 = nullptr;
    QPushButton* Command1 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void runUpgrade();
    // After the upgrade: opens the meet file again and checks it; true when it passed.
    bool reopenAndCheck();
    void closeAfterShowing();

    bool m_started = false;
    bool m_running = false;
    bool m_closeAfterRun = false;
    bool m_placed = false;
};
