#pragma once
// What every lane row of the programme-form sheets draws with: the settings and options
// of the call (LaneContext) and one line of a heat block with its fields placed from the
// block origin and fitted to their rooms (LaneLine).
#include <QDate>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <map>

class ReportTarget;
struct GameSetting;

namespace startlist {
class LegSwimmers;
struct Entrant;
struct Event;
}  // namespace startlist

namespace programme {

// Class names by number, looked up once each; a Null or unknown class has none.
class ClassNames {
public:
    QString of(const QVariant& classNo);

private:
    std::map<qint32, QString> m_names;
};

struct LaneContext {
    const GameSetting& gs;
    QDate reference;                 // the date ages are counted at
    qint32 nameInfo = 1;             // giNameInfo: start sheets 1-4, results sheets 1 (漢字) or 2 (カタカナ)
    qint32 nameFontOption = 1;       // glPrtPara(2)
    bool bodies = false;             // by-event sheets with bodies ("1競技毎（団体付）")
    startlist::LegSwimmers* legSwimmers = nullptr;  // relay legs of the results sheets
    ClassNames* classNames = nullptr;               // the class names of the start sheets
};

// Where the texts of a heat block end, from its x0: where its title band ends, 204 mm
// for a block of the right column and for a full-width block.
inline constexpr double kHalfBlockEnd = 97;
inline constexpr double kFullBlockEnd = 199;

// The kinds of lane row of the by-event sheets: relay rows, narrow rows (heats of heats
// and timed finals, two columns a page) and wide rows (individual heats of every other
// round, stacked at full width).
enum class RowKind { Relay, Narrow, Wide };
RowKind byEventRowKind(const startlist::Event& event);

// One line of a heat block: texts at x0 + dx on the line's y in the current font.
class LaneLine {
public:
    LaneLine(ReportTarget& target, double x0, double y);

    // A text as given; nothing for an empty or blank text.
    void text(double dx, const QString& text);
    // A value cut or padded to `bytes` bytes, fewer when they do not fit before untilDx.
    void fixed(double dx, const QVariant& value, int bytes, double untilDx);
    // A text as stored, cut where it would reach untilDx.
    void whole(double dx, const QString& text, double untilDx);
    // A short code that must stay whole (school type and grade, age): printed smaller
    // when it does not fit before untilDx, down to 6 points; cut beyond that.
    void squeezed(double dx, const QString& text, double untilDx);
    // The underline of the line, 3.5 mm below it, with the thinnest pen.
    void underline(double fromDx, double length);

    ReportTarget& target() { return m_target; }

private:
    ReportTarget& m_target;
    double m_x0;
    double m_y;
    double m_points;
};

// The row frame of a lane of the continuous sheets: the brackets, a relay's three leg
// separators, and the underline under the result columns.
void continuousFrame(LaneLine& line, bool relay);

// The brackets of a lane of the by-event sheets and a relay's three leg separators.
void byEventBrackets(LaneLine& line, RowKind kind, bool bodies);

// The body of a swimmer by the meet setting 団体名: the member body (1), the regional
// body (2), or none.
QString swimmerBody(const LaneContext& context, const startlist::Entrant& row);

// The swimmer's columns of a wide row of the by-event sheets after the name: with bodies
// the body, "・" and the affiliation, else the affiliation; then the school column.
void wideSwimmerColumns(LaneLine& line, const LaneContext& context, const startlist::Entrant& row);

}  // namespace programme
