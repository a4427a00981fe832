#pragma once
// データバックアップ: saves a meet as a backup set into a folder the user picks, over
// as many diskettes as it needs when the folder lies on a removable drive (DataBackup).
#include <QWidget>

class DriveList;
class FolderList;
class QCheckBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStatusBar;

class frmDataBP : public QWidget {
    Q_OBJECT
public:
    explicit frmDataBP(QWidget* parent = nullptr);

    void cmdStart_Click();
    void cmdEnd_Click();
    bool funListUp();
    bool running() const { return m_running; }

    QLabel* lblFileName = nullptr;
    QListWidget* lstList = nullptr;
    QLabel* lblDriveName = nullptr;
    DriveList* Drive1 = nullptr;
    QLabel* lblFoldname = nullptr;
    FolderList* Dir1 = nullptr;
    QCheckBox* chkOldFile = nullptr;
    QPushButton* cmdStart = nullptr;
    QPushButton* cmdEnd = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void setRunning(bool running);
    // The run after its first check: 0, 1, -1 as the backup, or -2 when it ended early.
    int run();

    bool m_running = false;
    bool m_placed = false;
};
