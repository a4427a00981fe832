// The single-swimmer save without its screen, with another terminal's writes between
// the load and the save: the save writes the fields and entries this screen changed
// and keeps everything else the other terminal stored; whenever the other changed the
// swimmer or an entry the save writes, the operator is asked first with what it changed
// named, No writes nothing and Yes still writes only this screen's changes; a swimmer
// deleted meanwhile is stored again whole on Yes; the delete of a swimmer gone
// meanwhile is told as not stored.
#include <gtest/gtest.h>

#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"
#include "swimmers/SwimmerSave.h"

namespace {

EntryRecord entry(const QString& stroke, const QString& time) {
    EntryRecord e;
    e.stroke = stroke;
    e.distance = QStringLiteral(" 100m");
    e.time = time;
    return e;
}

QString overwrite(const QString& names) {
    return QStringLiteral("他の端末がデータを変更しました。\r") + names + QStringLiteral("\rこのデータを上書き保存しますか？");
}

class SwimmerSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addSwimmer({.number = 8, .name = QStringLiteral("八番"), .extra = {{"学年", 2}}})
            .addEntry({.swimmer = 8})
            .addEntry({.swimmer = 8, .stroke = QStringLiteral("背泳ぎ"), .entryTime = QStringLiteral(" 1:10.00")});
        shown = StoredSwimmer::read(8);
        typed = *shown.row;
        typed.name = QStringLiteral("八番改");
        two = meet.openSecondTerminal(twoWs);
    }
    QVariant stored(const QString& column) {
        return meet.scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 選手マスター WHERE 選手番号 = 8"));
    }
    QVariant storedEntry(const QString& stroke, const QString& column) {
        return meet.scalar(QStringLiteral("SELECT ") + column +
                               QStringLiteral(" FROM エントリー WHERE 選手番号 = 8 AND RTRIM(種目) = ?"),
                           {stroke});
    }
    // The entries as the screen shows them after `time` is typed for 自由形.
    std::vector<EntryRecord> entries(const QString& freestyleTime = QStringLiteral("99:99.99")) const {
        return {entry(QStringLiteral("自由形"), freestyleTime), entry(QStringLiteral("背泳ぎ"), QStringLiteral(" 1:10.00"))};
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    Workspace twoWs;
    Database two;
    StoredSwimmer shown;
    SwimmerRecord typed;
};

