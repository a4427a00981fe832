// The affiliation re-assignment on a meet whose affiliation names clash under
// the Japanese collation (case, width, trailing and leading blanks), with the
// write marks of two terminals and a failing write.
#include <set>

#include "TwoTerminalMeet.h"
#include "platform/db/MeetConnection.h"
#include "setup/ShozokuAssign.h"
#include "meet/WriteMarks.h"

namespace {

struct SwimmerRow {
    int no;
    QVariant main;
    QVariant name1, name2, name3;
    QVariant number1 = 0, number2 = 0, number3 = 0;
};

}  // namespace

class ShozokuAssignTest : public MeetTest {
protected:
    void SetUp() override {
        MeetTest::SetUp();
        exec(QStringLiteral("UPDATE 大会設定 SET 選手使用所属 = 2"));
        // The affiliations before: numbers the teams and slots point to.
        affiliation(10, QStringLiteral("ABC"));
        affiliation(11, QStringLiteral("消えた所属"));
        affiliation(12, QStringLiteral("abc"));
        const std::vector<SwimmerRow> rows{
            {1, 1, "ABC", "abc", QVariant(), 10, 12, 0},
            {2, 1, "abc", QVariant(), QVariant(), 12},
            {3, 4, "ＸＹＺ", "ＡＢＣ", "ABC"},  // main slot 2 by 選手使用所属
            {4, QVariant(), "ABC", "消えた所属", QVariant(), 10, 11},  // no main slot
            {5, 1, "ABC   "},                  // trailing blanks: the same name
            {6, 2, "ABC", "  "},               // an empty main name
            {7, 1, " ABC"},                    // a leading blank: another name
            {8, 1, "ABC"},
        };
        for (const SwimmerRow& r : rows)
            exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 主所属, 所属名称１, 所属名称２, 所属名称３, "
                                "所属１, 所属２, 所属３, 所属名称１カナ) VALUES (?, 'x', ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {r.no, r.main, r.name1, r.name2, r.name3, r.number1, r.number2, r.number3,
                  QStringLiteral("ｶﾅ%1").arg(r.no)});
        team(1, QStringLiteral("X A"), 10);          // linked to ABC under another name
        team(2, QStringLiteral("abc"), QVariant());  // no link: found by its name
        team(3, QStringLiteral("どこでもない"), QVariant());
        team(4, QStringLiteral("ABC"), 99);          // a number no affiliation had
        team(5, QStringLiteral("Z"), 11);            // its affiliation is gone
    }

    void affiliation(int no, const QString& name) {
        exec(QStringLiteral("INSERT INTO 所属 (所属番号, 所属名, ヨミガナ) VALUES (?, ?, 'ｶﾅ')"), {no, name});
    }
    void team(int no, const QString& name, const QVariant& affiliation) {
        exec(QStringLiteral("INSERT INTO チームマスター (チーム番号, チーム名, 所属番号) VALUES (?, ?, ?)"),
             {no, name, affiliation});
    }
    // The new number of an exact name; 0 when the table lacks it; -1 when it holds it twice.
    int numberOf(const QString& name) {
        int found = 0;
        Recordset rs = one().db().OpenRecordset(QStringLiteral("SELECT 所属番号, 所属名 FROM 所属"), dbOpenSnapshot);
        for (; !rs.Eof(); rs.MoveNext())
            if (rs.value(QStringLiteral("所属名")).toString() == name)
                found = found ? -1 : rs.value(QStringLiteral("所属番号")).toInt();
        return found;
    }
    QVariant slot(int swimmer, int k) {
        return scalar(QStringLiteral("SELECT 所属%1 FROM 選手マスター WHERE 選手番号 = ?").arg(QChar(u'０' + k)), {swimmer});
    }
    QVariant teamAffiliation(int no) {
        return scalar(QStringLiteral("SELECT 所属番号 FROM チームマスター WHERE チーム番号 = ?"), {no});
    }
    QString snapshot() {
        QStringList out;
        for (const QString& sql : {QStringLiteral("SELECT 所属番号 || '|' || 所属名 FROM 所属 ORDER BY 1"),
                                   QStringLiteral("SELECT 選手番号 || '|' || 所属１ || '|' || 所属２ || '|' || 所属３ FROM 選手マスター ORDER BY 選手番号"),
                                   QStringLiteral("SELECT チーム番号 || '|' || ifnull(所属番号, 'null') FROM チームマスター ORDER BY チーム番号")}) {
            Recordset rs = one().db().OpenRecordset(sql, dbOpenSnapshot);
            for (; !rs.Eof(); rs.MoveNext()) out << rs.Fields(0).Value().toString();
        }
        return out.join(QLatin1Char(';'));
    }
};

