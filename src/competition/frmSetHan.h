#pragma once
// 予選班組: the conditions by which preliminaries and timed finals are seeded, and the
// seeding run over the events selected in the programme list.
#include <QWidget>

#include "competition/SeedingConditions.h"
#include "meet/GameSetting.h"

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QRadioButton;

class frmSetHan : public QWidget {
    Q_OBJECT
public:
    explicit frmSetHan(QWidget* parent = nullptr);

    // The conditions as the screen shows them.
    const SeedingConditions& working() const { return m_work; }

    // Option buttons by their index (element 0 unused where the index starts at 1).
    QRadioButton* optHan[7] = {};
    QRadioButton* optHan1[3] = {};
    QRadioButton* optHan2[3] = {};
    QRadioButton* optHan3[3] = {};
    QRadioButton* optAve[2] = {};
    QRadioButton* optClass[2] = {};
    QRadioButton* optClass2[3] = {};
    QRadioButton* optStList[2] = {};
    QRadioButton* optSex[2] = {};
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QComboBox* cmbNinsu = nullptr;
    QListWidget* lstList = nullptr;
    QGroupBox* fraFree = nullptr;
    QGroupBox* fraClass = nullptr;
    QGroupBox* fraClass2 = nullptr;
    QPushButton* CmdHan = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;
    // The events a run seeds: those selected in the programme list now.
    QLabel* lblEvents = nullptr;

    void CmdHan_Click();
    void CmdExit_Click();
    void CmdSave_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void Form_Activate();
    void showConditions();
    void showSeedingTarget();
    void optHan_Click(int index);
    void optClass_Click(int index);
    void lstList_Click(QListWidgetItem* item);
    // Stores the conditions the screen changed; false when they were not stored.
    bool save();
    // Stores changed conditions before a run, else takes what is stored now; false when
    // the save failed.
    bool saveIfChanged();
    // The conditions as stored now become the screen's, as loaded and as shown.
    void showStored();

    GameSetting m_asLoaded;  // the row as the conditions shown were loaded from it
    SeedingConditions m_work;
    bool m_loaded = false;
    bool m_filling = false;
    bool m_activationHooked = false;
};
