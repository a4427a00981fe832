#pragma once
// What the seeding tests share: a fixture meet with scripted message boxes and the
// print parameters restored afterwards, a stand-in programme list, and readers of the
// seeded heats.
#include <gtest/gtest.h>

#include <QStringList>

#include <map>
#include <utility>

#include "platform/db/MeetConnection.h"
#include "report/PrintParameters.h"
#include "shell/IProgrammeList.h"
#include "meet/WriteMarks.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

// Records the cells the seeding rewrites.
class RecordingProgrammeList : public IProgrammeList {
public:
    int eventCount() const override { return 0; }
    std::vector<ProgrammeListEvent> selectedEvents() const override { return {}; }
    std::optional<ProgrammeListEvent> currentEvent() const override { return std::nullopt; }
    void setEventText(int index, int column, const QString& text) override { cells[{index, column}] = text; }
    std::map<std::pair<int, int>, QString> cells;
};

// Another terminal of the meet: "terminal2", process 4242.
inline WriteMarkHolder otherTerminal() {
    WriteMarkHolder h;
    h.hostKey = writeMarkHostKey(QStringLiteral("terminal2"));
    h.pid = 4242;
    return h;
}
// The other terminal takes (or releases) a write mark.
inline bool otherTerminalMark(bool take, qint16 TB, qint32 uid = 0, qint32 heat = 0) {
    setWriteMarkHolderSource([] { return otherTerminal(); });
    const bool done = DBWrite_Check(TB, take, uid, heat);
    setWriteMarkHolderSource({});
    return done;
}

class SeedingMeet : public ::testing::Test {
protected:
    SeedingMeet() : m_params(gPrintParameters) {}

    // Lanes 1 to c of one heat: swimmer numbers, "-" for 選手番号 0.
    QString heat(int uid, int heat) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 選手番号 FROM 記録マスター WHERE UID = ? AND 組 = ? ORDER BY 水路"), {uid, heat},
            dbOpenSnapshot);
        QStringList lanes;
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs.Fields(0).Value().toInt();
            lanes << (n == 0 ? QStringLiteral("-") : QString::number(n));
        }
        return lanes.join(u' ');
    }
    // One column of one row of 記録マスター.
    QVariant cell(int uid, int heat, int lane, const char* column) {
        return meet.scalar(QStringLiteral("SELECT %1 FROM 記録マスター WHERE UID = ? AND 組 = ? AND 水路 = ?")
                               .arg(QString::fromUtf8(column)),
                           {uid, heat, lane});
    }
    // The rows of lanes 50 and up of an event: "heat/lane:number" each.
    QString alternateRows(int uid) {
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 組, 水路, 選手番号 FROM 記録マスター WHERE UID = ? AND 水路 >= 50 ORDER BY 組, 水路"), {uid},
            dbOpenSnapshot);
        QStringList out;
        for (; !rs.Eof(); rs.MoveNext())
            out << QStringLiteral("%1/%2:%3").arg(rs.Fields(0).Value().toInt()).arg(rs.Fields(1).Value().toInt())
                       .arg(rs.Fields(2).Value().toInt());
        return out.join(u' ');
    }
    int rows(int uid) {
        return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM 記録マスター WHERE UID = ?"), {uid}).toInt();
    }
    int heats(int uid) { return meet.scalar(QStringLiteral("SELECT 組 FROM プログラム WHERE UID = ?"), {uid}).toInt(); }

    // Entrants 1..n of an individual event, swimmer k with a time k seconds above 30.
    void addEntrants(int first, int count, int sex = 1, const QString& stroke = QStringLiteral("自由形"),
                     int classNo = 0) {
        for (int k = first; k < first + count; ++k)
            meet.addEntry({.swimmer = k, .sex = sex, .stroke = stroke, .classNo = classNo,
                           .entryTime = QStringLiteral("%1.00").arg(30 + k % 60, 8, 10, QChar(u' '))});
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;

private:
    ScopedPrintParameters m_params;
};
