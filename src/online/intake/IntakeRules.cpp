/*
 * Pure functions that translate between stored results, operator input and what the intake grid
 * shows. A reason travels as an index into intakeReasonItems: intakeReasonIndex derives it from
 * the stored codes, and intakeReasonMarks turns it back into codes and marks for the save. Times
 * pass through funTimeConv before they are shown, compared or packed into lap text. No function
 * changes shared state, so they can be called in any order.
 */
#include "online/intake/IntakeRules.h"

#include <QRegularExpression>

#include <algorithm>
#include <map>

#include "common/ShiftJisText.h"
#include "common/TimeText.h"

// 100 m gives column 6; distances under 25 m would fall below the first lap column and are raised
// to 3.
int intakeLapColumn(int metres) { return std::max(3, metres / 25 + 2); }

int intakeLapCount(int distance, int poolLength) {
    if (poolLength <= 0) return 1;
    const int count = distance / poolLength;
    // 1500 m in a 50 m pool gives 30. A 25 m event in a 50 m pool divides to 0 and so counts as
    // one lap.
    if (count <= 0 || distance % poolLength != 0) return 1;
    return count;
}

// The position of an item is its reason index, and the functions below switch on the same numbers,
// so an item can't be moved or inserted here alone.
QStringList intakeReasonItems(bool relay) {
    if (!relay)
        return {QStringLiteral("0:"), QStringLiteral("1:棄権"), QStringLiteral("2:失格"), QStringLiteral("3:途中棄権"),
                QStringLiteral("4:OPEN"), QStringLiteral("5:OP(失格)"), QStringLiteral("6:OP(棄権)")};
    return {QStringLiteral("0:"),      QStringLiteral("1:棄権"),     QStringLiteral("2:失格１"),
            QStringLiteral("3:失格２"), QStringLiteral("4:失格３"),   QStringLiteral("5:失格４"),
            QStringLiteral("6:途中棄権"), QStringLiteral("7:OPEN"), QStringLiteral("8:OP(失格)"),
            QStringLiteral("9:OP(棄権)")};
}

int intakeReasonIndex(bool relay, int status, int leg, int display) {
    if (!relay || status == 0) {
        // The display code is tested before the status, because the three OPEN items are all saved
        // with status 4 and only display 8 or 9 tells the last two apart.
        if (display == 8) return relay ? 8 : 5;
        if (display == 9) return relay ? 9 : 6;
        if (relay) return 0;
        return (status >= 0 && status <= 6) ? status : 0;
    }
    if (display == 8) return 8;
    if (display == 9) return 9;
    switch (status) {
    case 1: return 1;
    // A relay has one disqualification item per leg, at indexes 2 to 5: leg 3 gives index 4. A leg
    // outside 1 to 4 has no item.
    case 2: return (leg >= 1 && leg <= 4) ? 1 + leg : -1;
    case 3: return 6;
    case 4: return 7;
    default: return -1;
    }
}

// The inverse of intakeReasonIndex. Relay index 4 gives status 2, leg 3 and display 3, which that
// function reads back as 4. An index without a case gives empty marks and zeros, the same as no
// reason.
IntakeReasonMarks intakeReasonMarks(bool relay, int index) {
    const QString withdrawn = QStringLiteral("棄権"), dq = QStringLiteral("失格"), dnf = QStringLiteral("途中棄権"),
                  open = QStringLiteral("OPEN");
    const QString ds = QStringLiteral("DS   DNS"), dsq = QStringLiteral("DQ   DSQ"), df = QStringLiteral("DF   DNF"),
                  op = QStringLiteral("OP   OP");
    if (!relay) {
        switch (index) {
        case 1: return {withdrawn, ds, 1, 0, 6};
        case 2: return {dq, dsq, 2, 0, 1};
        case 3: return {dnf, df, 3, 0, 5};
        case 4: return {open, op, 4, 0, 7};
        case 5: return {open, op, 4, 0, 8};
        case 6: return {open, op, 4, 0, 9};
        default: return {};
        }
    }
    switch (index) {
    case 1: return {withdrawn, ds, 1, 0, 6};
    // The leg is the index less one, and it serves as the display code too.
    case 2: case 3: case 4: case 5: return {dq, dsq, 2, index - 1, index - 1};
    case 6: return {dnf, df, 3, 0, 5};
    case 7: return {open, op, 4, 0, 7};
    case 8: return {open, op, 4, 0, 8};
    case 9: return {open, op, 4, 0, 9};
    default: return {};
    }
}

// The last three items of both lists are the OPEN ones, which leaves 1 to 6 for a relay and 1 to 3
// otherwise.
bool intakeReasonOut(bool relay, int index) { return index >= 1 && index <= (relay ? 9 : 6) - 3; }

QString intakeLapText(const QStringList& cells) {
    // Nine blanks a lap, each lap's time written over the first eight of its own.
    QString text(60 * 9, u' ');
    QChar* slot = text.data();
    // The slot advances in the loop header, so a skipped empty cell still takes its nine blanks.
    // Cell 21 therefore starts at character 180, where the save cuts off the second lap column.
    for (int k = 0; k < 60 && k < cells.size(); ++k, slot += 9) {
        const QString cell = cells.at(k).trimmed();
        if (cell.isEmpty()) continue;
        const QString time = funTimeConv(2, cell.rightJustified(8, u' '));
        // Capped at eight characters so that a longer conversion can't run into the separating
        // blank or the next lap.
        std::copy_n(time.constData(), std::min<qsizetype>(time.size(), 8), slot);
    }
    return text;
}

