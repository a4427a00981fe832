/*
 * Checks the lookups that reports make in the meet database: record lines, class names, relay
 * completeness and the print switches of the meet settings. Each test fills the tables of a
 * fixture meet, calls a lookup and compares the exact text or value, padding included. Most cases
 * turn on the difference between a missing row, a Null column and a zero, since the lookups answer
 * these differently.
 */
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "report/ReportLookups.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

class ReportLookups : public ::testing::Test {
protected:
    MeetFixture meet;

    // Style, distance, date, club and venue are fixed, so rows from this helper differ only in
    // group, number, sex, time and holder, and lookups have to ask for this style and distance.
    void addRecord(int group, int number, int sex, const QString& time, const QVariant& holder = QStringLiteral("山田")) {
        meet.insert(QStringLiteral("新記録"), {{QStringLiteral("記録区分番号"), group},
                                              {QStringLiteral("記録名称番号"), number},
                                              {QStringLiteral("性別"), sex},
                                              {QStringLiteral("種目"), QStringLiteral("自由形")},
                                              {QStringLiteral("距離"), QStringLiteral("  50m")},
                                              {QStringLiteral("記録"), time},
                                              {QStringLiteral("日付"), QStringLiteral("2026/07/01")},
                                              {QStringLiteral("記録保持者"), holder},
                                              {QStringLiteral("所属"), QStringLiteral("ミオラSC")},
                                              {QStringLiteral("会場"), QStringLiteral("辰巳")}});
    }
    void setRecordName(int group, int number, const QString& name) {
        // Clears any name already stored under this pair first, so that the lookup finds just the
        // one inserted here.
        meet.exec(QStringLiteral("DELETE FROM 新記録名称 WHERE 記録区分番号 = ? AND 記録名称番号 = ?"), {group, number});
        meet.insert(QStringLiteral("新記録名称"), {{QStringLiteral("記録区分番号"), group},
                                                  {QStringLiteral("記録名称番号"), number},
                                                  {QStringLiteral("記録名称"), name}});
    }
};

TEST_F(ReportLookups, PriorityRecordLineReadsGroupZero) {
    setRecordName(0, 2, QStringLiteral("日本"));
    addRecord(0, 2, 1, QStringLiteral("   22.#5"));
    QString name, time, info;
    // A negative kind reads group 0 with its sign dropped as the record number, so -2 finds the
    // pair (0, 2). The padded distance still matches the stored "  50m".
    subGetNewRecordInfo(-2, 0, 1, QStringLiteral("自由形"), QStringLiteral("  50m   "), name, time, &info);
    // The name fills 6 bytes, counting a full-width character as 2, and then 記録 follows: 日本 takes
    // 4 bytes and gets two spaces.
    EXPECT_EQ(name, QStringLiteral("日本  記録"));
    // A # in the stored time is printed as 0, so 22.#5 becomes 22.05.
    EXPECT_EQ(time, QStringLiteral("   22.05"));
    // Holder, club, venue and date, each followed by a tab, the last one included.
    EXPECT_EQ(info, QStringLiteral("山田\tミオラSC\t辰巳\t2026/07/01\t"));
}

TEST_F(ReportLookups, StandardRecordLineReadsTheClassGroupAndHasNoSuffix) {
    setRecordName(300, 3, QStringLiteral("標準１"));
    addRecord(304, 3, 2, QStringLiteral("   30.00"));
    addRecord(300, 3, 2, QStringLiteral("   99.99"));  // the group without the class is not the record
    QString name, time;
    // Kind 300 with class 4 reads the record from group 300 + 4 = 304, number 3, while the name
    // comes from group 300 itself. The 99.99 row would be picked if the class were not added.
    subGetNewRecordInfo(300, 4, 2, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time);
    // Four spaces take the place of 記録, which keeps the line as wide as the other record names.
    EXPECT_EQ(name, QStringLiteral("標準１    "));
    EXPECT_EQ(time, QStringLiteral("   30.00"));
}

