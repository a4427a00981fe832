// The single-swimmer save without its screen, with another terminal's writes between
// the load and the save: the save writes the fields and entries this screen changed
// and keeps everything else the other terminal stored; whenever the other changed the
// swimmer or an entry the save writes, the operator is asked first with what it changed
// named, No writes nothing and Yes still writes only this screen's changes; a swimmer
// deleted meanwhile is stored again whole on Yes. The delete asks likewise about what the
// other changed of the swimmer and the entries it takes, and about an entry it added; the
// delete of a swimmer gone meanwhile is told as not stored. What no one changed is never
// asked about, whatever form its writer stored it in.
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

// Swimmer 8's number as the number field shows it.
const QString kEightShown = QStringLiteral("    8");

// The delete's question after what the other terminal changed, for the number as shown.
QString deleteAfter(const QString& names, const QString& number = kEightShown) {
    return QStringLiteral("他の端末がデータを変更しました。\r") + names + QStringLiteral("\r登録Ｎｏ．") + number +
           QStringLiteral(" の選手のデータを削除します、よろしいですか？");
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
    EXPECT_EQ(deleteSwimmer(8, kEightShown, shown).kind, SwimmerDeleteOutcome::Deleted);
    EXPECT_FALSE(StoredSwimmer::read(8).row);
    EXPECT_TRUE(StoredSwimmer::read(8).entries.empty());
    EXPECT_EQ(deleteSwimmer(8, kEightShown, shown).kind, SwimmerDeleteOutcome::NotStored);
    // Gone from the other terminal with its entries left behind: nothing is deleted.
    meet.addSwimmer({.number = 9}).addEntry({.swimmer = 9});
    const StoredSwimmer nine = StoredSwimmer::read(9);
    two.Execute(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 9"));
    EXPECT_EQ(deleteSwimmer(9, QStringLiteral("9"), nine).kind, SwimmerDeleteOutcome::NotStored);
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 9")).toInt(), 1);
    EXPECT_TRUE(boxes.shown().empty());
}

// The delete takes the swimmer and the entries the screen showed: whatever the other
// terminal changed of them (an entry's class too), and an entry it added, is named before
// the delete's question is asked again; No deletes nothing, and an undone change asks
// nothing.
TEST_F(SwimmerSaveTest, TheDeleteAsksAboutWhatTheOtherTerminalChangedOrAddedAndNoDeletesNothing) {
    const struct Case {
        const char* other;
        const char* undo;
        const char* named;
    } cases[] = {
        {"INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, '平泳ぎ', '  50m')",
         "DELETE FROM エントリー WHERE 選手番号 = 8 AND 種目 = '平泳ぎ'", "ｴﾝﾄﾘｰ 平泳ぎ 50m（追加されています）"},
        {"UPDATE エントリー SET 不参加 = 1 WHERE 選手番号 = 8 AND 種目 = '背泳ぎ'",
         "UPDATE エントリー SET 不参加 = 0 WHERE 選手番号 = 8 AND 種目 = '背泳ぎ'", "ｴﾝﾄﾘｰ 背泳ぎ 100m（不参加）"},
        {"UPDATE 選手マスター SET 学年 = 3 WHERE 選手番号 = 8", "UPDATE 選手マスター SET 学年 = 2 WHERE 選手番号 = 8",
         "登録Ｎｏ．8（学年）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        two.Execute(QString::fromUtf8(c.other));
        boxes.clear();
        boxes.answer(vbNo);
        EXPECT_EQ(deleteSwimmer(8, kEightShown, shown).kind, SwimmerDeleteOutcome::Declined);
        EXPECT_EQ(boxes.prompts(), QStringList{deleteAfter(QString::fromUtf8(c.named))});
        EXPECT_EQ(stored(QStringLiteral("氏名")).toString(), QStringLiteral("八番"));
        EXPECT_GE(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 2);
        two.Execute(QString::fromUtf8(c.undo));
    }
    // Every change undone: deleted without a question, the entries with it.
    boxes.clear();
    EXPECT_EQ(deleteSwimmer(8, kEightShown, shown).kind, SwimmerDeleteOutcome::Deleted);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_TRUE(stored(QStringLiteral("氏名")).isNull());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 0);
}

// Yes deletes the entry the other terminal added with the swimmer; one it adds while the
// question is open is asked about too, before anything is deleted.
TEST_F(SwimmerSaveTest, YesDeletesTheAddedEntryAndOneAddedWhileAskedIsAskedAbout) {
    two.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, '平泳ぎ', '  50m')"));
    int added = 0;
    QStringList prompts;
    SwimmerDeleteOutcome::Kind kind;
    {
        AnswerYesWhile answers([&](const QString&) {
            if (added++ == 0)
                two.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 性別, 種目, 距離) VALUES (8, 1, 'バタフライ', '  50m')"));
        });
        kind = deleteSwimmer(8, kEightShown, shown).kind;
        prompts = answers.prompts;
    }
    EXPECT_EQ(kind, SwimmerDeleteOutcome::Deleted);
    EXPECT_EQ(prompts, (QStringList{deleteAfter(QStringLiteral("ｴﾝﾄﾘｰ 平泳ぎ 50m（追加されています）")),
                                    deleteAfter(QStringLiteral("ｴﾝﾄﾘｰ 平泳ぎ 50m（追加されています）、"
                                                               "ｴﾝﾄﾘｰ バタフライ 50m（追加されています）"))}));
    EXPECT_TRUE(stored(QStringLiteral("氏名")).isNull());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT COUNT(*) FROM エントリー WHERE 選手番号 = 8")).toInt(), 0);
}

