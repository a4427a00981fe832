#pragma once
// A meet of two days (2024/07/01-02) for the programme time settings and the
// start-time timetable, with helpers that add events and entry times.
#include "TwoTerminalMeet.h"

class ProgTimeMeetTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET 始期間 = '2024/07/01', 終期間 = '2024/07/02'"));
    }

    struct Event {
        int number = 1;
        QString date = QStringLiteral("2024/07/01");
        int half = 0;
        int side = 0;
        QString stroke = QStringLiteral("自由形");
        QString distance = QStringLiteral("  50m");
        int heats = 1;
        QString time = QStringLiteral("08:00");
        int classNo = 0;
    };
    // The event's UID is its number.
    void addEvent(const Event& e) {
        exec(QStringLiteral("INSERT INTO プログラム (UID, 競技番号, 印刷用番号, 組, 種目, 距離, 性別, クラス番号, 予決, "
                            "日付, 時間, 競技面, 午前午後) VALUES (?, ?, 0, ?, ?, ?, 1, ?, 'タイム決勝', ?, ?, ?, ?)"),
             {e.number, e.number, e.heats, e.stroke, e.distance, e.classNo, e.date, e.time, e.side, e.half});
    }
    void addEntry(int uid, int heat, int lane, const QVariant& entryTime) {
        exec(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号, クラス番号, エントリータイム) "
                            "VALUES (?, ?, ?, ?, ?, 0, ?)"),
             {uid, heat, lane, uid, lane, entryTime});
    }
    QString storedTime(int number) {
        return scalar(QStringLiteral("SELECT 時間 FROM プログラム WHERE 競技番号 = ?"), {number}).toString();
    }
};
