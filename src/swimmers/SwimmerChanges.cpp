/*
 * Tells whether an edited swimmer still matches its stored form, by bringing both sides to what
 * the screen can show and then comparing. The single fields go record against record through
 * swimmerDiffers. The entry grid is first turned by shownEntryRows into rows of six texts, which
 * entriesDiffer then compares position by position. Neither a grid nor a record is changed here.
 */
#include "swimmers/SwimmerChanges.h"

#include "common/TimeText.h"
#include "common/VbText.h"
#include "platform/grid/SpreadGrid.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerGridRows.h"

namespace {

bool sameRTrim(const QString& a, const QString& b) { return vbRTrim(a) == vbRTrim(b); }

// The choices a stored value shows as: a sex other than 1/2 and a main slot
// outside 1..4 show no choice.
int shownSex(int sex) { return sex == 1 || sex == 2 ? sex : 0; }
int shownSlot(int slot) { return slot >= 1 && slot <= 4 ? slot : 0; }

QString checkText(const QString& cell) { return cell == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0"); }

}  // namespace

bool swimmerDiffers(const SwimmerRecord& shown, const SwimmerRecord& stored) {
    // A stored sex of 3 shows as no choice, so it becomes 0 and equals the screen's 0; without
    // this such a swimmer would count as changed as soon as it is opened.
    if (shown.sex != shownSex(stored.sex)) return true;
    if (!sameRTrim(shown.name, stored.name) || !sameRTrim(shown.kana, stored.kana)) return true;
    for (size_t n = 0; n < 3; ++n)
        if (shown.aff[n] != stored.aff[n]) return true;
    for (size_t n = 0; n < 3; ++n)
        if (!sameRTrim(shown.affName[n], stored.affName[n])) return true;
    for (size_t n = 0; n < 3; ++n)
        if (!sameRTrim(shown.affKana[n], stored.affKana[n])) return true;
    if (shown.mainSlot != shownSlot(stored.mainSlot)) return true;
    // Blanks at both ends are ignored here, while a name loses only its trailing ones: a leading
    // blank typed into a name is a change.
    if (shown.school.trimmed() != stored.school.trimmed()) return true;
    if (shown.grade != stored.grade) return true;
    if (shown.birth != stored.birth) return true;
    if (shown.region != stored.region) return true;
    if (shown.fedCode != stored.fedCode || shown.searchCode != stored.searchCode) return true;
    if (shown.member != stored.member) return true;
    if (shown.newFedCode != stored.newFedCode) return true;
    return !sameRTrim(shown.club, stored.club);
}

std::vector<QStringList> shownEntryRows(const SpreadGrid& grid) {
    using namespace entrycol;
    std::vector<QStringList> rows;
    for (int r = 1; r <= lastEntryRow(grid); ++r) {
        if (grid.rowHidden(r)) continue;
        QString time = grid.text(Time, r);
        // funTimeCheck may rewrite its argument, so a time it does not find valid is read from the
        // grid afresh.
        if (funTimeCheck(time) != kTimeValid) time = grid.text(Time, r).trimmed();
        rows.push_back({grid.text(Stroke, r), grid.text(Distance, r), grid.text(Class, r), time,
                        checkText(grid.text(Withdrawn, r)), checkText(grid.text(Open, r))});
    }
    return rows;
}

bool entriesDiffer(const std::vector<QStringList>& shown, const std::vector<QStringList>& stored, bool classShown) {
    // Equal sizes are also what makes indexing `stored` by `shown`'s positions valid below.
    if (shown.size() != stored.size()) return true;
    for (size_t i = 0; i < shown.size(); ++i)
        for (int c = 0; c < 6; ++c) {
            if (c == 2 && !classShown) continue;
            // value() gives "" past the end of a short row, so a missing cell equals a blank one.
            if (!sameRTrim(shown[i].value(c), stored[i].value(c))) return true;
        }
    return false;
}

QString rightAlignedNumber(int number, int width) {
    if (number == 0) return QString();
    // The width is a minimum: 7 in width 3 gives two blanks and the digit, while 12345 in width 4
    // keeps all five digits.
    return QString::number(number).rightJustified(width, QLatin1Char(' '));
}
