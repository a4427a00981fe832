/*
 * Checks stroke and distance codes against fixed tables and gives the texts for them, the names
 * coming from the program's code tables. There are two separate paths: a stroke and distance code
 * pair is checked by scmsysEventAllowed and worded by scmsysEntryDistance, while a five-digit code
 * goes through csvEvent, whose metres metresDistance can word. The only state is a constant set
 * built on first use.
 */
#include "exchange/EventCodes.h"

#include <array>
#include <set>

#include "common/CodeTables.h"
#include "exchange/scmsys/ScmsysLayout.h"

namespace {

constexpr QChar kFullWidthSpace = u'　';

// Row `stroke` of the table is characters 8 * stroke to 8 * stroke + 7, one per distance
// code 1-8: "1" where the combination is an event.
constexpr char kCombinations[] = "00000000111101111111000011110000111100000011010000110110001101100";

const std::set<int>& csvEvents() {
    static const std::set<int> events = {
        10025, 10050, 10100, 10200, 10400, 10800, 11500,  // 自由形
        20025, 20050, 20100, 20200,                       // 背泳ぎ
        30025, 30050, 30100, 30200,                       // 平泳ぎ
        40025, 40050, 40100, 40200,                       // バタフライ
        50100, 50200, 50400,                              // 個人メドレー
        60100, 60200, 60400, 60800,                       // リレー
        70100, 70200, 70400, 70800,                       // メドレーリレー
    };
    return events;
}

}  // namespace

QString exchangeStrokeName(int stroke) {
    if (stroke < 1 || stroke > 7) return QString();
    QString name = funCodeName(2, qint16(stroke));
    while (name.endsWith(kFullWidthSpace)) name.chop(1);
    return name;
}

QString exchangeDistanceName(int code) { return funCodeName(4, qint16(code)); }

bool scmsysEventAllowed(int stroke, int distanceCode) {
    if (stroke < 1 || stroke > 7 || distanceCode < 1 || distanceCode > 8) return false;
    // Stroke 5 with distance code 6 reads index 8 * 5 + 6 - 1 = 45; the range check above keeps
    // the index between 8 and 63.
    return kCombinations[8 * stroke + distanceCode - 1] == '1';
}

QString scmsysEntryDistance(int distanceCode) {
    // Entry code 6 becomes 5 in the meet's list. Entry code 5 also stays 5, so a pair must first
    // pass scmsysEventAllowed, which refuses 5 for every stroke.
    return exchangeDistanceName(distanceCode < 6 ? distanceCode : distanceCode - 1);
}

std::optional<CsvEvent> csvEvent(const QString& code) {
    if (code.size() != 5) return std::nullopt;
    for (QChar c : code)
        if (c < u'0' || c > u'9') return std::nullopt;
    const int value = code.toInt();
    if (!csvEvents().contains(value)) return std::nullopt;
    // 10050 splits into stroke 1 and 50 metres.
    return CsvEvent{value / 10000, value % 10000};
}

QString metresDistance(int metres) { return QString::number(metres).rightJustified(4, u' ') + u'm'; }