TEST_F(ReportLookups, RecordLineEdges) {
    setRecordName(0, 1, QStringLiteral("ABCDEFGH"));  // 8 bytes: cut to 6
    setRecordName(5, 1, QStringLiteral("県"));
    addRecord(5, 1, 1, QString());                    // a record row without a time
    // Filled beforehand so that the empty results below prove the lookup clears its outputs.
    QString name = QStringLiteral("x"), time = QStringLiteral("x"), info = QStringLiteral("x");

    subGetNewRecordInfo(0, 0, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time, &info);
    EXPECT_TRUE(name.isEmpty() && time.isEmpty() && info.isEmpty());

    subGetNewRecordInfo(-1, 0, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time, &info);
    EXPECT_EQ(name, QStringLiteral("ABCDEF記録"));
    EXPECT_TRUE(time.isEmpty());  // no record stored
    EXPECT_TRUE(info.isEmpty());

    // A positive kind is the record number and the class is the group: 1 with class 5 reads the
    // pair (5, 1). 県 takes 2 bytes and is padded with four spaces to 6.
    subGetNewRecordInfo(1, 5, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time, &info);
    EXPECT_EQ(name, QStringLiteral("県    記録"));
    EXPECT_TRUE(time.isEmpty());
    // The record row exists, so its details are returned even though its time is empty.
    EXPECT_FALSE(info.isEmpty());

    subGetNewRecordInfo(-99, 0, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time, &info);
    EXPECT_TRUE(name.isEmpty());  // no such record name
    subGetNewRecordInfo(600, 0, 1, QStringLiteral("自由形"), QStringLiteral("  50m"), name, time, &info);
    EXPECT_TRUE(name.isEmpty());  // beyond the record groups
}

TEST_F(ReportLookups, ClassNames) {
    meet.addClass({.number = 3, .name = QStringLiteral(" 小学生 ")});
    // funRptClassName trims the stored name and funRptClassNameInt returns it as stored; both give
    // an empty text for an unknown class.
    EXPECT_EQ(funRptClassName(3), QStringLiteral("小学生"));
    EXPECT_EQ(funRptClassNameInt(3), QStringLiteral(" 小学生 "));
    EXPECT_EQ(funRptClassName(9), QString());
    EXPECT_EQ(funRptClassNameInt(9), QString());
}

TEST_F(ReportLookups, RelayCompleteNeedsFourLegsAndZeroCounts) {
    meet.addEvent({}).addLane({.heat = 1, .lane = 4, .swimmer = 7});
    // The second leg is 0, not Null. Zero counts as filled, so the relay is still complete.
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 第１泳者 = 11, 第２泳者 = 0, 第３泳者 = 13, 第４泳者 = 14"));
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("記録マスター"), dbOpenSnapshot);
    EXPECT_TRUE(funRelayComplete(rs));
    meet.exec(QStringLiteral("UPDATE 記録マスター SET 第３泳者 = NULL"));
    // Opened again because the first snapshot was taken before the update.
    rs = gdbMain.OpenRecordset(QStringLiteral("記録マスター"), dbOpenSnapshot);
    EXPECT_FALSE(funRelayComplete(rs));
}

TEST_F(ReportLookups, PrintSwitchesOfTheMeetSettings) {
    // Index 7 reads ラップ and index 1 reads 選手使用所属; the different values 3 and 2 show that the
    // indexes are not mixed up.
    meet.setting(QStringLiteral("ラップ"), 3).setting(QStringLiteral("選手使用所属"), 2);
    EXPECT_EQ(funRefTaikai(7), 3);
    EXPECT_EQ(funRefTaikai(1), 2);
    EXPECT_EQ(funRefTaikai(9), 0);
    EXPECT_EQ(funRefTaikai(0), 0);
    ScriptedMsgBox boxes;
    // Asked again now that the message boxes are recorded, to show that the 0 comes without a
    // message.
    EXPECT_EQ(funRefTaikai(9), 0);
    EXPECT_TRUE(boxes.shown().empty()) << "an index outside 1-8 is no error";

    meet.exec(QStringLiteral("UPDATE 大会設定 SET ラップ = NULL"));
    // An unreadable switch gives nullopt and a message, which lets callers tell it from a switch
    // that is set to 0.
    EXPECT_EQ(funRefTaikai(7), std::nullopt);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("[funRefTaikai:94]Null の使い方が不正です。"));
    EXPECT_EQ(boxes.last().icon(), vbCritical);
    EXPECT_EQ(funRefTaikai(1), 2) << "the other switches still read";

    // The earlier message would otherwise be counted with the one expected below.
    boxes.clear();
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    // With no settings row at all the failure is the missing record, 3021, instead of the Null
    // error 94.
    EXPECT_EQ(funRefTaikai(7), std::nullopt);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("[funRefTaikai:3021]"))) << boxes.last().prompt.toStdString();
}

}  // namespace
