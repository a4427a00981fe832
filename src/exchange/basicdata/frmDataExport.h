#pragma once
// 基本情報入出力: the new-record and standard-record files (F1 write, F2 read), the
// update of 新記録 from this meet's new records (F5), and the basic-data files of the
// ticked kinds (F3 write, F4 read) in a chosen folder.
//
// The record group and the record name or standard are taken from the items chosen,
// each carrying its number. The screen is the progress of the run it starts; while a run
// works the buttons do nothing and the window does not close. When the meet settings or
// the class list cannot be read the runs stay disabled.
#include <QElapsedTimer>
#include <QWidget>
#include <optional>
#include <vector>

#include "exchange/ExchangeControls.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/records/NewRecordFile.h"
#include "meet/GameSetting.h"

class frmDataExport : public QWidget, public ExchangeProgress {
    Q_OBJECT
public:
    explicit frmDataExport(QWidget* parent = nullptr);

    // 新記録データ
    QGroupBox* Frame3 = nullptr;
    QLineEdit* txtFile = nullptr;
    QPushButton* CmdFile = nullptr;
    QRadioButton* optTime[2] = {};  // 新記録, 標準記録
    QComboBox* CmbShu = nullptr;    // record group: item data the class number (0: 優先)
    QComboBox* CmbKubun = nullptr;  // record name or standard: item data its number
    QPushButton* CmdReLoad = nullptr;
    QPushButton* CmdSave1 = nullptr;
    QPushButton* CmdLoad1 = nullptr;
    // 基本データ
    QGroupBox* Frame1 = nullptr;
    QLineEdit* Dir1 = nullptr;       // the folder of the basic-data files
    QPushButton* Drive1 = nullptr;   // its chooser
    QListWidget* File1 = nullptr;    // the files in it
    QCheckBox* ChkList[8] = {};      // kinds 1 to 7; [0] unused
    QPushButton* CmdSave2 = nullptr;
    QPushButton* CmdLoad2 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* CmdEnd = nullptr;
    QLabel* Label4 = nullptr;        // status line

    void CmdFile_Click();
    void CmdSave1_Click();
    void CmdLoad1_Click();
    void CmdReLoad_Click();
    void CmdSave2_Click();
    void CmdLoad2_Click();
    void CmdEnd_Click();
    void Drive1_Click();
    void CmbNameSet(qint32 group);
    bool funFileTypeCheck() const;

    // The record file the choices name; nothing without a group or a kind chosen.
    std::optional<RecordFileChoice> recordChoice() const;
    // The ticked kinds, in order.
    std::vector<int> tickedKinds() const;
    bool running() const { return m_running; }
    bool jobsEnabled() const { return m_jobsEnabled; }

    // ExchangeProgress
    void setStatus(const QString& text) override;
    void setProgressVisible(bool visible) override;
    void setProgressMaximum(qint64 maximum) override;
    void setProgress(qint64 value) override;
    void pump() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildRecordFrame();
    void buildBasicFrame();
    void Form_Load();
    void fillGroups(qint32 keep);
    void kindChanged();
    bool functionKey(int key);
    void enableJobs(bool enabled);
    void showFiles();
    QString folder() const;
    void rest();

    GameSetting mGameSet;
    bool m_jobsEnabled = true;
    bool m_running = false;
    bool m_activationHooked = false;
    QElapsedTimer m_pumpClock;
};
