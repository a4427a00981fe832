#pragma once
// The per-event point calculation against the meet database: reads the event's
// results with what their master rows say of their unit, ranks them
// (PointCalculation) and replaces the event's SWRSTN rows of the calculation key in one
// transaction, marking the event calculated (プログラム.計算).
#include <QSet>
#include <QString>
#include <QtGlobal>

#include <map>
#include <optional>
#include <vector>

#include "points/PointCalculation.h"
#include "meet/GameSetting.h"
#include "meet/ProgSetting.h"

enum class EventCalcResult {
    NoTable,   // the event earns no points (プログラム.Point 0): nothing done
    Stopped,   // refused (reported); the event is not calculated, the run goes on
    Failed,    // a database error (shown); the event keeps what it had and the run stops
    Done,
};

struct EventCalcReport {
    EventCalcResult result = EventCalcResult::Stopped;
    // The text of the event's points column in the programme list: "済", "未" or "";
    // nothing when it stays as it was.
    std::optional<QString> listText;
};

class EventPointCalc {
public:
    // `maxClass`: the largest class number, used under class mixing. `title` heads the
    // messages (the calculating screen's caption).
    EventPointCalc(const GameSetting& gs, qint16 maxClass, QString title);

    // Calculates the event; a mixed event both sexes (each its own rows). The caller
    // holds the write mark of the point data (so the point tables, read once for the
    // events of one calculation, stay as read).
    EventCalcReport calculate(const ProgSetting& event, bool mixed);

    // The event's results as the calculation reads them. Database errors are thrown.
    std::vector<PointResultRow> readResults(const ProgSetting& event) const;
    UnitCode unitOf(const PointResultRow& row, bool relay) const;

private:
    void setCalculated(qint32 uid, bool flag);

    GameSetting m_gs;
    qint16 m_maxClass;
    QString m_title;
    std::optional<QSet<qint32>> m_affiliations;
    std::map<int, PointTable> m_tables;  // the point tables read, by number
};

bool isRelayEvent(const ProgSetting& event);
bool classMixing(const GameSetting& gs);
