// The one guarded save, with a second terminal on the same meet file: a save writes only
// the fields and rows its screen changed, keeps what the other terminal changed
// elsewhere, asks before it writes over a field both changed or a row one deleted and the
// other changed, names them, and holds no lock while it asks.
#include <gtest/gtest.h>

#include <functional>

#include "meet/GuardedSave.h"
#include "meet/WriteMarks.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

QString question(const QString& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}

const QList<SavedField> kLaneBoxFields = {{QStringLiteral("レーンボックス"), ShownAs::Value, QStringLiteral("ﾎﾞｯｸｽ")},
                                          {QStringLiteral("班組使用水路"), ShownAs::Value, QStringLiteral("使用")}};

// The lane box rows the template holds: lane n in box n, all in use.
class GuardedSaveTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.exec(QStringLiteral("DELETE FROM レーンボックス"));
        for (int lane = 1; lane <= 4; ++lane)
            meet.exec(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (?, ?, ?)"),
                      {lane, lane, true});
        two = meet.openSecondTerminal(twoWs);
    }

    // Lane `lane` as loaded (box, in use), and as the screen holds it now.
    static SavedRow lane(int lane, std::optional<QVariantList> loaded, std::optional<QVariantList> shown) {
        SavedRow row;
        row.table = QStringLiteral("レーンボックス");
        row.where = QStringLiteral("番号 = ?");
        row.whereValues = {lane};
        row.newKey = {{QStringLiteral("番号"), lane}};
        row.name = QString::number(lane) + QStringLiteral("水路");
        row.fields = kLaneBoxFields;
        row.loaded = std::move(loaded);
        row.shown = std::move(shown);
        return row;
    }
    static QVariantList box(int box, bool used = true) { return {box, used}; }
    // The one row of 大会設定, as the meet conditions screen writes it.
    static SavedRow settings(const QStringList& columns, QVariantList loaded, QVariantList shown) {
        SavedRow row;
        row.table = QStringLiteral("大会設定");
        row.name = QStringLiteral("大会条件");
        for (const QString& column : columns) row.fields << SavedField{column, ShownAs::Value, {}};
        row.loaded = std::move(loaded);
        row.shown = std::move(shown);
        return row;
    }

    void other(const QString& sql, const QVariantList& params = {}) { two.Execute(sql, params); }
    QString stored(int lane) {
        const QVariant b = meet.scalar(QStringLiteral("SELECT レーンボックス FROM レーンボックス WHERE 番号 = ?"), {lane});
        if (b.isNull()) return QStringLiteral("-");
        const bool used = meet.scalar(QStringLiteral("SELECT 班組使用水路 FROM レーンボックス WHERE 番号 = ?"), {lane}).toBool();
        return QString::number(b.toInt()) + (used ? QString() : QStringLiteral("x"));
    }
    QString storedAll() {
        QStringList all;
        for (int l = 1; l <= 5; ++l) all << stored(l);
        return all.join(u' ');
    }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    Workspace twoWs;
    Database two;
};