TEST_F(SwimmerSaveTest, WritesWhatTheScreenChangedWhenNothingChangedMeanwhile) {
    const SwimmerSaveOutcome out = saveSwimmer(typed, entries(QStringLiteral(" 1:01.00")), shown, false);
    ASSERT_EQ(out.kind, SwimmerSaveOutcome::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(out.stored.row->name, QStringLiteral("八番改"));
    EXPECT_EQ(out.stored.entries.size(), 2u);
    EXPECT_EQ(storedEntry(QStringLiteral("自由形"), QStringLiteral("エントリータイム")).toString(), QStringLiteral(" 1:01.00"));
}

// Another terminal changes 学年 while this screen changes the name: asked, 学年 named;
// No writes nothing; Yes writes the name and keeps the other's 学年.
TEST_F(SwimmerSaveTest, YesToTheQuestionKeepsTheOtherTerminalsFieldAndWritesThisScreens) {
    two.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 3 WHERE 選手番号 = 8"));
    boxes.answer(vbNo);
    EXPECT_EQ(saveSwimmer(typed, entries(), shown, false).kind, SwimmerSaveOutcome::Declined);
    EXPECT_EQ(boxes.prompts(), QStringList{overwrite(QStringLiteral("登録Ｎｏ．8（学年）"))});
    EXPECT_EQ(stored(QStringLiteral("氏名")).toString(), QStringLiteral("八番"));
    boxes.answer(vbYes);
    const SwimmerSaveOutcome yes = saveSwimmer(typed, entries(), shown, false);
    ASSERT_EQ(yes.kind, SwimmerSaveOutcome::Saved);
    EXPECT_EQ(stored(QStringLiteral("氏名")).toString(), QStringLiteral("八番改"));
    EXPECT_EQ(stored(QStringLiteral("学年")).toInt(), 3);
    EXPECT_EQ(yes.stored.row->grade, 3);
}

TEST_F(SwimmerSaveTest, EntriesAreWrittenOneByOneAndTheOthersEntriesStay) {
    // The other adds an entry and withdraws 背泳ぎ; this screen changes 自由形's time. The
    // withdrawal is named; Yes writes 自由形's time and keeps the other's entries.
    two.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, '平泳ぎ', ' 100m')"));
    two.Execute(QStringLiteral("UPDATE エントリー SET 不参加 = 1 WHERE 選手番号 = 8 AND 種目 = '背泳ぎ'"));
    const SwimmerRecord same = *shown.row;
    boxes.answer(vbYes);
    ASSERT_EQ(saveSwimmer(same, entries(QStringLiteral(" 1:01.00")), shown, false).kind, SwimmerSaveOutcome::Saved);
    EXPECT_EQ(boxes.prompts(), QStringList{overwrite(QStringLiteral("ｴﾝﾄﾘｰ 背泳ぎ 100m（不参加）"))});
    EXPECT_EQ(storedEntry(QStringLiteral("自由形"), QStringLiteral("エントリータイム")).toString(), QStringLiteral(" 1:01.00"));
    EXPECT_TRUE(storedEntry(QStringLiteral("背泳ぎ"), QStringLiteral("不参加")).toBool());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 3);

    // Shown as stored now, 自由形 deleted here goes; the entry the other adds meanwhile stays.
    boxes.clear();
    const StoredSwimmer now = StoredSwimmer::read(8);
    two.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, 'バタフライ', ' 100m')"));
    std::vector<EntryRecord> left = {entry(QStringLiteral("背泳ぎ"), QStringLiteral(" 1:10.00")),
                                     entry(QStringLiteral("平泳ぎ"), QStringLiteral("99:99.99"))};
    left[0].withdrawn = true;
    ASSERT_EQ(saveSwimmer(same, left, now, false).kind, SwimmerSaveOutcome::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(storedEntry(QStringLiteral("自由形"), QStringLiteral("エントリータイム")).isNull());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 3);
}

TEST_F(SwimmerSaveTest, ASwimmerDeletedMeanwhileIsStoredAgainWholeOnYes) {
    two.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 8"));
    two.Execute(QStringLiteral("DELETE FROM エントリー WHERE 選手番号 = 8"));
    const QString again = QStringLiteral("この選手データは他の端末で削除されました。\r\nこのデータを新規登録しますか？");
    boxes.answer(vbNo);
    EXPECT_EQ(saveSwimmer(typed, entries(), shown, false).kind, SwimmerSaveOutcome::Declined);
    EXPECT_EQ(boxes.prompts(), QStringList{again});
    EXPECT_TRUE(stored(QStringLiteral("氏名")).isNull());
    boxes.clear();
    boxes.answer(vbYes);
    ASSERT_EQ(saveSwimmer(typed, entries(), shown, false).kind, SwimmerSaveOutcome::Saved);
    EXPECT_EQ(boxes.prompts(), QStringList{again});
    EXPECT_EQ(stored(QStringLiteral("氏名")).toString(), QStringLiteral("八番改"));
    EXPECT_EQ(stored(QStringLiteral("学年")).toInt(), 2);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 2);
}

TEST_F(SwimmerSaveTest, ADeleteOfASwimmerGoneMeanwhileIsToldAsNotStored) {
    EXPECT_EQ(deleteSwimmer(8).kind, SwimmerDeleteOutcome::Deleted);
    EXPECT_FALSE(StoredSwimmer::read(8).row);
    EXPECT_TRUE(StoredSwimmer::read(8).entries.empty());
    EXPECT_EQ(deleteSwimmer(8).kind, SwimmerDeleteOutcome::NotStored);
}

}  // namespace
