/*
 * Checks pool condition rows as plain texts: checkPoolConditionRow looks at one row alone,
 * findSameDayAndTime compares one row with those below it. Both count columns and rows from 1 in
 * what they return, so 0 is free to mean that nothing was found.
 */
#include "setup/PoolConditionRules.h"

#include "meet/MeetPeriod.h"
#include "meet/StoredDate.h"

namespace {

bool blank(const QString& text) { return text.trimmed().isEmpty(); }

bool numeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

}  // namespace

RowProblem checkPoolConditionRow(QStringList& cells, const QStringList& headers, const QString& firstDay,
                                 const QString& lastDay) {
    for (int col = kPoolDate; col <= kPoolHumidity; ++col) {
        QString& cell = cells[col - 1];
        const QString& header = headers[col - 1];
        // Relies on the order of the enum: the columns up to the weather are required, those after
        // it are numbers that may be blank.
        if (col <= kPoolWeather) {
            if (blank(cell)) return {col, header + QStringLiteral("が入力されていません。入力してください。")};
            if (col == kPoolDate)
                if (const QString outside = dayOutsideMeetPeriod(header, cell, firstDay, lastDay); !outside.isEmpty())
                    return {col, outside};
        } else if (blank(cell)) {
            cell = QStringLiteral("0");
        } else if (!numeric(cell)) {
            return {col, header + QStringLiteral("は数値を入力してください。")};
        }
    }
    return {};
}

int findSameDayAndTime(const std::vector<std::pair<QString, QString>>& rows, const std::vector<bool>& skip,
                       int index) {
    const auto& [day, time] = rows[size_t(index)];
    // A row without a day or a time matches no other.
    if (blank(day) || blank(time)) return 0;
    for (size_t r = size_t(index) + 1; r < rows.size(); ++r) {
        if (skip[r]) continue;
        // Index 0 is grid row 1, so a match at r = 2 is reported as row 3.
        if (sameStoredDate(rows[r].first, day) && rows[r].second == time) return int(r) + 1;
    }
    return 0;
}

QString sameDayAndTimeText(int row) {
    return QString::number(row) + QStringLiteral("行目で日付・時刻が重複しています。正しく設定してください。");
}
