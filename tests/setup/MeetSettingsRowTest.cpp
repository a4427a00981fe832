// The meet-settings row: one writer protocol for every screen's group of columns.
#include <stdexcept>

#include "TwoTerminalMeet.h"
#include "common/ShiftJisText.h"
#include "platform/db/MeetConnection.h"
#include "setup/MeetSettingsRow.h"
#include "meet/WriteMarks.h"

namespace {

const QString kMissing = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");

}  // namespace

class MeetSettingsRowTest : public MeetTest {};

TEST_F(MeetSettingsRowTest, EachWriterChangesOnlyItsOwnColumns) {
    MeetSettingsWriter han(QStringLiteral("SaveData"));
    ASSERT_TRUE(han.Save(MeetSettingsGroup::Han, {{QStringLiteral("iHan"), 4}, {QStringLiteral("ihan2"), 2}}));
    MeetSettingsWriter taikai(QStringLiteral("SaveData"));
    ASSERT_TRUE(taikai.Save(MeetSettingsGroup::Taikai,
                            {{QStringLiteral("大会名１"), QStringLiteral("県選手権")}, {QStringLiteral("選手使用所属"), 3}}));
    EXPECT_EQ(4, scalar(QStringLiteral("SELECT iHan FROM 大会設定")).toInt());
    EXPECT_EQ(2, scalar(QStringLiteral("SELECT iHan2 FROM 大会設定")).toInt());
    EXPECT_EQ(QStringLiteral("県選手権"), scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    EXPECT_EQ(3, scalar(QStringLiteral("SELECT 選手使用所属 FROM 大会設定")).toInt());
    EXPECT_EQ(8, scalar(QStringLiteral("SELECT 使用水路決勝 FROM 大会設定")).toInt());  // the course group untouched
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // The marks are free again.
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(MeetSettingsRowTest, AColumnOfAnotherGroupIsAProgrammingError) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    EXPECT_THROW(writer.Save(MeetSettingsGroup::Course, {{QStringLiteral("iHan"), 2}}), std::logic_error);
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT iHan FROM 大会設定")).toInt());
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

TEST_F(MeetSettingsRowTest, TextsAreCutToTheirWidthOnTheWayIn) {
    // 25 double-byte characters and one more ASCII: 51 bytes.
    const QString name = QString(25, QChar(u'泳')) + QStringLiteral("A");
    const QString remarks = QStringLiteral("x") + QString(100, QChar(u'備'));  // 201 bytes
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    ASSERT_TRUE(writer.Save(MeetSettingsGroup::Taikai,
                            {{QStringLiteral("大会名1"), name}, {QStringLiteral("備考"), remarks}}));
    EXPECT_EQ(QString(25, QChar(u'泳')), scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    const QString stored = scalar(QStringLiteral("SELECT 備考 FROM 大会設定")).toString();
    EXPECT_EQ(200, funStrLenB(stored));
    EXPECT_TRUE(stored.endsWith(QLatin1Char(' ')));  // the character cut in half becomes a blank
}

TEST_F(MeetSettingsRowTest, AMissingRowIsReportedByTheWriterAndNeverAdded) {
    exec(QStringLiteral("DELETE FROM 大会設定"));
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Course, {{QStringLiteral("プール"), 3}}));
    EXPECT_EQ(QStringList{QStringLiteral("[SaveData:") + kMissing}, boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(0, count(QStringLiteral("大会設定")));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(MeetSettingsRowTest, AFailingFurtherWriteRollsTheRowBack) {
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    writer.alsoHold(1010);
    bool ran = false;
    writer.alsoWrite([&] {
        ran = true;
        EXPECT_EQ(1, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE 番号 = 1010 AND フラグ <> 0")).toInt());
        gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, 'A')"));
        gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称) VALUES (1, 'B')"));  // 3022
        return true;
    });
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Taikai, {{QStringLiteral("開催地"), QStringLiteral("市民プール")}}));
    EXPECT_TRUE(ran);
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[SaveData:3022]")));
    EXPECT_EQ(QString(), scalar(QStringLiteral("SELECT 開催地 FROM 大会設定")).toString());
    EXPECT_EQ(0, count(QStringLiteral("クラス")));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(MeetSettingsRowTest, ASecondTerminalMeetsTheMarkOfTheFirst) {
    // Terminal one holds the mark, as it does while its save runs.
    ASSERT_TRUE(DBWrite_Check(1021, true));
    two().use();
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Course, {{QStringLiteral("プール"), 4}}));
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で大会設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT プール FROM 大会設定")).toInt());
    one().use();
    ASSERT_TRUE(DBWrite_Check(1021, false));
    two().use();
    EXPECT_TRUE(writer.Save(MeetSettingsGroup::Course, {{QStringLiteral("プール"), 4}}));
    EXPECT_EQ(4, scalar(QStringLiteral("SELECT プール FROM 大会設定")).toInt());
}

TEST(MeetSettingsColumns, GroupsAreTheWritersColumnsAndDoNotOverlap) {
    const QStringList taikai = meetSettingsGroupColumns(MeetSettingsGroup::Taikai);
    EXPECT_TRUE(taikai.contains(QStringLiteral("bNew")));
    EXPECT_TRUE(taikai.contains(QStringLiteral("基準日")));
    const QStringList course = meetSettingsGroupColumns(MeetSettingsGroup::Course);
    EXPECT_EQ((QStringList{QStringLiteral("プール"), QStringLiteral("タッチ板"), QStringLiteral("使用水路予選"),
                           QStringLiteral("使用水路準決勝"), QStringLiteral("使用水路決勝"),
                           QStringLiteral("使用水路タイム決勝")}),
              course);
    EXPECT_EQ(QStringLiteral("iLMode1"), meetSettingsGroupColumns(MeetSettingsGroup::Point).last());
    EXPECT_EQ(QStringLiteral("新記録下段カナ"), meetSettingsGroupColumns(MeetSettingsGroup::Print).last());
    QStringList all;
    for (auto g : {MeetSettingsGroup::Taikai, MeetSettingsGroup::Course, MeetSettingsGroup::Print,
                   MeetSettingsGroup::Han, MeetSettingsGroup::Point})
        all += meetSettingsGroupColumns(g);
    all.removeDuplicates();
    EXPECT_EQ(48, all.size());  // 52 columns less the 4 kept with the default row only, and none twice
}
