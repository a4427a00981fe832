#pragma once
// 大会条件: the meet's names, venue, period, reference date and remarks, whether
// it uses classes (the class grid then stands directly below this screen and is
// saved together with it), the class entry check, the affiliation slot, and the
// print or preview of the meet-settings sheet.
#include <QPointer>
#include <QWidget>
#include <array>

#include "setup/MeetConditions.h"
#include "setup/frmSetClass.h"
#include "meet/GameSetting.h"

class DateBox;
class NotesBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TextBox;
class QRadioButton;

class frmSetTaikai : public QWidget {
    Q_OBJECT
public:
    explicit frmSetTaikai(QWidget* parent = nullptr);
    ~frmSetTaikai() override;

    // What the controls hold now.
    MeetConditionsValues values() const;
    // The class grid while classes are used, else nullptr.
    frmSetClass* classGrid() const { return m_classGrid; }

    std::array<TextBox*, 4> txtText{};  // 0 大会名１, 1 大会名２, 2 会場 (hidden), 3 開催地
    NotesBox* txtRemarks = nullptr;      // txtText(4), 備考欄
    DateBox* txtFrom = nullptr;
    DateBox* txtTo = nullptr;
    DateBox* txtKijun = nullptr;
    QLineEdit* txtDay = nullptr;
    std::array<QRadioButton*, 2> optClass{};  // 0 あり, 1 なし
    std::array<QRadioButton*, 5> optEntry{};  // 1..4
    QGroupBox* frmEntryChk = nullptr;
    QComboBox* cmbShozoku = nullptr;
    std::array<QRadioButton*, 2> optNew{};
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    bool SaveData();
    void CmdSave_Click();
    void CmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void optClass_Click(int index);
    void showClassGrid();
    void unloadClassGrid();
    void placeClassGrid();
    QWidget* screenWindow() const;
    QWidget* classGridWindow() const;  // the class grid's child window (or the grid itself)

    void showValues(const MeetConditionsValues& v);
    // What is stored now becomes the screen's, as loaded and as shown.
    void showStored();

    // The row as loaded when the screen opened: the period-change warning compares with it.
    GameSetting m_loaded;
    // The row as the values shown were loaded from it (at the opening or the last save):
    // what the save and the question on leaving compare with.
    GameSetting m_asLoaded;
    bool m_loadedOk = false;
    bool m_syncing = false;
    bool m_activationHooked = false;
    QPointer<frmSetClass> m_classGrid;
};
