// The meet-settings row: one writer protocol for every screen's group of columns.
#include <stdexcept>

#include "TwoTerminalMeet.h"
#include "common/ShiftJisText.h"
#include "meet/GameSetting.h"
#include "platform/db/MeetConnection.h"
#include "setup/MeetSettingsRow.h"
#include "meet/WriteMarks.h"
#include "support/OtherWritesQuestion.h"

namespace {

const QString kMissing = QStringLiteral("大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");

}  // namespace

class MeetSettingsRowTest : public MeetTest {
protected:
    // The row as a screen loads it.
    static GameSetting loaded() {
        GameSetting gs;
        EXPECT_TRUE(funGetGameSetting(gs));
        return gs;
    }
};

TEST_F(MeetSettingsRowTest, EachWriterChangesOnlyItsOwnColumns) {
    MeetSettingsWriter han(QStringLiteral("SaveData"));
    ASSERT_TRUE(han.Save(MeetSettingsGroup::Han, loaded(), {{QStringLiteral("iHan"), 4}, {QStringLiteral("ihan2"), 2}}));
    MeetSettingsWriter taikai(QStringLiteral("SaveData"));
    ASSERT_TRUE(taikai.Save(MeetSettingsGroup::Taikai, loaded(),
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
    EXPECT_THROW(writer.Save(MeetSettingsGroup::Course, loaded(), {{QStringLiteral("iHan"), 2}}), std::logic_error);
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT iHan FROM 大会設定")).toInt());
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

TEST_F(MeetSettingsRowTest, TextsAreCutToTheirWidthOnTheWayIn) {
    // 25 double-byte characters and one more ASCII: 51 bytes.
    const QString name = QString(25, QChar(u'泳')) + QStringLiteral("A");
    const QString remarks = QStringLiteral("x") + QString(100, QChar(u'備'));  // 201 bytes
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    ASSERT_TRUE(writer.Save(MeetSettingsGroup::Taikai, loaded(),
                            {{QStringLiteral("大会名1"), name}, {QStringLiteral("備考"), remarks}}));
    EXPECT_EQ(QString(25, QChar(u'泳')), scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    const QString stored = scalar(QStringLiteral("SELECT 備考 FROM 大会設定")).toString();
    EXPECT_EQ(200, funStrLenB(stored));
    EXPECT_TRUE(stored.endsWith(QLatin1Char(' ')));  // the character cut in half becomes a blank
}

// A text the row held longer than its column's width (an older meet's) was held by the
// column: an edit of it is written up to that length, and cut only past it.
TEST_F(MeetSettingsRowTest, AnEditOfATextStoredLongerThanItsWidthIsCutOnlyPastItsLength) {
    const QString held = QString(30, QChar(u'春'));  // 60 bytes, the column's width is 50
    exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {held});
    QString edited = held;
    edited[27] = QChar(u'夏');
    const struct {
        QString written;
        QString stored;
    } cases[] = {
        {edited, edited},
        {edited.left(28), edited.left(28)},                          // shorter, yet past 50 bytes
        {edited + QStringLiteral("秋冬"), edited},                   // past the length held
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = ?"), {held});
        MeetSettingsWriter writer(QStringLiteral("SaveData"));
        ASSERT_TRUE(writer.Save(MeetSettingsGroup::Taikai, loaded(), {{QStringLiteral("大会名1"), c.written}}));
        EXPECT_EQ(c.stored, scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    }
}

TEST_F(MeetSettingsRowTest, AMissingRowIsReportedByTheWriterAndNeverAdded) {
    const GameSetting gs = loaded();
    exec(QStringLiteral("DELETE FROM 大会設定"));
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Course, gs, {{QStringLiteral("プール"), 3}}));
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
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Taikai, loaded(), {{QStringLiteral("開催地"), QStringLiteral("市民プール")}}));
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
    const GameSetting gs = loaded();
    MeetSettingsWriter writer(QStringLiteral("SaveData"));
    EXPECT_FALSE(writer.Save(MeetSettingsGroup::Course, gs, {{QStringLiteral("プール"), 4}}));
    EXPECT_EQ(QStringList{QStringLiteral("他の処理で大会設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
              boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().icon());
    EXPECT_EQ(1, scalar(QStringLiteral("SELECT プール FROM 大会設定")).toInt());
    one().use();
    ASSERT_TRUE(DBWrite_Check(1021, false));
    two().use();
    EXPECT_TRUE(writer.Save(MeetSettingsGroup::Course, gs, {{QStringLiteral("プール"), 4}}));
    EXPECT_EQ(4, scalar(QStringLiteral("SELECT プール FROM 大会設定")).toInt());
}

// Every writer of the row, with another terminal storing meanwhile: a column the other
// changed and this writer did not stays; a column both changed is asked about, named
// as the writer's screen names it: No writes nothing, Yes writes this writer's columns
// only.
namespace {

struct TwoWriters {
    MeetSettingsGroup group;
    const char* otherColumn;  // changed by the other terminal only
    int otherValue;
    const char* ownColumn;    // changed by this writer (and to 5, in the second round, by the other)
    QVariant ownValue;
    const char* named;        // the question's name of the own column
};

const TwoWriters kTwoWriters[] = {
    {MeetSettingsGroup::Taikai, "選手使用所属", 3, "大会名1", QStringLiteral("春季大会"), "大会条件（大会名１）"},
    {MeetSettingsGroup::Course, "プール", 3, "使用水路予選", 6, "ｺｰｽ条件（予選使用水路）"},
    {MeetSettingsGroup::Print, "学校", 2, "大会名印刷", 2, "帳票条件（大会名）"},
    {MeetSettingsGroup::Han, "組内最少人数", 2, "iHan", 4, "予選班組（班組方法）"},
    {MeetSettingsGroup::Point, "FLDC", 2, "FLDB", 3, "ﾎﾟｲﾝﾄ条件（計算対象ｺｰﾄﾞ）"},
};

}  // namespace

TEST_F(MeetSettingsRowTest, EachWriterKeepsAnotherTerminalsColumnsAndAsksAboutOnesBothChanged) {
    for (const TwoWriters& c : kTwoWriters) {
        SCOPED_TRACE(c.named);
        const QString other = QString::fromUtf8(c.otherColumn);
        const QString own = QString::fromUtf8(c.ownColumn);
        const auto stored = [this](const QString& column) {
            return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 大会設定"));
        };
        const auto save = [&](const GameSetting& gs) {
            MeetSettingsWriter writer(QStringLiteral("SaveData"));
            return writer.Save(c.group, gs, {{own, c.ownValue}});
        };
        const QVariant before = stored(own);

        // The other terminal changes another column: it stays.
        GameSetting gs = loaded();
        two().db().Execute(QStringLiteral("UPDATE 大会設定 SET ") + other + QStringLiteral(" = ?"), {c.otherValue});
        boxes.clear();
        ASSERT_TRUE(save(gs));
        EXPECT_TRUE(boxes.prompts().isEmpty());
        EXPECT_EQ(c.ownValue.toString(), stored(own).toString());
        EXPECT_EQ(c.otherValue, stored(other).toInt());

        // Both change the same column: asked, naming it.
        exec(QStringLiteral("UPDATE 大会設定 SET ") + own + QStringLiteral(" = ?, ") + other + QStringLiteral(" = 1"),
             {before});
        gs = loaded();
        two().db().Execute(QStringLiteral("UPDATE 大会設定 SET ") + own + QStringLiteral(" = 5, ") + other +
                               QStringLiteral(" = ?"),
                           {c.otherValue});
        boxes.clear();
        boxes.answer(vbNo);
        EXPECT_FALSE(save(gs));
        EXPECT_EQ(QStringList{otherWritesQuestion({QString::fromUtf8(c.named)})}, boxes.prompts());
        EXPECT_EQ(vbYesNo + vbExclamation + vbDefaultButton2, boxes.last().style);
        EXPECT_EQ(QStringLiteral("5"), stored(own).toString());
        boxes.answer(vbYes);
        EXPECT_TRUE(save(gs));
        EXPECT_EQ(c.ownValue.toString(), stored(own).toString());
        EXPECT_EQ(c.otherValue, stored(other).toInt());
        EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
    }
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
