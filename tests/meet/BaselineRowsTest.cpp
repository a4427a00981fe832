// The rows a save compares with, as the guarded save compares them with what another
// writer stored: stored values compare as the screen shows them (Null, blanks and 0
// alike, padded texts, every writer's time form), only the fields the save writes count,
// a lane without a row shows empty, and each lane is named with the fields changed in it.
#include <gtest/gtest.h>

#include "meet/GuardedSave.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/BaselineRows.h"
#include "support/MeetFixture.h"

namespace {

struct AlikeCase {
    QVariant a;
    QVariant b;
    ShownAs shown;
    bool alike;
};

QString laps(const QStringList& times) {
    QString text;
    for (const QString& t : times) text += t.leftJustified(9, u' ');
    return text.leftJustified(180, u' ');
}

TEST(BaselineRows, StoredValuesCompareAsTheScreenShowsThem) {
    const QString noLaps(180, u' ');
    const AlikeCase cases[] = {
        // Values: nothing is nothing, whatever the writer stored for it.
        {QVariant(), QVariant(), ShownAs::Value, true},
        {QVariant(), QStringLiteral(""), ShownAs::Value, true},
        {QVariant(), QStringLiteral("   "), ShownAs::Value, true},
        {QVariant(), 0, ShownAs::Value, true},
        {QStringLiteral(""), qint64(0), ShownAs::Value, true},
        {QVariant(), QStringLiteral("0"), ShownAs::Value, false},  // a code "0" is something
        {QVariant(), 1, ShownAs::Value, false},
        {QVariant(), QStringLiteral("A"), ShownAs::Value, false},
        {QStringLiteral("A"), QStringLiteral("A   "), ShownAs::Value, true},
        {QStringLiteral("A"), QStringLiteral("a"), ShownAs::Value, false},
        {QStringLiteral("棄権"), QStringLiteral("失格"), ShownAs::Value, false},
        {5, QStringLiteral("5"), ShownAs::Value, true},
        {5, qint64(5), ShownAs::Value, true},
        {5, 6, ShownAs::Value, false},
        // Times: the heat editor's form (a blank after), the intake's (none), no time.
        {QStringLiteral(" 1:01.50 "), QStringLiteral(" 1:01.50"), ShownAs::Time, true},
        {QStringLiteral("   58.00 "), QStringLiteral("   58.00"), ShownAs::Time, true},
        {QStringLiteral(" 1:01.5#"), QStringLiteral(" 1:01.50 "), ShownAs::Time, true},
        {QVariant(), QStringLiteral("99:99.99"), ShownAs::Time, true},
        {QStringLiteral(""), QStringLiteral("99:99.99 "), ShownAs::Time, true},
        {QVariant(), QStringLiteral("         "), ShownAs::Time, true},
        {QStringLiteral(" 1:01.50 "), QStringLiteral(" 1:01.51"), ShownAs::Time, false},
        {QStringLiteral("   58.00"), QStringLiteral(" 1:58.00"), ShownAs::Time, false},
        {QStringLiteral(" 1:01.50 "), QVariant(), ShownAs::Time, false},
        {QStringLiteral("99:99.99"), QStringLiteral("   58.00 "), ShownAs::Time, false},
        // Laps: a time in each slot, in either form; none, blanks or no time alike.
        {QVariant(), noLaps, ShownAs::Laps, true},
        {QStringLiteral(""), noLaps, ShownAs::Laps, true},
        {laps({"   30.10 ", "   58.00 "}), laps({"   30.10", "   58.00"}), ShownAs::Laps, true},
        {laps({"   30.1#"}), laps({"   30.10"}), ShownAs::Laps, true},
        {laps({"99:99.99", "   58.00"}), laps({"", "   58.00"}), ShownAs::Laps, true},
        {laps({"   30.10", "   58.00"}), laps({"   30.10", "   58.01"}), ShownAs::Laps, false},
        {laps({"   30.10"}), noLaps, ShownAs::Laps, false},
        {laps({"", "", "   30.10"}), laps({"", "   30.10"}), ShownAs::Laps, false},
        // As stored (the master grids, the swimmer editors): Null, "" and 0 apart, padding
        // counts, a number read back as text is the same number.
        {QVariant(), QVariant(), ShownAs::Stored, true},
        {QVariant(), QStringLiteral(""), ShownAs::Stored, false},
        {QVariant(), 0, ShownAs::Stored, false},
        {QStringLiteral(""), 0, ShownAs::Stored, false},
        {QStringLiteral("みなとＳＣ"), QStringLiteral("みなとＳＣ  "), ShownAs::Stored, false},
        {QStringLiteral("   58.00 "), QStringLiteral("   58.00"), ShownAs::Stored, false},
        {QStringLiteral("A"), QStringLiteral("a"), ShownAs::Stored, false},
        {5, QStringLiteral("5"), ShownAs::Stored, true},
        {qint16(5), 5, ShownAs::Stored, true},
        {true, false, ShownAs::Stored, false},
        {true, true, ShownAs::Stored, true},
    };
    for (const AlikeCase& c : cases) {
        const std::string shown = c.a.toString().toStdString() + " / " + c.b.toString().toStdString();
        EXPECT_EQ(c.alike, showsAlike(c.a, c.b, c.shown)) << shown;
        EXPECT_EQ(c.alike, showsAlike(c.b, c.a, c.shown)) << shown;
    }
}

// The given lanes of heat 1 of event 1, as stored now.
BaselineRows readLanes(const QList<int>& lanes) {
    QStringList marks;
    QVariantList params;
    for (int lane : lanes) {
        marks << QStringLiteral("?");
        params << lane;
    }
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT * FROM 記録マスター WHERE UID = 1 AND 組 = 1 AND 水路 IN (%1)").arg(marks.join(u',')), params,
        dbOpenSnapshot);
    return BaselineRows::of(rs, QStringLiteral("水路"));
}

