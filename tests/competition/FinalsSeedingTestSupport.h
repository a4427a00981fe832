#pragma once
// A fixture meet with a preliminary (UID 1, 競技番号 1) of men's 100m freestyle and the
// rounds seeded from it: 決勝 (2), Ｂ決勝 (3) and 準決勝 (4). Finisher k swam the
// preliminary in heat (k - 1) / 8 + 1 with a goal k seconds above 30.
#include "SeedingTestSupport.h"

#include "competition/FinisherList.h"

class FinalsMeet : public SeedingMeet {
protected:
    FinalsMeet() {
        meet.addEvent({.uid = 1, .eventNumber = 1, .round = QStringLiteral("予選")})
            .addEvent({.uid = 2, .eventNumber = 2, .round = QStringLiteral("決勝")})
            .addEvent({.uid = 3, .eventNumber = 3, .round = QStringLiteral("Ｂ決勝")})
            .addEvent({.uid = 4, .eventNumber = 4, .round = QStringLiteral("準決勝")});
    }

    static QString goal(int seconds) { return QStringLiteral("   %1.00").arg(seconds); }

    // Finishers first..first+count-1 with their goals; `tiedWith` gives a finisher the
    // goal of another.
    void swum(int count, const std::map<int, int>& tiedWith = {}) {
        for (int k = 1; k <= count; ++k) {
            meet.addSwimmer({.number = k, .name = QStringLiteral("選手%1").arg(k)});
            const int time = tiedWith.count(k) ? tiedWith.at(k) : k;
            meet.addLane({.uid = 1, .heat = (k - 1) / 8 + 1, .lane = (k - 1) % 8 + 1, .swimmer = k, .goal = goal(30 + time)});
        }
    }

    std::vector<FinisherRow> finishers(qint32 source = 1) {
        return funEntryListUp({.sourceUid = source}).value_or(std::vector<FinisherRow>{});
    }

    QString alternates(int uid) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 選手番号 FROM 記録マスター WHERE UID = ? AND 水路 >= 50 ORDER BY 水路"), {uid},
            dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).Value().toString();
        return out.join(u' ');
    }
    QVariant programme(int uid, const char* column) {
        return meet.scalar(QStringLiteral("SELECT %1 FROM プログラム WHERE UID = ?").arg(QString::fromUtf8(column)), {uid});
    }
    void closeLanes(const QList<int>& lanes) {
        for (int lane : lanes) meet.exec(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = ?"), {lane});
    }
};
