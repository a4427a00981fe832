#pragma once
// The event selection of the programme list window (frmKSetGame): what the competition
// commands, seeding, the heat editor, the print dialogs and the reports read from it,
// and the cells they rewrite after their work. The open window is found through
// openProgrammeList().
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <optional>
#include <vector>

// The columns of an event's row: the item text (0, the UID) and sub-items 1 to 11.
enum ProgrammeListColumn : int {
    kListUid = 0,
    kListEventNumber = 1,  // 競技番号
    kListSex = 2,          // "男子", "女子", "混合"
    kListStroke = 3,
    kListDistance = 4,
    kListRound = 5,        // 予決
    kListClass = 6,
    kListHeats = 7,        // 組
    kListSeeded = 8,       // "済" / "未"
    kListResults = 9,
    kListPoints = 10,
    kListPrintNumber = 11,
};

// One row of the list.
struct ProgrammeListEvent {
    int index = 0;       // position in the list, counted from 1
    QStringList texts;   // item text and sub-items 1 to 11

    QString text(int column) const { return column < texts.size() ? texts.at(column) : QString(); }
    // The UID from the item text, as a 32-bit number (0 when it is none).
    qint32 uid() const { return text(kListUid).toInt(); }
    // The round with its trailing blanks removed.
    QString round() const;
    // The event as a screen's caption names it: " " before each of number, sex,
    // stroke, distance and round, and (classUse) the class.
    QString heading(bool classUse) const;
};

class IProgrammeList {
public:
    virtual ~IProgrammeList() = default;
    // Number of events the list holds.
    virtual int eventCount() const = 0;
    // The selected events, in list order.
    virtual std::vector<ProgrammeListEvent> selectedEvents() const = 0;
    // The current event (the selected one with the focus).
    virtual std::optional<ProgrammeListEvent> currentEvent() const = 0;
    // Rewrites one cell of the event at `index` (counted from 1).
    virtual void setEventText(int index, int column, const QString& text) = 0;
    // The index (counted from 1) of the event with that UID; 0 when the list has none.
    virtual int indexOfEvent(qint32 uid) const {
        (void)uid;
        return 0;
    }
    // A screen of this terminal has saved something of the event with that UID (its
    // heats, results or points): the list shows the event's row as it is stored now.
    virtual void eventStored(qint32 uid) { (void)uid; }

    // The round word (予決) of every selected event, as the list shows it.
    QStringList selectedRoundWords() const;
    // The round word of the current event; empty without one.
    QString currentRoundWord() const;
};

// The programme list window open in the main window; nullptr when it is not open.
IProgrammeList* openProgrammeList();