TEST_F(ShozokuAssignTest, EveryExactNameIsOneAffiliationAndEverySlotAndTeamFollows) {
    ASSERT_TRUE(funShozokuAssign());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    // The main names, each once: ABC, abc, ＡＢＣ and " ABC"; numbered 1 to 4.
    EXPECT_EQ(4, count(QStringLiteral("所属")));
    const int abc = numberOf(QStringLiteral("ABC"));
    const int lower = numberOf(QStringLiteral("abc"));
    const int wide = numberOf(QStringLiteral("ＡＢＣ"));
    const int spaced = numberOf(QStringLiteral(" ABC"));
    EXPECT_EQ((std::set<int>{1, 2, 3, 4}), (std::set<int>{abc, lower, wide, spaced}));
    EXPECT_EQ(0, numberOf(QStringLiteral("ＸＹＺ")));  // nobody's main affiliation
    EXPECT_EQ(QStringLiteral("ｶﾅ1"), scalar(QStringLiteral("SELECT ヨミガナ FROM 所属 WHERE 所属名 = 'ABC'")).toString());

    // Every slot is renumbered from its own name; a name that is no affiliation gives 0.
    EXPECT_EQ(abc, slot(1, 1).toInt());
    EXPECT_EQ(lower, slot(1, 2).toInt());
    EXPECT_EQ(lower, slot(2, 1).toInt());
    EXPECT_EQ(0, slot(3, 1).toInt());
    EXPECT_EQ(wide, slot(3, 2).toInt());
    EXPECT_EQ(abc, slot(3, 3).toInt());
    EXPECT_EQ(abc, slot(4, 1).toInt());  // no main slot: its slots still follow their names
    EXPECT_EQ(0, slot(4, 2).toInt());
    EXPECT_EQ(abc, slot(5, 1).toInt());
    EXPECT_EQ(0, slot(6, 2).toInt());
    EXPECT_EQ(spaced, slot(7, 1).toInt());
    EXPECT_EQ(abc, slot(8, 1).toInt());

    // Teams keep the affiliation they had; without a valid link their name decides.
    EXPECT_EQ(abc, teamAffiliation(1).toInt());
    EXPECT_EQ(lower, teamAffiliation(2).toInt());
    EXPECT_TRUE(teamAffiliation(3).isNull());
    EXPECT_EQ(abc, teamAffiliation(4).toInt());
    EXPECT_TRUE(teamAffiliation(5).isNull());
}

TEST_F(ShozokuAssignTest, WithoutSwimmersTheTableEndsEmptyAndTeamsLinkedByNameLoseTheirNumber) {
    exec(QStringLiteral("DELETE FROM 選手マスター"));
    ASSERT_TRUE(funShozokuAssign());
    EXPECT_EQ(0, count(QStringLiteral("所属")));
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM チームマスター WHERE 所属番号 IS NOT NULL")).toInt());
}

TEST_F(ShozokuAssignTest, AnotherTerminalsMarkRefusesTheRunAndNothingChanges) {
    const QString before = snapshot();
    for (const auto& [mark, word] : {std::pair{qint16(1017), QStringLiteral("所属データ")},
                                     std::pair{qint16(1020), QStringLiteral("選手データ")}}) {
        two().use();
        ASSERT_TRUE(DBWrite_Check(mark, true));
        one().use();
        boxes.clear();
        EXPECT_FALSE(funShozokuAssign());
        EXPECT_EQ(QStringList{QStringLiteral("他の処理で") + word +
                              QStringLiteral("の登録中です。\r\nこの登録処理は中断します。ご確認ください。")},
                  boxes.prompts());
        EXPECT_EQ(before, snapshot());
        two().use();
        ASSERT_TRUE(DBWrite_Check(mark, false));
        one().use();
    }
    // The run's own marks are released afterwards.
    ASSERT_TRUE(funShozokuAssign());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(ShozokuAssignTest, AFailingWriteRollsEverythingBack) {
    const QString before = snapshot();
    exec(QStringLiteral("CREATE TRIGGER no_team BEFORE UPDATE ON チームマスター BEGIN SELECT RAISE(ABORT, 'busy'); END"));
    EXPECT_FALSE(funShozokuAssign());
    ASSERT_EQ(1, boxes.prompts().size());
    EXPECT_TRUE(boxes.prompts()[0].startsWith(QStringLiteral("[funShozokuAssign:")));
    EXPECT_EQ(before, snapshot());
    EXPECT_EQ(0, scalar(QStringLiteral("SELECT count(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(ShozokuAssignTest, MissingMeetSettingsStopTheRunBeforeAnyChange) {
    exec(QStringLiteral("DELETE FROM 大会設定"));
    const QString before = snapshot();
    EXPECT_FALSE(funShozokuAssign());
    EXPECT_EQ(QStringLiteral("[funShozokuAssign:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"),
              boxes.prompts().last());
    EXPECT_EQ(before, snapshot());
}
