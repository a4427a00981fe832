#pragma once
// 決勝班組: seeds a semi-final, a final or an A final (with its B final) of the current
// event's stroke and distance from the finishers of the round before.
#include <QWidget>

#include <vector>

#include "competition/NextRoundPlan.h"

class NumberBox;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTreeWidget;

class frmKSetHan : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetHan(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* cmbPgm1 = nullptr;  // source
    QComboBox* cmbPgm2 = nullptr;  // B final
    QComboBox* cmbPgm3 = nullptr;  // target
    QCheckBox* chkHan = nullptr;
    QCheckBox* chkSex = nullptr;
    QTreeWidget* lstView = nullptr;  // the finisher list
    QRadioButton* OptList[4] = {};
    NumberBox* txtPrn = nullptr;
    QPushButton* cmdHan = nullptr;
    QPushButton* cmdClose = nullptr;

    void cmdHan_Click();
    // The finisher list as the seedings read it.
    std::vector<FinisherRow> finisherRows() const;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    void Form_Load();
    void List_Set(int han, int sex);
    void addProgrammes(QComboBox* combo, const QString& round, const QVariantList& params, const QString& sql);
    void cmbPgm1_Click();
    void cmbPgm2_Click();
    void cmbPgm3_Click();
    void select(QComboBox* combo, int index);
    bool funEntryListUp(qint16 classNo);
    void OptList_Click(int index);
    // The copies typed, taken and stored when the box is left; a count that is no whole
    // number of copies from 1 to 99 is refused (false) after the message.
    bool txtPrn_LostFocus();
    bool eventExists(QComboBox* combo, const QString& procedure, QString* round = nullptr, qint16* sex = nullptr);
    void afterSeeding(qint32 sourceUid, qint32 bFinalUid, qint32 targetUid, int copies);

    bool bClassUse = false;
    bool bSemiTarget = false;
    bool bSexSplit = false;
    qint16 iTargetSex = 0;
    qint32 m_selectedUid = 0;
    bool m_placed = false;
};