std::vector<int> intakePlaces(const std::vector<IntakePlaceRow>& rows) {
    const QString none = QStringLiteral("99:99.99");
    // key -> row; the keys sort by reason digit, time and lane.
    std::map<QString, size_t> keys;
    for (size_t i = 0; i < rows.size(); ++i) {
        const IntakePlaceRow& r = rows[i];
        const QString digit = r.reason < 0 ? QStringLiteral("9") : QString::number(r.reason % 10);
        // A missing time becomes 99:99.99, which sorts behind the real times of the same reason
        // digit and is later given place 0.
        QString time = r.time.trimmed().isEmpty() ? none : funTimeConv(8, r.time.rightJustified(8, u' ')).left(8);
        if (time.trimmed().isEmpty()) time = none;
        const QString lane = r.lane > 0 ? QString::number(r.lane).rightJustified(2, u' ') : QStringLiteral("99");
        // The row number at the end keeps keys unique; without it, emplace would drop a second row
        // with the same reason, time and lane.
        keys.emplace(digit + time + lane + QString::number(i), i);
    }
    std::vector<int> places(rows.size(), 0);
    int place = 0, position = 0;
    QString previous;
    for (const auto& [key, row] : keys) {
        ++position;
        const QString time = key.mid(1, 8);
        // Position counts each row, while place moves only when the time changes: 58.12, 58.12 and
        // 59.00 get 1, 1 and 3. Rows with digit 0 sort first, so the others can't push their
        // places back.
        if (time != previous) {
            place = position;
            previous = time;
        }
        places[row] = (time == none || key.at(0) != u'0') ? 0 : place;
    }
    return places;
}

int intakeRecordLane(QChar boxDigit, const QString& laneBox, int laneCount) {
    if (!boxDigit.isDigit()) return 0;
    // The bound keeps at(k - 1) inside the text when it is shorter than the lane count. With the
    // text 0123, digit 2 belongs to lane 3; if a digit occurs twice, the lower lane wins.
    for (int k = 1; k <= std::min<int>(laneCount, std::min<int>(10, int(laneBox.size()))); ++k)
        if (laneBox.at(k - 1) == boxDigit) return k;
    return 0;
}

IntakeVenue intakeVenueOf(const QString& code) {
    static const QList<std::pair<QString, IntakeVenue>> table = {
        {QStringLiteral("STD"), {1, {7}, false}},
        {QStringLiteral("RAC"), {2, {5, 7}, false}},
        {QStringLiteral("EVT"), {3, {5, 1}, true}},
    };
    for (const auto& [name, venue] : table)
        if (name == code.trimmed()) return venue;
    // An unknown code gets the defaults declared in IntakeVenue.
    return {};
}

QString intakeShownTime(const QString& stored) {
    if (stored.trimmed().isEmpty()) return QString();
    const QString shown = funTimeConv(7, funTimeConv(1, stored)).left(8);
    // Tested again after the conversion, since a text that was not blank can still convert to a
    // blank.
    return shown.trimmed().isEmpty() ? QString() : shown;
}

bool intakeLineTimeValid(const QString& field) {
    if (field.size() != 8) return false;
    QString compared = funTimeConv(4, field);
    if (compared.trimmed().isEmpty()) return false;
    return funTimeCheck(compared) == kTimeValid;
}

QString intakeRecordTime(const QString& field) {
    const QString t = field.left(8);
    const QString trimmed = t.trimmed();
    // Only a minutes field of exactly 0 is dropped; 10:58.12 starts with 1 and stays as it is.
    // Padding back to 8 characters keeps the field width.
    if (trimmed.startsWith(QStringLiteral("0:"))) return trimmed.mid(2).rightJustified(8, u' ');
    return t;
}

QString intakeSwimmerSchool(int setting, const QString& school, const QString& grade, const QString& age) {
    switch (setting) {
    case 1: {
        // Two bytes hold one full-width character, the 高 of 高2.
        const QString first = funLeftB(school, 2).trimmed();
        if (first.isEmpty() || first == QStringLiteral("一")) return QString();
        return first + grade.trimmed();
    }
    case 2:
        return grade.trimmed().isEmpty() ? QString() : grade.trimmed() + QStringLiteral("年");
    case 3:
        return age;
    default:
        return QString();
    }
}

QString intakeTeamSchool(int setting, const QString& school) {
    if (setting != 1 && setting != 2) return QString();
    const QString category = funLeftB(school, 4).trimmed();
    return category == QStringLiteral("一般") ? QString() : category;
}

// Each result is the lap that ends at 800 m: 8 laps of 100 m, 16 of 50 m or 32 of 25 m.
int intake1500SplitLap(int lapCount) {
    switch (lapCount) {
    case 15: return 8;
    case 30: return 16;
    case 60: return 32;
    default: return 0;
    }
}

bool intakeTypedSecondsValid(const QString& typed, int width) {
    static const QRegularExpression none(QStringLiteral("^-*$"));
    static const QRegularExpression seconds(QStringLiteral("^[+-]?([0-9]{1,2}([.][0-9]*)?|[.][0-9]+)$"));
    const QString t = typed.trimmed();
    // This pattern also matches an empty text, and hyphens pass whatever the width. For a number
    // the sign counts towards the width: +12.34 fits 6 characters but not 5.
    if (none.match(t).hasMatch()) return true;
    return t.size() <= width && seconds.match(t).hasMatch();
}