TEST_F(GuardedSaveTest, OnlyTheFieldsAndRowsTheScreenChangedAreWrittenAndNothingIsAsked) {
    // The other terminal moves lane 1 out of use and lane 2 into box 3.
    other(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 1"));
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 3 WHERE 番号 = 2"));
    GuardedSave save;
    save.add(lane(1, box(1), box(2)));         // the box of lane 1 changed here
    save.add(lane(2, box(2), box(2)));         // shown as loaded: neither read nor written
    save.add(lane(3, box(3), box(3, true)));
    EXPECT_EQ(GuardedSave::Saved, save.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("2x 3 3 4 -"), storedAll());
    // Each row as the screen's next save compares with it: the box written here as stored,
    // the use the other changed as this screen still shows it.
    EXPECT_EQ(box(2, true), save.baselineAfter(0));
    EXPECT_EQ(box(2), save.baselineAfter(1));  // as loaded: not read again
}

// A screen saves twice. Its second save compares with what it shows: the other
// terminal's change of a field the first save did not write is still another writer's
// change, asked about when this screen changes that field, and kept when it does not.
TEST_F(GuardedSaveTest, ASecondSaveComparesWithWhatTheScreenShowsNotWithWhatTheFirstFound) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 8 WHERE 番号 = 1"));
    std::optional<QVariantList> baseline;
    {
        // The operator takes lane 1 out of use; the other's box stays.
        GuardedSave first;
        first.add(lane(1, box(1), box(1, false)));
        ASSERT_EQ(GuardedSave::Saved, first.run());
        EXPECT_TRUE(boxes.shown().empty());
        baseline = first.baselineAfter(0);
    }
    EXPECT_EQ(QStringLiteral("8x"), stored(1));
    EXPECT_EQ(box(1, false), baseline);
    // The screen still shows box 1; the operator changes it to 3: the other's 8, which the
    // operator never saw, is asked about.
    const auto second = [&] {
        GuardedSave save;
        save.add(lane(1, baseline, box(3, false)));
        return save.run();
    };
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, second());
    EXPECT_EQ(question(QStringLiteral("1水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("8x"), stored(1));
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, second());
    EXPECT_EQ(QStringLiteral("3x"), stored(1));
}

// A row that was not stored when the screen loaded is judged against what the screen
// showed for it then: left alone, it is neither read, asked about nor written, whatever
// the other stored since; a field changed here is the only one written over the other's
// row, and asked about only where the other changed that field too.
TEST_F(GuardedSaveTest, ARowNotStoredAtTheLoadIsChangedOnlyWhereTheOperatorChangedIt) {
    other(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (5, 7, 0)"));
    const auto shownAs = [](QVariantList shown) {
        SavedRow row = lane(5, std::nullopt, std::move(shown));
        row.shownAtLoad = box(5, true);  // the screen's defaults for a lane without its row
        return row;
    };
    GuardedSave untouched;
    untouched.add(shownAs(box(5, true)));
    untouched.add(lane(1, box(1), box(2)));
    EXPECT_EQ(GuardedSave::Saved, untouched.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("2 2 3 4 7x"), storedAll());
    EXPECT_EQ(std::nullopt, untouched.baselineAfter(0));

    // The use changed here, the box by the other: the use alone is written.
    GuardedSave useHere;
    useHere.add(shownAs(box(5, false)));
    EXPECT_EQ(GuardedSave::Saved, useHere.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("7x"), stored(5));
    // The box changed here as well: the other's box is asked about.
    boxes.answer(vbNo);
    GuardedSave boxHere;
    boxHere.add(shownAs(box(6, true)));
    EXPECT_EQ(GuardedSave::Declined, boxHere.run());
    EXPECT_EQ(question(QStringLiteral("5水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    // Not stored by anyone: the row is added whole, as the screen shows it.
    other(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 5"));
    GuardedSave added;
    added.add(shownAs(box(6, true)));
    EXPECT_EQ(GuardedSave::Saved, added.run());
    EXPECT_EQ(QStringLiteral("6"), stored(5));
    EXPECT_EQ(box(6, true), added.baselineAfter(0));
}

// A row not stored at the load that the screen stores with every save, as it shows it
// (a lane without its row): left alone, it is added as shown when no one stored it, and
// keeps, unasked, what another writer stored meanwhile; changed here, it is saved as any
// row not stored at the load.
TEST_F(GuardedSaveTest, ARowStoredWhenMissingIsAddedAsShownUnlessAnotherWriterStoredIt) {
    const auto shownAs = [](QVariantList shown) {
        SavedRow row = lane(5, std::nullopt, std::move(shown));
        row.shownAtLoad = box(5, true);
        row.storedWhenMissing = true;
        return row;
    };
    // Nobody stored it: added whole, as shown.
    GuardedSave added;
    added.add(shownAs(box(5, true)));
    EXPECT_EQ(GuardedSave::Saved, added.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("5"), stored(5));
    EXPECT_EQ(box(5, true), added.baselineAfter(0));

    // Stored by the other since: kept, and nothing is asked.
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 5"));
    GuardedSave kept;
    kept.add(shownAs(box(5, true)));
    kept.add(lane(1, box(1), box(2)));
    EXPECT_EQ(GuardedSave::Saved, kept.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("2 2 3 4 7"), storedAll());
    EXPECT_EQ(std::nullopt, kept.baselineAfter(0));

    // The use changed here: the use alone is written over the other's row.
    GuardedSave useHere;
    useHere.add(shownAs(box(5, false)));
    EXPECT_EQ(GuardedSave::Saved, useHere.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("7x"), stored(5));
}

// The fields of a group are one for the question: another writer's change of any of them
// is asked about when this screen changes any of them, naming what the other changed.
TEST_F(GuardedSaveTest, AGroupOfFieldsIsOneForTheQuestion) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 8 WHERE 番号 = 1"));
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 9 WHERE 番号 = 2"));
    const auto grouped = [](int n, QVariantList loaded, QVariantList shown) {
        SavedRow row = lane(n, std::move(loaded), std::move(shown));
        for (SavedField& field : row.fields) field.group = QStringLiteral("記録");
        return row;
    };
    boxes.answer(vbNo);
    GuardedSave save;
    save.add(grouped(1, box(1), box(1, false)));  // the use changed here, the box by the other
    save.add(grouped(2, box(2), box(2)));         // left as loaded
    EXPECT_EQ(GuardedSave::Declined, save.run());
    EXPECT_EQ(question(QStringLiteral("1水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("8 9 3 4 -"), storedAll());
    // Yes writes the group as this screen shows it, never half from each writer.
    boxes.answer(vbYes);
    GuardedSave yes;
    yes.add(grouped(1, box(1), box(1, false)));
    EXPECT_EQ(GuardedSave::Saved, yes.run());
    EXPECT_EQ(QStringLiteral("1x"), stored(1));
    // A field the other changed in a group this screen left alone stays theirs.
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 6 WHERE 番号 = 3"));
    GuardedSave apart;
    SavedRow three = lane(3, box(3), box(3, false));
    three.fields.first().group = QStringLiteral("ﾎﾞｯｸｽ");
    apart.add(three);
    EXPECT_EQ(GuardedSave::Saved, apart.run());
    EXPECT_EQ(QStringLiteral("6x"), stored(3));
}

// A group over rows (the lane boxes, one permutation over the lanes): a box changed here
// against the other's boxes changed in other lanes is asked about, naming the other's; Yes
// writes every lane's box as this screen shows it, a lane left alone here included, and
// never one lane's box from each writer. A save that leaves the boxes alone keeps the
// other's.
TEST_F(GuardedSaveTest, AGroupOverRowsIsOneOverEveryRow) {
    const auto boxOf = [](int n, QVariantList loaded, QVariantList shown) {
        SavedRow row = lane(n, std::move(loaded), std::move(shown));
        row.fields.first().group = QStringLiteral("ﾎﾞｯｸｽ");
        row.fields.first().groupOverRows = true;
        return row;
    };
    // This screen swaps lanes 3 and 4; the other swapped lanes 1 and 2.
    const auto swapThreeAndFour = [&](GuardedSave& save) {
        save.add(boxOf(1, box(1), box(1)));
        save.add(boxOf(2, box(2), box(2)));
        save.add(boxOf(3, box(3), box(4)));
        save.add(boxOf(4, box(4), box(3)));
    };
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 3 - 番号 WHERE 番号 IN (1, 2)"));
    const QString asked = question(QStringLiteral("1水路（ﾎﾞｯｸｽ）、2水路（ﾎﾞｯｸｽ）"));
    boxes.answer(vbNo);
    GuardedSave no;
    swapThreeAndFour(no);
    EXPECT_EQ(GuardedSave::Declined, no.run());
    EXPECT_EQ(asked, boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("2 1 3 4 -"), storedAll());
    boxes.answer(vbYes);
    GuardedSave yes;
    swapThreeAndFour(yes);
    EXPECT_EQ(GuardedSave::Saved, yes.run());
    EXPECT_EQ(asked, boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("1 2 4 3 -"), storedAll());
    EXPECT_EQ(box(1), yes.baselineAfter(0));

    // The boxes left alone here: the other's swap stays, unasked.
    boxes.clear();
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 3 - 番号 WHERE 番号 IN (1, 2)"));
    GuardedSave apart;
    apart.add(boxOf(1, box(1), box(1)));
    apart.add(boxOf(2, box(2), box(2)));
    apart.add(boxOf(3, box(4), box(4, false)));
    EXPECT_EQ(GuardedSave::Saved, apart.run());
    EXPECT_TRUE(boxes.prompts().isEmpty());
    EXPECT_EQ(QStringLiteral("2 1 4x 3 -"), storedAll());
}

// A step's message waits until the save has let go of its transaction and marks, so that
// no other terminal's save waits on the lock while the box is open.
TEST_F(GuardedSaveTest, AStepsMessageIsShownWithNothingHeld) {
    int levelWhenShown = -1;
    qint64 marksWhenShown = -1;
    boxes.whileShown([&](const MsgBoxRequest&) {
        levelWhenShown = gwsMain.transactionLevel();
        marksWhenShown = meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toLongLong();
    });
    GuardedSave save;
    save.holdMarks({1014});
    save.add(lane(1, box(1), box(7)));
    save.after([] {
        MsgBox(QStringLiteral("[SaveData:0]書けません。"), vbCritical);
        return false;
    });
    EXPECT_EQ(GuardedSave::Refused, save.run());
    EXPECT_EQ(QStringList{QStringLiteral("[SaveData:0]書けません。")}, boxes.prompts());
    EXPECT_EQ(0, levelWhenShown);
    EXPECT_EQ(0, marksWhenShown);
    EXPECT_EQ(QStringLiteral("1"), stored(1));
}

TEST_F(GuardedSaveTest, AFieldBothChangedIsNamedNoWritesNothingAndYesKeepsTheOthersOtherChanges) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 4, 班組使用水路 = 0 WHERE 番号 = 1"));
    const auto saveOf = [] {
        auto save = std::make_unique<GuardedSave>();
        save->add(lane(1, box(1), box(2)));
        save->add(lane(4, box(4), box(1)));
        return save;
    };
    boxes.answer(vbNo);
    auto declined = saveOf();
    EXPECT_EQ(GuardedSave::Declined, declined->run());
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ(question(QStringLiteral("1水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    EXPECT_EQ(vbYesNo + vbExclamation + vbDefaultButton2, boxes.last().style);
    EXPECT_EQ(QStringLiteral("4x 2 3 4 -"), storedAll());
    EXPECT_EQ(0, gwsMain.transactionLevel());

    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, saveOf()->run());
    // This screen's box; the other terminal's lane use stays.
    EXPECT_EQ(QStringLiteral("2x 2 3 1 -"), storedAll());
}

TEST_F(GuardedSaveTest, TheSameValueStoredByBothIsNoConflictAndCellsNamingNamesEachCell) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 2 WHERE 番号 = 1"));
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 9, 班組使用水路 = 1 WHERE 番号 = 3"));
    GuardedSave save;
    save.setNaming(GuardedSave::Naming::Cells);
    save.add(lane(1, box(1), box(2)));
    SavedRow third = lane(3, box(3, false), box(5, true));
    third.name = QStringLiteral("3行目");
    save.add(third);
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, save.run());
    // Lane 3's use was stored by the other as this screen has it: only the box is asked about.
    EXPECT_EQ(question(QStringLiteral("3行目 ﾎﾞｯｸｽ")), boxes.last().prompt);
}

TEST_F(GuardedSaveTest, ARowDeletedHereIsDeletedUnlessTheOtherChangedIt) {
    other(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 3"));
    other(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 4"));
    const auto run = [] {
        GuardedSave save;
        save.add(lane(2, box(2), std::nullopt));
        save.add(lane(3, box(3), std::nullopt));
        save.add(lane(4, box(4), std::nullopt));  // deleted by both: nothing to ask
        return save.run();
    };
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run());
    EXPECT_EQ(question(QStringLiteral("3水路（使用）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("1 2 3x - -"), storedAll());
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, run());
    EXPECT_EQ(QStringLiteral("1 - - - -"), storedAll());
}

TEST_F(GuardedSaveTest, ARowChangedHereThatTheOtherDeletedIsAskedAboutAndYesStoresItAgain) {
    other(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 2"));
    const auto run = [] {
        GuardedSave save;
        save.add(lane(2, box(2), box(2, false)));
        return save.run();
    };
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run());
    EXPECT_EQ(question(QStringLiteral("2水路（削除されています）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("-"), stored(2));
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, run());
    EXPECT_EQ(QStringLiteral("2x"), stored(2));  // stored whole again, under its key
}

TEST_F(GuardedSaveTest, ARowAddedHereMeetsARowTheOtherAddedUnderItsKey) {
    const auto run = [](int used) {
        GuardedSave save;
        save.add(lane(5, std::nullopt, box(5, used)));
        return save.run();
    };
    other(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (5, 5, 0)"));
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run(true));
    EXPECT_EQ(question(QStringLiteral("5水路（使用）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("5x"), stored(5));
    // The same row as the other stored: nothing to ask.
    boxes.clear();
    EXPECT_EQ(GuardedSave::Saved, run(false));
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(1, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM レーンボックス WHERE 番号 = 5")).toInt());
}

// A lane of a heat without its row shows as an empty lane: a row of nothing added or
// deleted meanwhile changes nothing, and the screen's lane is added where there is none.
TEST_F(GuardedSaveTest, ARowThatShowsEmptyWhenMissingIsAddedAndAnEmptyRowAddedOrGoneIsNoChange) {
    meet.exec(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス) VALUES (6, 0)"));
    other(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 6"));
    other(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (5, 0, 0)"));
    other(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (7, 3, 0)"));
    const auto run = [this] {
        GuardedSave save;
        for (int n : {5, 6, 7}) {
            SavedRow row = lane(n, n == 6 ? std::optional<QVariantList>(box(0, false)) : std::nullopt, box(n, true));
            row.missingIsEmpty = true;
            save.add(row);
        }
        return save.run();
    };
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run());
    // Only the row stored with something in it is asked about.
    EXPECT_EQ(question(QStringLiteral("7水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, run());
    for (int n : {5, 6, 7}) EXPECT_EQ(QString::number(n), stored(n));
}

TEST_F(GuardedSaveTest, StoredValuesCompareAsTheScreenShowsThem) {
    // Another writer's padding and 0 for Null are no change.
    meet.exec(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春季大会', 備考 = NULL"));
    other(QStringLiteral("UPDATE 大会設定 SET 大会名1 = '春季大会    ', 備考 = ''"));
    GuardedSave save;
    save.add(settings({QStringLiteral("大会名1"), QStringLiteral("備考"), QStringLiteral("開催地")},
                      {QStringLiteral("春季大会"), QString(), QString()},
                      {QStringLiteral("春季大会"), QStringLiteral("雨天決行"), QStringLiteral("東京")}));
    EXPECT_EQ(GuardedSave::Saved, save.run());
    EXPECT_TRUE(boxes.shown().empty());
    EXPECT_EQ(QStringLiteral("春季大会    "), meet.scalar(QStringLiteral("SELECT 大会名1 FROM 大会設定")).toString());
    EXPECT_EQ(QStringLiteral("雨天決行"), meet.scalar(QStringLiteral("SELECT 備考 FROM 大会設定")).toString());
}

TEST_F(GuardedSaveTest, ARowThatMustBeStoredIsToldMissingAndNothingIsWritten) {
    meet.exec(QStringLiteral("DELETE FROM 大会設定"));
    GuardedSave save;
    SavedRow row = settings({QStringLiteral("大会名1")}, {QString()}, {QStringLiteral("春")});
    row.missingText = QStringLiteral("[SaveData:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。");
    save.add(row);
    save.add(lane(1, box(1), box(7)));
    EXPECT_EQ(GuardedSave::Refused, save.run());
    EXPECT_EQ(QStringList{row.missingText}, boxes.prompts());
    EXPECT_EQ(vbCritical, boxes.last().style);
    EXPECT_EQ(QStringLiteral("1"), stored(1));
}

TEST_F(GuardedSaveTest, ARefusedMarkOrAStepThatStopsWritesNothing) {
    // Another terminal holds the mark.
    setWriteMarkHolderSource([] { return WriteMarkHolder{QStringLiteral("0000beef"), 4242, 1, 0, {}}; });
    ASSERT_TRUE(DBWrite_Check(1014, true));
    setWriteMarkHolderSource({});
    {
        GuardedSave save;
        save.holdMarks({1014});
        save.add(lane(1, box(1), box(7)));
        EXPECT_EQ(GuardedSave::Refused, save.run());
        EXPECT_EQ(vbCritical, boxes.last().style);
        EXPECT_EQ(QStringLiteral("1"), stored(1));
    }
    meet.exec(QStringLiteral("DELETE FROM ACCESS_TABLE"));
    // A step after the rows that stops rolls them back, and the marks are let go.
    GuardedSave save;
    save.holdMarks({1014});
    save.add(lane(1, box(1), box(7)));
    save.after([] { return false; });
    EXPECT_EQ(GuardedSave::Refused, save.run());
    EXPECT_EQ(QStringLiteral("1"), stored(1));
    EXPECT_EQ(0, gwsMain.transactionLevel());
    EXPECT_EQ(0, meet.scalar(QStringLiteral("SELECT COUNT(*) FROM ACCESS_TABLE WHERE フラグ <> 0")).toInt());
}

TEST_F(GuardedSaveTest, AChangeMadeWhileTheQuestionIsOpenIsAskedAboutAgain) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 5 WHERE 番号 = 1"));
    int asked = 0;
    GuardedSave save;
    save.add(lane(1, box(1), box(2)));
    save.setAsk([&](const QStringList& names) {
        EXPECT_EQ(QStringList{QStringLiteral("1水路（ﾎﾞｯｸｽ）")}, names);
        EXPECT_EQ(0, gwsMain.transactionLevel());  // nothing held while it asks
        if (++asked == 1) other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 6 WHERE 番号 = 1"));
        return true;
    });
    EXPECT_EQ(GuardedSave::Saved, save.run());
    EXPECT_EQ(2, asked);
    EXPECT_EQ(QStringLiteral("2"), stored(1));
}

// A screen that derives what it writes from its cells tells what the operator changed
// by what it held at the load, not by the stored row it may not give back exactly.
TEST_F(GuardedSaveTest, WhatTheScreenHeldAtTheLoadTellsWhatTheOperatorChanged) {
    // Lane 1 is stored in use, which this screen shows as not in use.
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 6 WHERE 番号 = 1"));
    GuardedSave save;
    SavedRow first = lane(1, box(1, true), box(2, false));
    first.shownAtLoad = box(1, false);  // what the screen made of the row it loaded
    save.add(first);
    EXPECT_EQ(QStringList{QStringLiteral("レーンボックス")}, first.changedFields());
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, save.run());
    // The box both changed is asked about; the use the operator left is neither asked
    // about nor written.
    EXPECT_EQ(question(QStringLiteral("1水路（ﾎﾞｯｸｽ）")), boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("2"), stored(1));
}

TEST_F(GuardedSaveTest, ARowsOwnWriteWritesTheChangedFieldsAndMayStopTheSave) {
    QStringList written;
    bool wasStored = false;
    const auto run = [&](bool ok) {
        GuardedSave save;
        SavedRow first = lane(1, box(1), box(3));
        first.write = [&, ok](const QStringList& fields, bool stored) {
            written = fields;
            wasStored = stored;
            gdbMain.Execute(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 3 WHERE 番号 = 1"));
            return ok;
        };
        save.add(first);
        save.add(lane(2, box(2), box(5)));
        return save.run();
    };
    EXPECT_EQ(GuardedSave::Refused, run(false));
    EXPECT_EQ(QStringList{QStringLiteral("レーンボックス")}, written);
    EXPECT_TRUE(wasStored);
    EXPECT_EQ(QStringLiteral("1 2 3 4 -"), storedAll());
    EXPECT_EQ(0, gwsMain.transactionLevel());
    EXPECT_EQ(GuardedSave::Saved, run(true));
    EXPECT_EQ(QStringLiteral("3 5 3 4 -"), storedAll());
}

// A grid that tells the fields it changed by its cells, and writes and deletes its rows
// itself (a master grid): its own writes get the fields it named, a row it adds gets its
// key as it is written, and its own delete runs only for a row still stored.
TEST_F(GuardedSaveTest, AScreenThatTellsItsChangesWritesAndDeletesThroughItsOwnSteps) {
    other(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 1"));
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 2"));
    other(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 4"));
    QStringList calls;
    const auto run = [&] {
        calls.clear();
        GuardedSave save;
        save.setNaming(GuardedSave::Naming::Cells);
        // Lane 1: its box cell changed; the values are the grid's to make.
        SavedRow first = lane(1, box(1), box(1));
        first.changedHere = QStringList{QStringLiteral("レーンボックス")};
        first.write = [&](const QStringList& fields, bool stored) {
            calls << QStringLiteral("write 1 ") + fields.join(u',') + (stored ? QStringLiteral(" stored") : QString());
            meet.exec(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 1"));
            return true;
        };
        save.add(first);
        // Lane 2: its box cell changed too, to what the other terminal stored.
        SavedRow second = lane(2, box(2), box(2));
        second.name = QStringLiteral("2行目");
        second.changedHere = QStringList{QStringLiteral("レーンボックス")};
        second.write = [&](const QStringList&, bool) {
            calls << QStringLiteral("write 2");
            return true;
        };
        save.add(second);
        // Lanes 3 and 4 deleted here; 4 is gone already.
        for (int number : {3, 4}) {
            SavedRow gone = lane(number, box(number), std::nullopt);
            gone.remove = [&, number] {
                calls << QStringLiteral("remove %1").arg(number);
                meet.exec(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = ?"), {number});
                return true;
            };
            save.add(gone);
        }
        // A row added under the next number, which its write finds.
        SavedRow added = lane(0, std::nullopt, QVariantList{});
        added.keyGivenByWrite = true;
        added.write = [&](const QStringList& fields, bool stored) {
            calls << QStringLiteral("add ") + fields.join(u',') + (stored ? QStringLiteral(" stored") : QString());
            meet.exec(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) "
                                     "SELECT Max(番号) + 1, 9, 1 FROM レーンボックス"));
            return true;
        };
        save.add(added);
        return save.run();
    };
    // The other terminal stored lane 2's box as this screen writes it: still asked, as the
    // screen's value is not known.
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run());
    EXPECT_EQ(question(QStringLiteral("2行目 ﾎﾞｯｸｽ")), boxes.last().prompt);
    EXPECT_TRUE(calls.isEmpty());
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, run());
    EXPECT_EQ((QStringList{"write 1 レーンボックス stored", "write 2", "remove 3", "add レーンボックス,班組使用水路"}), calls);
    // Lane 1 keeps the other's use; the added row took number 3, which lane 3 gave up.
    EXPECT_EQ(QStringLiteral("7x 7 9 - -"), storedAll());
}

// A delete of the screen's own that stops rolls the save back.
TEST_F(GuardedSaveTest, ARowsOwnDeleteMayStopTheSave) {
    GuardedSave save;
    save.add(lane(1, box(1), box(5)));
    SavedRow gone = lane(2, box(2), std::nullopt);
    gone.remove = [] {
        gdbMain.Execute(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 2"));
        return false;
    };
    save.add(gone);
    EXPECT_EQ(GuardedSave::Refused, save.run());
    EXPECT_EQ(QStringLiteral("1 2 3 4 -"), storedAll());
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

// A screen whose question comes whenever another writer changed what it shows: rows it
// left as loaded are read too and every field the other changed is named; Yes still
// writes only what this screen changed.
TEST_F(GuardedSaveTest, AskingAboutEveryChangeNamesAllTheOtherChangedAndYesWritesOnlyThisScreens) {
    other(QStringLiteral("UPDATE レーンボックス SET 班組使用水路 = 0 WHERE 番号 = 1"));
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 7 WHERE 番号 = 2"));
    const auto run = [&] {
        GuardedSave save;
        save.setAskAbout(GuardedSave::AskAbout::EveryChange);
        save.add(lane(1, box(1), box(5)));  // its box changed here, its use by the other
        save.add(lane(2, box(2), box(2)));  // left as loaded; its box changed by the other
        save.add(lane(3, box(3), box(3)));  // changed by neither
        return save.run();
    };
    const QString asked = question(QStringLiteral("1水路（使用）、2水路（ﾎﾞｯｸｽ）"));
    boxes.answer(vbNo);
    EXPECT_EQ(GuardedSave::Declined, run());
    EXPECT_EQ(asked, boxes.last().prompt);
    EXPECT_EQ(QStringLiteral("1x 7 3 4 -"), storedAll());
    boxes.clear();
    boxes.answer(vbYes);
    EXPECT_EQ(GuardedSave::Saved, run());
    EXPECT_EQ(QStringList{asked}, boxes.prompts());
    EXPECT_EQ(QStringLiteral("5x 7 3 4 -"), storedAll());
}

// A save that holds its own marks, transaction and question goes step by step: compare()
// finds what the other writer changed, agree() takes it as seen, and write() then writes
// only this screen's changes inside the caller's transaction.
TEST_F(GuardedSaveTest, StepByStepTheCallerComparesAgreesAndWritesInItsOwnTransaction) {
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 6, 班組使用水路 = 0 WHERE 番号 = 1"));
    GuardedSave save;
    save.add(lane(1, box(1), box(2)));
    save.add(lane(3, box(3), box(8)));
    {
        Transaction tx(gwsMain);
        ASSERT_TRUE(save.compare());
        ASSERT_EQ(1, save.otherWrites().size());
        EXPECT_EQ(QStringList{QStringLiteral("1水路（ﾎﾞｯｸｽ）")}, save.names());
    }
    save.agree();
    // Compared again: lane 1 with what was read at the agreement, so only the change
    // stored since is found.
    other(QStringLiteral("UPDATE レーンボックス SET レーンボックス = 9 WHERE 番号 = 3"));
    {
        Transaction tx(gwsMain);
        ASSERT_TRUE(save.compare());
        ASSERT_EQ(1, save.otherWrites().size());
        EXPECT_EQ(QStringList{QStringLiteral("3水路（ﾎﾞｯｸｽ）")}, save.names());
    }
    save.agree();
    {
        Transaction tx(gwsMain);
        ASSERT_TRUE(save.compare());
        EXPECT_TRUE(save.otherWrites().isEmpty());
        ASSERT_TRUE(save.write());
        tx.Commit();
    }
    EXPECT_EQ(QStringLiteral("2x 2 8 4 -"), storedAll());
    // The use, which this screen did not write, as the screen shows it.
    EXPECT_EQ(box(2, true), save.baselineAfter(0));
    EXPECT_EQ(box(8), save.baselineAfter(1));
}

TEST_F(GuardedSaveTest, ADatabaseErrorRollsBackAndReachesTheCaller) {
    GuardedSave save;
    save.add(lane(1, box(1), box(7)));
    SavedRow bad = lane(2, box(2), box(8));
    bad.table = QStringLiteral("ないテーブル");
    save.add(bad);
    EXPECT_THROW(save.run(), DbError);
    EXPECT_EQ(QStringLiteral("1"), stored(1));
    EXPECT_EQ(0, gwsMain.transactionLevel());
}

}  // namespace