// What another writer changed, as "index: fields" (a row gone: "index: gone").
QStringList namesOf(const QList<OtherWrite>& others) {
    QStringList names;
    for (const OtherWrite& other : others)
        names << QString::number(other.row) + QStringLiteral(": ") +
                     (other.deleted ? QStringLiteral("gone") : other.fields.join(u','));
    return names;
}

// Compares `save`'s rows with what is stored now, as a save does inside its transaction.
QList<OtherWrite> compared(GuardedSave& save) {
    Transaction tx(gwsMain);
    EXPECT_TRUE(save.compare());
    return save.otherWrites();
}

// What another writer changed of `columns` of the given lanes of heat 1 of event 1 since
// `loaded`, every change asked about; a lane without a row shows as an empty lane.
QStringList laneChanges(const BaselineRows& loaded, const QList<int>& lanes, const QStringList& columns) {
    QList<SavedField> fields;
    for (const ComparedField& field : laneFields(columns))
        fields << SavedField{field.column, field.shown, {}, field.group};
    GuardedSave save;
    save.setAskAbout(GuardedSave::AskAbout::EveryChange);
    for (int lane : lanes) {
        SavedRow row;
        row.table = QStringLiteral("記録マスター");
        row.where = QStringLiteral("UID = 1 AND 組 = 1 AND 水路 = ?");
        row.whereValues = {lane};
        row.fields = fields;
        if (loaded.has(lane)) {
            QVariantList values;
            for (const SavedField& field : std::as_const(fields)) values << loaded.valueOf(lane, field.column);
            row.loaded = values;
        }
        row.shown = row.loaded.value_or(QVariantList(fields.size()));
        row.missingIsEmpty = true;
        save.add(row);
    }
    return namesOf(compared(save));
}

class BaselineRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.addEvent({.uid = 1, .round = QStringLiteral("予選")});
        // Lanes 1-5 as the seeding writes them (every result column Null), lane 6 none.
        for (int lane = 1; lane <= 5; ++lane) meet.addLane({.uid = 1, .heat = 1, .lane = lane, .swimmer = 10 + lane});
        two = meet.openSecondTerminal(twoWs);
    }
    // Another writer's statement on heat 1 of event 1.
    void other(const QString& sql, const QVariantList& params = {}) { two.Execute(sql, params); }

    MeetFixture meet;
    Workspace twoWs;
    Database two;
};

