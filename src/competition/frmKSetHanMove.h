#pragma once
// 班組ﾃﾞｰﾀ移動: moves the swimmers seeded in the heats of an event into heat 1 of a
// final of the same stroke, distance, sex and class; swimmers ticked 欠場 are marked
// withdrawn in their own heat.
#include <QWidget>

#include <vector>

#include "competition/HeatDataMove.h"
#include "meet/GameSetting.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

class frmKSetHanMove : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetHanMove(QWidget* parent = nullptr);

    QLineEdit* txtNo = nullptr;
    QLabel* lblShumokName = nullptr;
    SpreadGrid* SS_Heat = nullptr;
    SpreadGrid* SS_Final = nullptr;
    QComboBox* cboFinal = nullptr;
    QPushButton* cmdMove = nullptr;
    QPushButton* cmdEnd = nullptr;

    void cmdMove_Click();

private:
    // The source event or the final as the window holds it.
    struct Event {
        qint32 uid = 0;
        qint32 eventNumber = 0;
        QString sex = QStringLiteral("0");
        QString distance;
        QString stroke;
        qint16 classNo = 0;
        qint16 table = 0;
        int lanes = 0;
        QString description;
    };

    void buildControls();
    void Form_Load();
    void txtNo_Enter();
    void subHeatListUp(qint32 eventNumber);
    void subFinalComboSet();
    void subFinalListUp(qint32 finalUid);
    bool subGetFinalProg(qint32 finalUid);
    std::vector<MoveRow> heatRows() const;
    void showFinalRow(int lane, const MoveRow& row);
    // The lanes of a final by the meet settings read last.
    int finalLanes() const;

    GameSetting m_gs;
    Event m_heat;
    Event m_final;
};
