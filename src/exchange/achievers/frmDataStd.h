#pragma once
// 標準記録突破者出力: picks the swimmers and relay teams whose results reach one of the
// meet's five standards (or miss it), those placed within a rank, and hand-picked
// special-slot swimmers and teams; stages them in ＳＣＭＳＹＳ出 of TEMP.MDB and
// writes them as SCMSYS files into a chosen folder (F5), as the achiever text file
// (F3) or as the printed achiever list (F4). The special-slot choice can be kept in a
// selection file.
//
// Each run reads the settings afresh, extracts, and outputs only when every step
// succeeded. The screen drives its labels and progress bar while it works; the
// buttons do nothing while a run is under way. When the swimmer and team lists cannot be
// read, the runs and the selection file stay disabled.
#include <QElapsedTimer>
#include <QWidget>
#include <optional>

#include "exchange/ExchangeControls.h"
#include "exchange/achievers/AchieverExtraction.h"
#include "exchange/achievers/AchieverListOutput.h"
#include "exchange/achievers/AchieverRun.h"
#include "meet/GameSetting.h"

class ChosenFolder;

class frmDataStd : public QWidget, public AchieverProgress {
    Q_OBJECT
public:
    explicit frmDataStd(QWidget* parent = nullptr);

    // 選出優先順
    QRadioButton* optSelType[3] = {};
    QLineEdit* Text1 = nullptr;            // 順位指定
    QLabel* Label7[7] = {};
    // 設定項目
    QComboBox* cmbName = nullptr;          // 使用標準記録
    QLineEdit* txtStdName = nullptr;       // 印刷用名称
    QRadioButton* optLimit[2] = {};        // 突破者, 未突破者
    QRadioButton* Option1[2] = {};         // 1/10秒, 1/100秒
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check3 = nullptr;
    // special slots
    QListWidget* List2 = nullptr;          // swimmers
    QPushButton* CmdAll2 = nullptr;
    QPushButton* CmdSKjo = nullptr;
    QListWidget* List1 = nullptr;          // relay teams
    QPushButton* CmdAll1 = nullptr;
    QPushButton* CmdTKjo = nullptr;
    QLabel* Label6 = nullptr;              // 登録No.
    QLabel* Label9 = nullptr;              // 抽出者
    QProgressBar* ProgressBar1 = nullptr;
    // 選択保守
    QLineEdit* txtFileName = nullptr;
    QPushButton* cmdFileSelect = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    // 出力先: the folder of the SCMSYS files, its chooser and its files
    QLineEdit* Dir1 = nullptr;
    QPushButton* Drive1 = nullptr;
    QListWidget* File1 = nullptr;
    QPushButton* CmdExit = nullptr;
    // 印刷設定 and CSVファイル出力
    QRadioButton* OptPrint[3] = {};        // [1] 印刷, [2] プレビュー
    QPushButton* CmdPrint = nullptr;
    QLineEdit* Dir2 = nullptr;
    QPushButton* Drive2 = nullptr;
    QPushButton* cmdCSV = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdExit_Click();
    void cmdCSV_Click();
    void CmdPrint_Click();
    void CmdEnd_Click();
    void cmbName_Click();
    void cmdFileSelect_Click();
    void cmdSave_Click();
    void cmdLoad_Click();
    void Drive1_Click();
    void Drive2_Click();

    bool running() const { return m_running; }
    // The choices of a run as the screen shows them now.
    AchieverRequest request() const;
    AchieverListParameters listParameters() const;

    // AchieverProgress
    void showNumber(const QString& text) override;
    void showCount(int count) override;
    void setProgressMaximum(qint64 maximum) override;
    void setProgress(qint64 value) override;
    void setProgressVisible(bool visible) override;
    void pump() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildSelectionFrames();
    void buildListArea();
    void buildOutputFrames();
    void Form_Load();
    // The swimmer and team lists; false (both left empty, the error shown) when they
    // could not be read.
    bool loadLists();
    bool functionKey(int key);
    void Text1_LostFocus();
    void selectAll(QListWidget* list);
    // The run of the three buttons up to the output; nothing when it ended without one.
    std::optional<AchieverRunResult> extract();
    bool outputFolderUsable(const QString& folder);
    void writeScmsys(ChosenFolder& folder, const AchieverRunResult& staged);
    void showFiles();
    QString chooseDriveFolder(const QString& current);

    GameSetting mGameSet;
    bool m_settingsRead = false;
    bool m_workTableReady = false;
    bool m_running = false;
    bool m_activationHooked = false;
    QElapsedTimer m_pumpClock;
};
