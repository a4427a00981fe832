#pragma once
// The competition print dialog: eight documents of the events selected in the
// programme list window, each on its own tab with its options; print on the second
// printer (F2), preview in the one shared preview window (F3), print (F4), end (F10),
// and text files for five of them. The choice itself lives in CompetitionPrintChoice.
#include <QWidget>
#include <array>

#include "report/CompetitionPrintChoice.h"

class IProgrammeList;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolButton;

class frmPrintKyogi : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintKyogi(QWidget* parent = nullptr);

    // The programme list the dialog reads (tests); by default the open window's.
    void setProgrammeList(IProgrammeList* list) { m_list = list; }

    // The options as the controls show them, and the box texts written back.
    KyogiPrintOptions options() const;
    void setBoxTexts(const KyogiPrintOptions& options);

    void cmd2nd_Click();
    void cmdPreview_Click();
    void CmdPrint_Click();
    void CmdEnd_Click();
    void CmdSave_Click(int index);

    QTabWidget* TabPrint = nullptr;
    QPushButton* cmd2nd = nullptr;
    QPushButton* cmdPreview = nullptr;
    QPushButton* CmdPrint = nullptr;
    QPushButton* CmdEnd = nullptr;

    // Tab 0 and tab 4 (the "2" controls).
    std::array<QRadioButton*, 3> OptKumi{}, OptKumi2{};
    std::array<QRadioButton*, 2> optSyumoku{}, optSyumoku2{}, optSensyu{}, optSensyu2{};
    std::array<QRadioButton*, 5> OptName{};   // 1 to 4
    std::array<QRadioButton*, 3> OptName2{};  // 1 and 2
    std::array<QRadioButton*, 4> optPrint{}, optPrint2{};
    QCheckBox* ChkKaishi1 = nullptr;
    QCheckBox* ChkKaishi2 = nullptr;
    QLineEdit* txtKaishi1 = nullptr;
    QLineEdit* txtKaishi2 = nullptr;
    QCheckBox* chkOuter = nullptr;
    QCheckBox* ChkOuter2 = nullptr;
    // Tab 1.
    QCheckBox* chkAll = nullptr;
    QGroupBox* fraStartRange = nullptr;
    QLineEdit* txtStartClass = nullptr;
    QLineEdit* txtEndClass = nullptr;
    // Tab 2.
    QCheckBox* ChkKumi = nullptr;
    QLineEdit* txtKumi = nullptr;
    std::array<QRadioButton*, 4> optQ_K{};
    QCheckBox* chkReactK = nullptr;
    // Tab 3.
    QCheckBox* ChkLank = nullptr;
    QListWidget* lstClass = nullptr;
    QComboBox* cmbSex = nullptr;
    std::array<QRadioButton*, 4> optQ_S{};
    QCheckBox* chkReactS = nullptr;
    std::array<QRadioButton*, 3> optYear{};
    // Tab 6.
    std::array<QRadioButton*, 2> Option1{};
    QGroupBox* fraRelay = nullptr;
    std::array<QRadioButton*, 3> optRelay{};
    QGroupBox* fraAllEntry = nullptr;
    std::array<QRadioButton*, 3> optAllEntry{};
    // Tab 7.
    QCheckBox* chkPlurality = nullptr;
    QGroupBox* fraPlurality = nullptr;
    std::array<QRadioButton*, 2> optPlurality{};
    QListWidget* lstList = nullptr;
    std::array<QRadioButton*, 2> optSex{};
    // The file-output frames 0 to 4: the chosen folder, its chooser, the button and the
    // status label.
    std::array<QLineEdit*, 5> Dir1{};
    std::array<QToolButton*, 5> Drive1{};
    std::array<QPushButton*, 5> CmdSave{};
    QLabel* Label4 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* Label13 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void chkPlurality_Click();
    void Option1_Click();
    void storeInformationChoices();
    IProgrammeList* programmeList() const;
    // The choice for the shown tab; nothing when a check refused.
    std::optional<PrintParameters> choose();
    // A continuous programme form started from a heat whose box holds no heat: told,
    // and true.
    bool refuseMissingStartHeat();
    void printChosen(bool secondPrinter);
    QLabel* statusLabel(int index) const;

    IProgrammeList* m_list = nullptr;
    bool m_placed = false;
};