// A number the screen showed as new that the other terminal stored since: asked about
// before its swimmer is deleted.
TEST_F(SwimmerSaveTest, ASwimmerStoredSinceTheScreenShowedTheNumberNewIsAskedAboutBeforeItIsDeleted) {
    const StoredSwimmer blank = StoredSwimmer::read(9);
    ASSERT_FALSE(blank.row);
    two.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 性別) VALUES (9, 'あちら', 2)"));
    boxes.answer(vbNo);
    EXPECT_EQ(deleteSwimmer(9, QStringLiteral("9"), blank).kind, SwimmerDeleteOutcome::Declined);
    EXPECT_EQ(boxes.prompts(), QStringList{deleteAfter(QStringLiteral("登録Ｎｏ．9（追加されています）"), QStringLiteral("9"))});
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 氏名 FROM 選手マスター WHERE 選手番号 = 9")).toString(), QStringLiteral("あちら"));
}

// Swimmers as imports store them: 主所属 0 or Null (the screen shows 4), 学校 padded,
// texts and numbers Null. Saved with a name typed, nothing is asked and what the screen
// left alone stays as stored; when the other terminal changes 学年, the question names it
// alone.
TEST_F(SwimmerSaveTest, ASwimmerStoredAsImportsStoreItIsSavedWithoutAQuestionAboutWhatNoOneChanged) {
    for (const QVariant& mainSlot : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(mainSlot.isNull() ? "主所属 Null" : "主所属 0");
        meet.exec(QStringLiteral("DELETE FROM 選手マスター WHERE 選手番号 = 20"));
        meet.exec(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 性別, 主所属, 学校, 学年) VALUES (20, '取込', 1, ?, '中学      ', 1)"),
                  {mainSlot});
        const StoredSwimmer imported = StoredSwimmer::read(20);
        ASSERT_EQ(imported.row->mainSlot, 4);
        SwimmerRecord record = *imported.row;
        record.name = QStringLiteral("取込改");
        boxes.clear();
        ASSERT_EQ(saveSwimmer(record, {}, imported, false).kind, SwimmerSaveOutcome::Saved);
        EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
        const auto stored = [&](const char* column) {
            return meet.scalar(QStringLiteral("SELECT %1 FROM 選手マスター WHERE 選手番号 = 20").arg(QString::fromUtf8(column)));
        };
        const auto mainSlotKept = [&] {
            const QVariant now = stored("主所属");
            return now.isNull() == mainSlot.isNull() && now.toInt() == mainSlot.toInt();
        };
        EXPECT_EQ(stored("氏名").toString(), QStringLiteral("取込改"));
        EXPECT_TRUE(mainSlotKept());
        EXPECT_TRUE(stored("カナ").isNull());
        EXPECT_EQ(stored("学校").toString(), QStringLiteral("中学      "));

        const StoredSwimmer again = StoredSwimmer::read(20);
        two.Execute(QStringLiteral("UPDATE 選手マスター SET 学年 = 3 WHERE 選手番号 = 20"));
        record.name = QStringLiteral("取込改二");
        boxes.answer(vbYes);
        ASSERT_EQ(saveSwimmer(record, {}, again, false).kind, SwimmerSaveOutcome::Saved);
        EXPECT_EQ(boxes.prompts(), QStringList{overwrite(QStringLiteral("登録Ｎｏ．20（学年）"))});
        EXPECT_EQ(stored("学年").toInt(), 3);
        EXPECT_TRUE(mainSlotKept());
    }
}

// A number the screen showed new (blank) that the other terminal stored meanwhile: Yes
// writes what the operator typed over it and keeps the rest of the other's swimmer.
TEST_F(SwimmerSaveTest, ANewNumberTheOtherTerminalStoredMeanwhileTakesOnlyWhatTheOperatorTyped) {
    const StoredSwimmer blank = StoredSwimmer::read(15);
    ASSERT_FALSE(blank.row);
    two.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, 氏名, 性別, 主所属, 学校, 学年) VALUES (15, 'あちら', 2, 4, '中学', 1)"));
    SwimmerRecord typedHere = blankSwimmer(15);
    typedHere.school = QStringLiteral("中学");
    typedHere.grade = 1;
    typedHere.club = QStringLiteral("13001");
    boxes.answer(vbYes);
    ASSERT_EQ(saveSwimmer(typedHere, {}, blank, false).kind, SwimmerSaveOutcome::Saved);
    EXPECT_EQ(boxes.prompts(), QStringList{overwrite(QStringLiteral("登録Ｎｏ．15（氏名・性別・学校・学年）"))});
    const auto stored = [&](const char* column) {
        return meet.scalar(QStringLiteral("SELECT %1 FROM 選手マスター WHERE 選手番号 = 15").arg(QString::fromUtf8(column)));
    };
    EXPECT_EQ(stored("氏名").toString(), QStringLiteral("あちら"));
    EXPECT_EQ(stored("性別").toInt(), 2);
    EXPECT_EQ(stored("登録団体").toString(), QStringLiteral("13001"));
    // Nobody stored it: added whole, without a question.
    boxes.clear();
    SwimmerRecord sixteen = typedHere;
    sixteen.number = 16;
    ASSERT_EQ(saveSwimmer(sixteen, {}, StoredSwimmer::read(16), false).kind, SwimmerSaveOutcome::Saved);
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(meet.scalar(QStringLiteral("SELECT 性別 || 主所属 || 学校 || 登録団体 FROM 選手マスター WHERE 選手番号 = 16")).toString(),
              QStringLiteral("14中学13001"));
}

}  // namespace
