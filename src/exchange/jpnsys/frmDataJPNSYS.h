#pragma once
// JPNSYS報告書作成: prepares the meet information file of the JPNSYS report. The fields
// are filled from the meet (F1) or from the file saved before (F2), the meet code is
// built from its four parts (F7 button), and the file is saved (F5); the result data
// output (F6) opens once the file holds what the screen shows.
//
// The meet database is never written: class names edited here go into the file only.
// `bSaved` tells that the file holds the screen's entries: it is set by a save and
// cleared by any edit, so F6 never writes a file older than the screen. Closing with
// edits not saved asks whether to save them.
#include <QWidget>

#include <optional>
#include <utility>
#include <vector>

#include "exchange/ExchangeControls.h"
#include "exchange/jpnsys/MeetInfoFile.h"

class DateBox;
class NumberBox;
class SpreadGrid;
class TextBox;

class frmDataJPNSYS : public QWidget {
    Q_OBJECT
public:
    explicit frmDataJPNSYS(QWidget* parent = nullptr);

    // Pool grid columns.
    enum PoolCol { kPoolDay = 1, kPoolTime = 2, kPoolWater = 3, kPoolRoom = 4 };

    TextBox* Text1 = nullptr;     // 大会ｺｰﾄﾞ
    QPushButton* Command7 = nullptr;
    QComboBox* Combo1 = nullptr;  // 加盟団体
    NumberBox* Text2 = nullptr;   // 年度
    QComboBox* Combo2 = nullptr;  // 大会区分
    NumberBox* Text3 = nullptr;   // 連番
    DateBox* Text5 = nullptr;     // 開催年月日
    NumberBox* Text4 = nullptr;   // 開催年度
    NumberBox* Text6 = nullptr;   // 大会日数
    QComboBox* Combo3 = nullptr;  // 使用水路
    QComboBox* Combo4 = nullptr;  // 会場施設
    QComboBox* Combo5 = nullptr;  // 計時ｻｲﾄﾞ
    QComboBox* Combo6 = nullptr;  // 計時ｼｽﾃﾑ
    TextBox* Text7 = nullptr;     // 大会名１
    TextBox* Text8 = nullptr;     // 大会名２
    TextBox* Text9 = nullptr;     // 会場名
    QGroupBox* Frame1 = nullptr;  // クラス名称
    SpreadGrid* vaSpread2 = nullptr;
    QGroupBox* Frame2 = nullptr;  // プールコンディション
    SpreadGrid* vaSpread1 = nullptr;
    QLabel* Label2 = nullptr;     // hint line
    QLabel* Label6 = nullptr;
    QPushButton* Command1 = nullptr;   // ｼｽﾃﾑﾃﾞｰﾀ読込 (F1)
    QPushButton* Command2 = nullptr;   // 前回設定データ読込 (F2)
    QPushButton* Command5 = nullptr;   // 保存 (F5)
    QPushButton* Command6 = nullptr;   // 競技ﾃﾞｰﾀ出力 (F6)
    QPushButton* Command10 = nullptr;  // 終了 (F10)

    void subFieldsClear(bool keepCodeGroup);
    void subComboListSet();
    // Shows the member bodies stored now in the 加盟団体 list, keeping the choice.
    void showStoredMemberBodies();
    void subSystemDataLoad();
    void Command2_Click();
    bool Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Command10_Click();

    // The entries as the file takes them.
    MeetInfo meetInfo() const;
    bool saved() const { return bSaved; }
    bool changed() const { return m_changed; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void buildCodeRows();
    void buildListRows();
    void buildGrids();
    void buildButtons();
    void Form_Load();
    bool functionKey(int key);
    void showMeetInfo(const MeetInfo& info);
    // Leaving 大会ｺｰﾄﾞ: a code of seven bytes fills its four parts; one that is no
    // number is named (false).
    bool Text1_LostFocus();
    // Leaving a name: right-trimmed, and cut to its room with the message (false).
    bool nameLostFocus(TextBox* box);
    // Leaving 年度 or 連番: a part that is not two digits is named at once, not at the save.
    bool twoDigitLostFocus(NumberBox* box);
    // Leaving 開催年度 or 大会日数: the number typed, in half-width digits.
    bool numberLostFocus(NumberBox* box);
    // Leaving 開催年月日: a date the box does not read as one is named (false).
    bool firstDayLostFocus();
    void edited();
    void enterField(QWidget* field);

    // The member bodies of the 加盟団体 list: name and number, in number order.
    using MemberBodies = std::vector<std::pair<QString, int>>;
    // Nothing when they cannot be read.
    static std::optional<MemberBodies> readMemberBodies();
    // The list: the member bodies, then the three fixed items.
    void showMemberBodies(const MemberBodies& bodies);

    MemberBodies m_memberBodies;
    bool bSaved = false;
    bool m_changed = false;
    bool m_activationHooked = false;
};
