#pragma once
// ﾎﾟｲﾝﾄ条件: how the meet counts team points (the point options of 大会設定) and the
// point tables of up to 99 tables; the clear of every calculated point and the
// point-system sheet.
#include <QWidget>

#include <QMap>
#include <QVector>

#include <array>

#include "points/PointConditions.h"

class NumberBox;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;
class PrintFrame;
class TextBox;

class frmSetPoint : public QWidget {
    Q_OBJECT
public:
    explicit frmSetPoint(QWidget* parent = nullptr);

    QRadioButton* option(const QString& group, int index) const;  // "optCode" ... "optClass"
    QCheckBox* Check1 = nullptr;
    QComboBox* cmbPoint = nullptr;
    TextBox* FLDV = nullptr;
    std::array<NumberBox*, kPointPlaces> FLD{};
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* cmdClear = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    const PointOptions& options() const { return m_options; }
    // Whether the shown table differs from the table as loaded.
    bool tableChanged() const;

    bool SaveData();
    void CmdSave_Click();
    void cmdClear_Click();
    void CmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    // Chooses the buttons of the stored options; false (after the message) when one
    // has no button.
    bool showOptions();
    void cmbPoint_Click();
    void showTable(int number);
    // The checks of a box as it is left: false (after the message) when refused.
    bool FLD_Check(NumberBox* box);
    bool FLDV_Check();
    // The options as stored now become the screen's, as loaded and as shown.
    void showStoredOptions();
    // Unsaved changes of the options or the shown table: ask, save or drop.
    // False when the user stays (Cancel, or a failed save).
    bool settleChanges();

    GameSetting m_asLoaded;  // the row as the options shown were loaded from it
    PointOptions m_options;
    PrintFrame* m_print = nullptr;
    bool m_loaded = false;
    bool m_syncing = false;
    PointTableEntry m_table;  // the shown table as loaded
    int m_shownTable = 0;
    bool m_activationHooked = false;
    QMap<QString, QVector<QRadioButton*>> m_groups;
};
