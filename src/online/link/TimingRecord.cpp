/*
 * Checks the frame first and cuts the fields by fixed position only afterwards, so a refused
 * record keeps its text and defect while the other fields stay at their defaults.
 */
#include "online/link/TimingRecord.h"

TimingRecord parseTimingRecord(const QString& text) {
    TimingRecord r;
    r.text = text;
    if (text.size() != 16 || text.front() != QChar(0x02) || text.back() != QChar(0x03)) {
        r.defect = QStringLiteral("フレームサイズエラー");
        return r;
    }
    for (qsizetype i = 1; i < 15; ++i)
        if (text.at(i).unicode() < 0x20 || text.at(i).unicode() > 0x7E) {
            r.defect = QStringLiteral("受信文字エラー");
            return r;
        }
    r.mark = text.at(2);
    r.box = text.at(3);
    r.place = text.at(4) == u'0' ? QStringLiteral("10") : QStringLiteral(" ") + text.at(4);
    r.timeField = text.mid(6, 8);
    r.kind = text.at(14);
    return r;
}