TEST_F(BaselineRowsTest, ExactlyTheLanesAndFieldsAnotherWriterChangedAreNamed) {
    const QList<int> lanes{1, 2, 3, 4, 5, 6, 7};
    const BaselineRows loaded = readLanes(lanes);
    // The heat editor writes lane 1 whole (blanks where the seeding left Null, its own
    // time form); the intake writes lane 2's time in its form; lane 3 gets a time and a
    // standard; lane 4 loses its row; lane 6 gets an empty row, lane 7 one with a
    // swimmer.
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '', 引継タイム１ = '', 中間記録 = '', 新記録印刷マーク = '',"
                         " エントリータイム = '99:99.99', 予選タイム = '', 失格泳者 = 0, ラップ１ = ?, ラップ２ = ?,"
                         " 標準１ = '', LapCount = 0, 事由表示 = 0 WHERE UID = 1 AND 水路 = 1"),
          {QString(180, u' '), QString(180, u' ')});
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00' WHERE UID = 1 AND 水路 = 2"));
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   59.10 ', 標準１ = 'A' WHERE UID = 1 AND 水路 = 3"));
    other(QStringLiteral("DELETE FROM 記録マスター WHERE UID = 1 AND 水路 = 4"));
    other(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号, ゴール) VALUES (1, 1, 6, 0, '')"));
    other(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 選手番号) VALUES (1, 1, 7, 21)"));
    const QStringList columns{"選手番号", "ゴール", "引継タイム１", "中間記録", "新記録印刷マーク", "エントリータイム",
                              "予選タイム", "失格泳者", "ラップ１", "ラップ２", "標準１", "LapCount", "事由表示"};
    // Lanes 2, 3, 4 and 7, by their index among `lanes`.
    EXPECT_EQ((QStringList{"1: ゴール", "2: ゴール,標準１", "3: 選手番号", "6: 選手番号"}), laneChanges(loaded, lanes, columns));

    // A field the save does not write is not its concern.
    EXPECT_EQ(QStringList{"0: ゴール"}, laneChanges(loaded, {3}, {"選手番号", "ゴール"}));
    EXPECT_TRUE(laneChanges(loaded, {3}, {"選手番号"}).isEmpty());
}

TEST_F(BaselineRowsTest, ARowTakenAfterASaveIsWhatTheNextSaveComparesWith) {
    BaselineRows loaded = readLanes({1, 2});
    other(QStringLiteral("UPDATE 記録マスター SET ゴール = '   58.00 ' WHERE UID = 1 AND 水路 IN (1, 2)"));
    const BaselineRows now = readLanes({1, 2});
    loaded.take(now, {1});
    EXPECT_EQ(QStringList{"1: ゴール"}, laneChanges(loaded, {1, 2}, {"ゴール"}));
}

// A grid screen: the fields it writes are the cells the operator changed (a cell that
// showed a default counts, every field of a row never loaded); a conflict is such a
// field that another writer changed since, compared with what the operator agreed to
// write over once asked; a row gone is a conflict whatever it held.
class GridRowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.insert(QStringLiteral("所属"), {{"所属番号", 7}, {"所属名", "みなとＳＣ"}, {"ヨミガナ", QVariant()}});
        loaded.take(stored(7), {7});
        loaded.putShown(7, kShown);
        two = meet.openSecondTerminal(twoWs);
    }
    static BaselineRows stored(int number) {
        return BaselineRows::readRow(QStringLiteral("所属"), QStringLiteral("所属番号"), number);
    }
    // Affiliation 7 as a save compares it: `base` what it compares with, its stored
    // fields as stored (sameStoredValue); `changedHere` the fields it writes (none:
    // deleted here); `missingIsEmpty` a row gone shows as a row of nothing.
    static SavedRow row7(const BaselineRows& base, std::optional<QStringList> changedHere, bool missingIsEmpty = false) {
        SavedRow row;
        row.table = QStringLiteral("所属");
        row.where = QStringLiteral("所属番号 = ?");
        row.whereValues = {7};
        row.name = QStringLiteral("1行目");
        QVariantList values;
        for (const QString& field : {QStringLiteral("所属番号"), QStringLiteral("所属名"), QStringLiteral("ヨミガナ")}) {
            row.fields << SavedField{field, ShownAs::Stored, {}};
            values << base.valueOf(7, field);
        }
        if (base.has(7)) row.loaded = values;
        if (changedHere) {
            row.shown = values;
            row.changedHere = changedHere;
            row.goneIsAsked = true;
        }
        row.missingIsEmpty = missingIsEmpty;
        return row;
    }
    QStringList conflicts(const BaselineRows& base, const QStringList& cells) const {
        GuardedSave save;
        save.add(row7(base, loaded.fieldsChangedHere(7, cells)));
        return namesOf(compared(save));
    }

    const QStringList kFields{QStringLiteral("所属番号"), QStringLiteral("所属名"), QString(), QStringLiteral("ヨミガナ")};
    const QStringList kShown{QStringLiteral("7"), QStringLiteral("みなとＳＣ"), QStringLiteral("(not stored)"), QString()};
    MeetFixture meet;
    Workspace twoWs;
    Database two;
    BaselineRows loaded{kFields};
};

