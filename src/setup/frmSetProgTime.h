#pragma once
// ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定: the inputs of the start-time calculation (the heat time or heat
// interval of each stroke and distance, the start of each half-day of the meet),
// kept in twenty named setting slots in the program folder; opens the start-time
// timetable, which reads these inputs live.
#include <QPointer>
#include <QWidget>

#include "setup/IProgTimeSettings.h"
#include "platform/grid/CellAnswer.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;
class TextBox;
class frmSetProgTimeTable;

class frmSetProgTime : public QWidget, public IProgTimeSettings {
    Q_OBJECT
public:
    explicit frmSetProgTime(QWidget* parent = nullptr);
    ~frmSetProgTime() override;

    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    Q_INVOKABLE void LetUPD(bool flg) { m_upd = flg; }

    // IProgTimeSettings
    int calcType() const override;
    int startRowCount() const override;
    QString startCell(int row) const override;
    QString eventCell(int col, int row) const override;

    // The open timetable, if any.
    frmSetProgTimeTable* timetable() const;

    QLabel* LblSSName = nullptr;
    SpreadGrid* sprEvent = nullptr;
    QPushButton* CmdDelEvent = nullptr;
    SpreadGrid* sprStart = nullptr;
    QPushButton* CmdDelStart = nullptr;
    QComboBox* cbxFileList = nullptr;
    TextBox* txtFileName = nullptr;
    QPushButton* cmdLoad = nullptr;
    QPushButton* cmdSave = nullptr;
    QCheckBox* chkCalcType = nullptr;
    QPushButton* cmdCalc = nullptr;
    QPushButton* CmdClear = nullptr;
    QPushButton* cmdEnd = nullptr;
    QLabel* LblInfo = nullptr;

    void cmdSave_Click();
    void cmdLoad_Click();
    void cmdCalc_Click();
    void CmdDelEvent_Click();
    void CmdDelStart_Click();
    void CmdClear_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void subEventGridSet();
    void subStartGridSet();
    void subFileListSet(int slot);
    void chkCalcType_Click();
    CellAnswer gridChange(SpreadGrid* grid, int col, int row);
    void gridKeyDown(SpreadGrid* grid, int& key);
    bool functionKey(int key);
    bool funGridLoad(SpreadGrid* grid, int slot, int file);
    // The identifier check when it is left: trimmed, and cut to its room with the message.
    bool txtFileName_Check();
    int chosenSlot() const;

    bool m_upd = false;
    QPointer<frmSetProgTimeTable> m_timetable;
};
