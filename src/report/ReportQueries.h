#pragma once
// The query texts that several report procedures share: the rows of the record
// master with swimmer, team and body names (funRptQuerySQL), and the selection of the
// events chosen in the programme list window (funRptSelectSQL). The texts are
// parameter queries: the caller makes a QueryDef of the text and sets its parameters.
#include <QString>
#include <QVariant>
#include <QVariantList>

#include <vector>

class IProgrammeList;

// The text of the named query ("RPT03020001", "RPT03020002", "RPT030501",
// "RPT030502", "RPT030504"; any case); laneCount is used by "RPT030502" only. The
// results-by-event texts take the sex filter and the class list as they stand now.
// A name outside these gives "".
QString funRptQuerySQL(const QString& queryName, qint16 laneCount = 0);

// The text of "RPT030501" for one event of that sex (1 men, 2 women, 3 mixed): the
// sex chosen in the print dialog (giSexFilter) restricts a mixed event only.
QString eventResultsSQL(qint32 eventSex);

// What the reading of all events takes besides the columns every results-by-event
// report reads.
struct EventResultColumns {
    bool laps = true;        // ラップ１..３, 引継ぎ１..３ and the team's reading (カナ2)
    bool schoolKind = true;  // mt1300.sGakuR, joined on the swimmer's school
};

// The rows of "RPT030501"/"RPT030504", every lane and either sex, of all the events of
// the UIDs in one text without parameters, in UID, heat and lane order (resultOrderBefore
// then gives each event's rows the query's result order); the class list as it stands
// now. It has the columns the results-by-event reports read, not all of the query's.
QString eventResultsOfUidsSQL(const std::vector<qint32>& uids, const EventResultColumns& columns = {});

// What orders the rows of one event in "RPT030501"/"RPT030504" before their heat and
// lane: 事由表示, 事由入力ステータス, 失格泳者 and ゴール as read, each ready to be
// compared as SQLite orders it (Null first, numbers by value, texts by their characters).
class ResultOrderKey {
public:
    ResultOrderKey(const QVariant& display, const QVariant& status, const QVariant& disqualifiedSwimmer,
                   const QVariant& goal);

    // True when a row of the key stands before a row of the other key in the query's
    // order. Rows of equal keys keep their heat and lane order.
    friend bool resultOrderBefore(const ResultOrderKey& a, const ResultOrderKey& b);

private:
    struct Value {
        int rank = 0;  // Null, number, text, other
        bool real = false;
        qint64 whole = 0;
        double number = 0;
        QString text;
    };
    static Value valueOf(const QVariant& v);
    static int compare(const Value& a, const Value& b);
    Value m_values[4];
};

// Writes into sql the SELECT of the events selected in the programme list (the open
// window's when list is null), in list order, and returns their number. With no event
// selected the statement finds no row.
qint16 funRptSelectSQL(QString& sql, const IProgrammeList* list = nullptr);

// The class numbers of gsClassList as whole numbers; entries that are no whole
// number are left out.
QVariantList classListNumbers(const QString& classList);
