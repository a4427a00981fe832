#pragma once
// ﾌﾟﾛｸﾞﾗﾑﾀｲﾑ設定一覧: the start-time timetable of one meet day. Opened from the
// programme time settings screen, whose inputs it reads at every calculation; it
// shows each event's duration and start, lets the operator overwrite them, and
// writes the starts into プログラム.時間.
#include <QWidget>
#include <vector>

#include "setup/StartTimetable.h"
#include "setup/StartTimetableStore.h"
#include "platform/grid/CellAnswer.h"

class IProgTimeSettings;
class QComboBox;
class QLabel;
class QPushButton;
class SpreadGrid;

class frmSetProgTimeTable : public QWidget {
    Q_OBJECT
public:
    // Grid columns.
    enum Col {
        kNo = 1, kSex, kStroke, kDistance, kRound, kClass, kHeats,
        kDuration, kStart, kStored, kDurationValue, kStartValue,
    };

    explicit frmSetProgTimeTable(IProgTimeSettings* settings, QWidget* parent = nullptr);

    Q_INVOKABLE bool GetUPD() const { return m_upd; }
    // The settings screen is going away: nothing is read from it any more.
    void detachSettings() { m_settings = nullptr; }

    QComboBox* CbxDate = nullptr;
    QComboBox* CbxAmPm = nullptr;
    QComboBox* CbxSide = nullptr;
    QPushButton* CmdLoad = nullptr;
    SpreadGrid* sprTable = nullptr;
    QLabel* LblHeader = nullptr;
    QLabel* LblCalcMode = nullptr;
    QPushButton* CmdSave = nullptr;
    QPushButton* CmdCancel = nullptr;

    void CmdLoad_Click();
    void CmdSave_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void subFilterListSet();
    void subTableGridSet(int rows);
    bool funProgListUp();
    void calculate();
    void showRows();
    void sprTable_Change(int col, int row, CellAnswer* answer);
    void sprTable_KeyDown(int& key);
    bool functionKey(int key);
    TimetableSelection selection() const;

    IProgTimeSettings* m_settings;
    int m_calcMode = 0;
    QString m_firstDay;  // day 1 of the meet, "yyyy/mm/dd"
    TimetableRead m_listed = TimetableRead::Empty;  // what the lists found of the meet's events
    bool m_classes = false;
    bool m_upd = false;
    TimetableSelection m_selection;
    std::vector<TimetableEvent> m_events;
    StartTimetable m_table;
};