TEST_F(GridRowsTest, ARowWritesTheFieldsChangedHereEveryFieldWhenNeverLoaded) {
    struct Case {
        const char* what;
        int key;
        QStringList cells;
        QStringList written;
    };
    const Case cases[] = {
        {"nothing typed", 7, kShown, {}},
        {"the name typed", 7, {"7", "みなとスイミング", "(not stored)", ""}, {"所属名"}},
        {"a column not stored typed", 7, {"7", "みなとＳＣ", "typed", ""}, {}},
        {"the name padded", 7, {"7", "みなとＳＣ ", "(not stored)", ""}, {"所属名"}},
        {"a row never loaded", 0, kShown, {"所属番号", "所属名", "ヨミガナ"}},
    };
    for (const Case& c : cases) EXPECT_EQ(loaded.fieldsChangedHere(c.key, c.cells), c.written) << c.what;

    // A cell that showed a default in place of the stored value is written as if typed.
    loaded.putShown(7, kShown, {4});
    EXPECT_EQ(loaded.fieldsChangedHere(7, kShown), QStringList{QStringLiteral("ヨミガナ")});
    EXPECT_EQ(loaded.columnOf(QStringLiteral("ヨミガナ")), 4);
}

TEST_F(GridRowsTest, AConflictIsAFieldChangedHereThatAnotherWriterChangedSince) {
    const QStringList typed{"7", "みなとスイミング", "(not stored)", ""};
    // Another writer gave the reading: the operator's name is no conflict.
    two.Execute(QStringLiteral("UPDATE 所属 SET ヨミガナ = 'ﾐﾅﾄ' WHERE 所属番号 = 7"));
    EXPECT_TRUE(conflicts(loaded, typed).isEmpty());

    // ... then padded the name: the operator would write over it.
    two.Execute(QStringLiteral("UPDATE 所属 SET 所属名 = 'みなとＳＣ  ' WHERE 所属番号 = 7"));
    EXPECT_EQ(conflicts(loaded, typed), QStringList{"0: 所属名"});

    // Once the operator agreed to write over it, only a change after that counts.
    BaselineRows agreed = loaded;
    agreed.take(stored(7), {7});
    EXPECT_TRUE(conflicts(agreed, typed).isEmpty());
    EXPECT_EQ(agreed.fieldsChangedHere(7, typed), QStringList{QStringLiteral("所属名")}) << "the cells stay as loaded";

    // A row gone is named, even where it held nothing in the fields written, and even
    // where this screen changed nothing of it.
    two.Execute(QStringLiteral("DELETE FROM 所属 WHERE 所属番号 = 7"));
    EXPECT_EQ(conflicts(agreed, {"7", "みなとＳＣ", "(not stored)", "ﾐﾅﾄ"}), QStringList{"0: gone"});
    EXPECT_EQ(conflicts(agreed, kShown), QStringList{"0: gone"});
    GuardedSave lane;
    lane.add(row7(loaded, QStringList{QStringLiteral("ヨミガナ")}, true));
    EXPECT_TRUE(compared(lane).isEmpty()) << "a lane gone that held nothing is no change";
    // Agreeing to that leaves nothing to compare with.
    agreed.take(stored(7), {7});
    EXPECT_TRUE(conflicts(agreed, typed).isEmpty());
}

// A row deleted here compares every field as stored; gone meanwhile, it is no change.
TEST_F(GridRowsTest, AWholeRowComparesEveryFieldAsStored) {
    const auto deleted = [this] {
        GuardedSave save;
        save.add(row7(loaded, std::nullopt));
        return namesOf(compared(save));
    };
    EXPECT_TRUE(deleted().isEmpty());
    two.Execute(QStringLiteral("UPDATE 所属 SET ヨミガナ = '' WHERE 所属番号 = 7"));  // Null to ""
    EXPECT_EQ(deleted(), QStringList{"0: ヨミガナ"});
    two.Execute(QStringLiteral("DELETE FROM 所属 WHERE 所属番号 = 7"));
    EXPECT_TRUE(deleted().isEmpty());
    // Rows put as values: a swimmer's record, and an entry's flags.
    BaselineRows flags;
    flags.put(3, {QStringLiteral("不参加"), QStringLiteral("オープン")}, {false, true});
    EXPECT_EQ(flags.valueOf(3, QStringLiteral("不参加")), QVariant(false));
    EXPECT_EQ(flags.valueOf(3, QStringLiteral("オープン")), QVariant(true));
    EXPECT_TRUE(flags.has(3));
    EXPECT_FALSE(flags.has(4));
}

}  // namespace
