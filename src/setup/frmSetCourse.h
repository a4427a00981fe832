#pragma once
// ｺｰｽ条件: lanes used per round, the pool and its touch pads, and for each lane
// its lane box and whether seeding may use it. The screen mirrors a
// CourseConditions: every option chosen, by the user or by code, goes through
// its rules, and the buttons then show what it holds.
#include <QWidget>
#include <array>

#include "setup/CourseConditionsStore.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QPushButton;
class QRadioButton;

class frmSetCourse : public QWidget {
    Q_OBJECT
public:
    explicit frmSetCourse(QWidget* parent = nullptr);

    const CourseConditions& conditions() const { return m_course; }
    bool loaded() const { return m_loaded; }

    // Controls (index as on the form: lanes 1-10, boxes 0-9, rounds 1-4, options 1-4).
    QRadioButton* opt(int lane, int column) const { return m_opt[lane][column]; }
    QCheckBox* chkCourse(int lane) const { return m_chkCourse[lane]; }
    QComboBox* cmbSuiro(int round) const { return m_cmbSuiro[round]; }
    QRadioButton* optPool(int i) const { return m_optPool[i]; }
    QRadioButton* optTach(int i) const { return m_optTach[i]; }
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QPushButton* CmdExit = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdSave_Click();
    void CmdExit_Click();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void showConditions();
    // What is stored now becomes the screen's, as loaded and as shown.
    void showStored();
    void subSuiro(int round);

    CourseConditions m_course;
    CourseAsLoaded m_asLoaded;
    bool m_loaded = false;
    bool m_syncing = false;
    bool m_activationHooked = false;
    std::array<std::array<QRadioButton*, 10>, 11> m_opt{};
    std::array<QCheckBox*, 11> m_chkCourse{};
    std::array<QComboBox*, 5> m_cmbSuiro{};
    std::array<QRadioButton*, 5> m_optPool{};
    std::array<QRadioButton*, 3> m_optTach{};
};
