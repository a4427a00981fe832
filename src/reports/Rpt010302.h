#pragma once
// The day timetable for two pool sides "Rpt010302" (競泳競技): as the one-pool
// timetable, with the events of side A (競技面 1, "Ａ　面") in the left half and those of
// side B (競技面 2, "Ｂ　面") in the right half of every page. A page belongs to one day
// and holds at most 40 events of each side; a side with more events that day runs on
// over further pages of the same day. Events of neither side are printed nowhere.
#include <QString>
#include <QtGlobal>

#include <array>
#include <optional>
#include <vector>

class ReportTarget;

inline const QString kSideTimetableId = QStringLiteral("Rpt010302");

inline constexpr int kSideSlots = 40;

// The pages laid out: each page's 40 slots of each side hold an event UID or nothing.
struct SideLayoutPage {
    std::array<std::optional<qint32>, kSideSlots> a, b;
};

// One side's events of the period in order: UID and day (as the pages group days).
struct SideEvent {
    qint32 uid = 0;
    QString day;
};

// Lays both sides out: a page takes the earlier of the two sides' next days, and each
// side fills its half with its events of that day from the top.
std::vector<SideLayoutPage> layOutSides(const std::vector<SideEvent>& sideA, const std::vector<SideEvent>& sideB);

qint32 funRpt010302(ReportTarget& target, qint32& firstPage, qint32& lastPage);

// The fixed part of a page (title, side captions, box captions, rules and the divider
// between the halves). Returns 13.
qint32 funRpt010302HDR(ReportTarget& target, const QString& fontName, qint32 page);
