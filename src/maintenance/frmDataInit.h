#pragma once
// データ初期化: empties the open meet's data wholly or table by table and puts the
// default rows back (DataInitialisation), then opens the meet conditions.
#include <QWidget>

#include <array>

#include "maintenance/DataInitialisation.h"

class QButtonGroup;
class QLabel;
class QPushButton;
class QRadioButton;

class frmDataInit : public QWidget {
    Q_OBJECT
public:
    explicit frmDataInit(QWidget* parent = nullptr);

    void Optmain_Click(int index);
    void OptSub1_Click(int index);
    void CmdStart_Click();
    void CmdCancel_Click();

    // The default-row procedures of the run (DefaultRows.h).
    static bool Pre_Taikai(bool classAri, const QString& meetName);
    static bool Pre_Lanebox();
    static bool Pre_SinMei(bool classAri);

    // What the options choose now.
    DataInitChoice choice() const;

    // Index 0 unused, as the control arrays count from 1.
    std::array<QRadioButton*, 3> Optmain{};
    std::array<QRadioButton*, 3> OptClass{};
    std::array<QRadioButton*, 3> OptSub1{};
    std::array<QRadioButton*, 3> OptSub2{};
    std::array<QRadioButton*, 5> OptSub3{};
    std::array<QRadioButton*, 3> OptSub4{};
    std::array<QRadioButton*, 5> OptSub5{};
    std::array<QRadioButton*, 4> OptSub6{};
    std::array<QRadioButton*, 3> OptSub7{};
    std::array<QLabel*, 9> LblSub{};
    QLabel* Label1 = nullptr;
    QPushButton* CmdStart = nullptr;
    QPushButton* CmdCancel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildControls();
    // The options of the seven rows that the chosen-data mode enables.
    QList<QRadioButton*> rowOptions() const;
    void setRowOptionsEnabled(bool enabled);

    bool m_placed = false;
};
