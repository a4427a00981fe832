// Recordset semantics: positions, finds with criteria texts, bookmarks,
// AddNew/Edit/Update/Delete, Null and Yes/No values, table-type seek.
#include <QDateTime>

#include "DbTestFixture.h"

// Gives each test four ACCESS_TABLE rows and three swimmers with the numbers 10, 20 and 30. The
// expected counts, positions and sums below are worked out from exactly these rows, so adding or
// changing one here breaks tests far away. A test that needs other data adds it itself, as the one
// with swimmer 40 does.
class RecordsetTest : public DbTest {
protected:
    // The base set-up has to run first, since the lines after it already write through db.
    void SetUp() override {
        DbTest::SetUp();
        // The values go in by column position: 番号, lUID, 組, フラグ and a last column left Null. Only
        // (1001, 0, 0) and (1016, 5, 3) have the flag set, which the find tests count on, and the
        // test that orders by rowid also relies on this order of insertion.
        db.Execute(QStringLiteral("INSERT INTO ACCESS_TABLE VALUES (1001, 0, 0, 1, NULL), (1016, 5, 2, 0, NULL),"
                                  " (1016, 5, 3, 1, NULL), (1016, 0, 0, 0, NULL)"));
        // Added as 30, 10, 20, so a test that expects 10, 20, 30 proves the order of the key and
        // not the order of insertion.
        addSwimmer(30, QStringLiteral("山田"), 2, true);
        // The swimmer with neither 学年 nor オープン: the Null cases of the tests below all use number
        // 10.
        addSwimmer(10, QStringLiteral("佐藤"), QVariant(), QVariant());
        // The apostrophe makes the criteria and seeks on this name go through quote handling, and
        // the Latin letters let them check that case is ignored.
        addSwimmer(20, QStringLiteral("O'Brien"), 3, false);
    }
};

// With no rows Bof and Eof hold together, and whatever needs a row raises NoCurrentRecord. That
// includes MoveFirst, so a caller that may get an empty result has to test Eof before it rewinds.
TEST_F(RecordsetTest, EmptyRecordsetIsAtBothEndsAndHasNoCurrentRow) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 < 0"));
    EXPECT_TRUE(rs.Bof());
    EXPECT_TRUE(rs.Eof());
    EXPECT_EQ(0, rs.RecordCount());
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, rs.MoveFirst());
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, rs.value(QStringLiteral("氏名")));
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, rs.Edit());
}

TEST_F(RecordsetTest, MovesWalkTheRowsAndStopAtTheEnds) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 選手番号 FROM 選手マスター ORDER BY 選手番号"), dbOpenSnapshot);
    EXPECT_EQ(3, rs.RecordCount());
    QList<int> seen;
    // A recordset opens on its first row, so the loop needs no MoveFirst. It ends one step past
    // row 30, and the moves below start from that place.
    while (!rs.Eof()) {
        seen.append(rs.value(QStringLiteral("選手番号")).toInt());
        rs.MoveNext();
    }
    EXPECT_EQ((QList<int>{10, 20, 30}), seen);
    // One step past the last row is allowed, a second is an error. The failed move changes
    // nothing: the MovePrevious after it still lands on 30.
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, rs.MoveNext());
    rs.MovePrevious();
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());
    // Move counts from the current row: from position 2 (number 30) two back is position 0 (number
    // 10).
    rs.Move(-2);
    EXPECT_EQ(10, rs.value(QStringLiteral("選手番号")).toInt());
    rs.MovePrevious();
    EXPECT_TRUE(rs.Bof());
    // Bof and Eof are both true only for an empty recordset; before the first of three rows Eof
    // stays false.
    EXPECT_FALSE(rs.Eof());
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, rs.MovePrevious());
    rs.MoveLast();
    // AbsolutePosition counts from 0, so the last of three rows is 2.
    EXPECT_EQ(2, rs.AbsolutePosition());
}

TEST_F(RecordsetTest, FindWithTheCriteriaTextsOfTheWriteMarks) {
    // Opened by table name and with both deny options, so the finds run on a recordset that holds
    // the table for itself.
    Recordset rs = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyWrite | dbDenyRead);
    struct Case {
        const char* criteria;
        bool found;
        bool flag;
    };
    // Each criteria text names all three key columns. The last two differ from stored rows in one
    // part (組 4) or have a 番号 that no row has, so both must miss.
    const Case cases[] = {
        {"番号=1001 and lUID=0 and 組=0", true, true},
        {"番号=1016 and lUID=5 and 組=2", true, false},
        {"番号=1016 and lUID=5 and 組=3", true, true},
        {"番号=1016 and lUID=0 and 組=0", true, false},
        {"番号=1016 and lUID=5 and 組=4", false, false},
        {"番号=1999 and lUID=0 and 組=0", false, false},
    };
    // FindFirst searches from the first row whatever the case before it left behind, so the cases
    // do not depend on their order.
    for (const Case& c : cases) {
        rs.FindFirst(QString::fromUtf8(c.criteria));
        EXPECT_EQ(!c.found, rs.NoMatch()) << c.criteria;
        // The flag is read only after a match: a miss leaves some other row current, and its flag
        // would say nothing about the criteria.
        if (c.found) EXPECT_EQ(c.flag, rs.value(QStringLiteral("フラグ")).toBool()) << c.criteria;
    }
}

TEST_F(RecordsetTest, FindNextLastAndPreviousWalkTheMatches) {
    // The order by rowid makes the walk predictable: 1001, then 1016 with 組 2, 3 and 0. Without it
    // the steps below would rest on whatever order the engine picks.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE ORDER BY rowid"));
    rs.FindFirst(QStringLiteral("番号 = 1016"));
    EXPECT_EQ(5, rs.value(QStringLiteral("lUID")).toInt());
    EXPECT_EQ(2, rs.value(QStringLiteral("組")).toInt());
    // FindNext starts behind the current row. If it looked at the current row too, it would stay
    // on 組 2 for ever, and a loop over the matches would not end.
    rs.FindNext(QStringLiteral("番号 = 1016"));
    EXPECT_EQ(3, rs.value(QStringLiteral("組")).toInt());
    rs.FindNext(QStringLiteral("番号 = 1016"));
    EXPECT_EQ(0, rs.value(QStringLiteral("組")).toInt());
    rs.FindNext(QStringLiteral("番号 = 1016"));
    EXPECT_TRUE(rs.NoMatch());
    EXPECT_EQ(0, rs.value(QStringLiteral("組")).toInt());  // position kept
    // FindLast searches from the end, not from the kept position. Rows 1 and 3 have the flag, so
    // it gives row 3 (組 3), and FindPrevious from there gives row 1 (番号 1001).
    rs.FindLast(QStringLiteral("フラグ = True"));
    EXPECT_EQ(3, rs.value(QStringLiteral("組")).toInt());
    rs.FindPrevious(QStringLiteral("フラグ = True"));
    EXPECT_EQ(1001, rs.value(QStringLiteral("番号")).toInt());
}

TEST_F(RecordsetTest, FindComparesTextsCaseInsensitivelyAndTakesJetQuotesAndWildcards) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"));
    // The doubled quote stands for one, so the text sought is o'brien; it matches the stored
    // O'Brien because the comparison ignores case.
    rs.FindFirst(QStringLiteral("氏名 = 'o''brien'"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(20, rs.value(QStringLiteral("選手番号")).toInt());
    // Double quotes delimit a text here, where SQLite itself would take them for a name, and *
    // stands for any run of characters, where SQLite has %.
    rs.FindFirst(QStringLiteral("氏名 Like \"山*\""));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());
    // Only swimmer 10 has no grade. Is Null has to be understood as an operator, since a
    // comparison with = never matches a Null.
    rs.FindFirst(QStringLiteral("学年 Is Null"));
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(10, rs.value(QStringLiteral("選手番号")).toInt());
}

TEST_F(RecordsetTest, NullAndYesNoValuesReadAsTheColumnsTypes) {
    // An empty text in a Yes/No column is a value SQLite lets in, as column types do not bind it.
    // The read at the end of this test has to cope with it.
    db.Execute(QStringLiteral("INSERT INTO 選手マスター (選手番号, オープン) VALUES (40, '')"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"), dbOpenSnapshot);
    rs.FindFirst(QStringLiteral("選手番号 = 10"));
    // Null arrives as an invalid QVariant, not as 0. Code that calls toInt() on it at once cannot
    // tell a missing grade from grade 0, so it has to ask isValid() or isNull() first.
    QVariant grade = rs.value(QStringLiteral("学年"));
    EXPECT_FALSE(grade.isValid());  // Null
    EXPECT_TRUE(rs.Fields(QStringLiteral("学年")).isNull());
    QVariant open = rs.value(QStringLiteral("オープン"));
    // The type comes from the column and not from the stored value: even a Null gives a Bool
    // variant here, so a Yes/No column never shows up as an invalid value the way 学年 does.
    EXPECT_EQ(QMetaType::Bool, open.typeId());
    EXPECT_FALSE(open.toBool());  // Null Yes/No reads False
    rs.FindFirst(QStringLiteral("選手番号 = 30"));
    EXPECT_EQ(QMetaType::Bool, rs.value(QStringLiteral("オープン")).typeId());
    EXPECT_TRUE(rs.value(QStringLiteral("オープン")).toBool());
    EXPECT_EQ(QMetaType::Int, rs.value(QStringLiteral("学年")).typeId());
    EXPECT_EQ(QMetaType::QString, rs.value(QStringLiteral("氏名")).typeId());
    rs.FindFirst(QStringLiteral("選手番号 = 40"));
    EXPECT_FALSE(rs.value(QStringLiteral("オープン")).toBool());  // "" reads False
}

TEST_F(RecordsetTest, AddNewUpdateAddsARowThatLastModifiedFinds) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"));
    rs.MoveFirst();
    // AddNew fills a separate buffer while number 10 stays the current row, so after Update a
    // plain read still gives 10. The new row is reached through LastModified.
    rs.AddNew();
    rs.setValue(QStringLiteral("選手番号"), 50);
    rs.setValue(QStringLiteral("氏名"), QStringLiteral("新人"));
    rs.setValue(QStringLiteral("オープン"), true);
    rs.setValue(QStringLiteral("生年月日"), QDateTime(QDate(2010, 4, 2), QTime(0, 0)));
    rs.Update();
    EXPECT_EQ(10, rs.value(QStringLiteral("選手番号")).toInt());  // the current row stays
    // The added row counts at once, without a Requery: three swimmers and the new one make 4.
    EXPECT_EQ(4, rs.RecordCount());
    // LastModified is a bookmark, so going to the new row takes an assignment to the recordset's
    // own bookmark; calling LastModified alone moves nothing.
    rs.setBookmark(rs.LastModified());
    EXPECT_EQ(50, rs.value(QStringLiteral("選手番号")).toInt());
    EXPECT_EQ(QStringLiteral("新人"), rs.value(QStringLiteral("氏名")).toString());
    EXPECT_TRUE(rs.value(QStringLiteral("オープン")).toBool());
    EXPECT_EQ(QDate(2010, 4, 2), rs.value(QStringLiteral("生年月日")).toDateTime().date());
    // A second recordset asks the database again, which shows that the row was written and is not
    // just held by rs.
    Recordset check = db.OpenRecordset(QStringLiteral("SELECT オープン FROM 選手マスター WHERE 選手番号 = 50"), dbOpenSnapshot);
    EXPECT_TRUE(check.value(QStringLiteral("オープン")).toBool());
    // A Yes/No column reads as Bool and would hide how the value is stored. The expression has no
    // such column type, so typeof and the value come through as the text integer:1.
    Recordset raw = db.OpenRecordset(QStringLiteral("SELECT typeof(オープン) || ':' || オープン AS t FROM 選手マスター WHERE 選手番号 = 50"), dbOpenSnapshot);
    EXPECT_EQ(QStringLiteral("integer:1"), raw.value(QStringLiteral("t")).toString());  // Yes stored as 1
}

TEST_F(RecordsetTest, AddNewOnAnEmptyRecordsetThenMoveLast) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー"));
    ASSERT_TRUE(rs.Eof());
    // AddNew needs no current row, unlike Edit, which raises NoCurrentRecord on an empty
    // recordset.
    rs.AddNew();
    rs.setValue(QStringLiteral("選手番号"), 1);
    rs.setValue(QStringLiteral("種目"), QStringLiteral("自由形"));
    rs.Update();
    // The recordset was opened with no rows, so MoveLast succeeds only if Update has added the new
    // one to it.
    rs.MoveLast();
    EXPECT_EQ(QStringLiteral("自由形"), rs.value(QStringLiteral("種目")).toString());
}

TEST_F(RecordsetTest, EditUpdateWritesBackAndCancelUpdateDrops) {
    // The list in braces supplies the value for the question mark, so the recordset holds swimmer
    // 20 alone.
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), {20});
    rs.Edit();
    rs.setValue(QStringLiteral("学年"), 5);
    // While an edit is open a read gives the pending value, 5, though the database still has 3.
    // CancelUpdate throws the buffer away and the same read gives 3 again.
    EXPECT_EQ(5, rs.value(QStringLiteral("学年")).toInt());  // the buffer
    rs.CancelUpdate();
    EXPECT_EQ(3, rs.value(QStringLiteral("学年")).toInt());
    // The cancelled edit is over, so a new Edit is needed before anything can be assigned.
    rs.Edit();
    rs.setValue(QStringLiteral("学年"), 6);
    // An invalid QVariant writes Null, the counterpart of how Null is read.
    rs.setValue(QStringLiteral("氏名"), QVariant());
    rs.Update();
    Recordset check = db.OpenRecordset(QStringLiteral("SELECT 学年, 氏名 FROM 選手マスター WHERE 選手番号 = 20"), dbOpenSnapshot);
    EXPECT_EQ(6, check.value(QStringLiteral("学年")).toInt());
    EXPECT_TRUE(check.Fields(QStringLiteral("氏名")).isNull());
}

// A single-precision column keeps the number it shows: 26.8 is stored as 26.8, not as
// the double of the single nearest to it, whoever reads the file; and a field an Edit
// takes out of its Update again is not written, whatever was assigned to it.
TEST_F(RecordsetTest, SinglesAreStoredAsTheyShowAndAFieldKeptStoredIsNotWritten) {
    db.Execute(QStringLiteral("CREATE TABLE 温度 (番号 INTEGER, 室温 SINGLE, 水温 SINGLE)"));
    db.Execute(QStringLiteral("INSERT INTO 温度 VALUES (1, 30, 26.123456789)"));
    // Reads what the database holds and not what the recordset makes of it: the cast is done in
    // SQL, so the text has every stored digit, where a field of a SINGLE column gives only single
    // precision. Each call opens a new snapshot and so sees the latest write.
    const auto storedText = [this](const char* column) {
        Recordset rs = db.OpenRecordset(QStringLiteral("SELECT CAST(%1 AS TEXT) AS t FROM 温度").arg(QString::fromUtf8(column)),
                                        dbOpenSnapshot);
        return rs.value(QStringLiteral("t")).toString();
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 温度 WHERE 番号 = 1"));
    rs.Edit();
    rs.setValue(QStringLiteral("室温"), 26.8);
    rs.setValue(QStringLiteral("水温"), 0.1);
    // Takes 水温 out of the edit again: the 0.1 assigned just before is dropped, and the buffer goes
    // back to the value read from the row.
    rs.keepStored(QStringLiteral("水温"));
    EXPECT_NEAR(26.123457, rs.value(QStringLiteral("水温")).toDouble(), 1e-5);  // the buffer as read
    rs.Update();
    EXPECT_EQ(QStringLiteral("26.8"), storedText("室温"));
    // All the digits are still there. Had Update written the buffer back, the number would have
    // been cut to what a single holds, about 26.123457.
    EXPECT_EQ(QStringLiteral("26.123456789"), storedText("水温"));
    EXPECT_EQ(26.8f, rs.value(QStringLiteral("室温")).toFloat());
    // A float bound as a parameter follows the same rule as a field. Widened to a double, 26.7f
    // would be about 26.70000076, and that is what the text would show.
    db.Execute(QStringLiteral("UPDATE 温度 SET 室温 = ?"), {QVariant(26.7f)});
    EXPECT_EQ(QStringLiteral("26.7"), storedText("室温"));
    // Update has closed the edit, so there is no buffer to take a field out of.
    EXPECT_DB_ERROR(dberr::UpdateWithoutEdit, rs.keepStored(QStringLiteral("水温")));
}

// The whole row at once gives what each field gives: stored values, Null and Yes/No as
// read, the edit buffer while editing, and no row where none is current.
TEST_F(RecordsetTest, TheRowsValuesAreTheFieldsValues) {
    // Builds the expected row field by field, so that rowValues() is checked against the other way
    // of reading and not against a list written out here.
    const auto fieldValues = [](const Recordset& rs) {
        QVariantList values;
        for (int i = 0; i < rs.FieldCount(); ++i) values << rs.Fields(i).Value();
        return values;
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"));
    // The three rows cover a grade that is Null and オープン as Null, No and Yes.
    for (; !rs.Eof(); rs.MoveNext()) {
        const QVariantList row = rs.rowValues();
        // Stops here when the lengths differ, since a comparison of the values would then say
        // little about the cause.
        ASSERT_EQ(rs.FieldCount(), row.size());
        EXPECT_EQ(fieldValues(rs), row);
    }
    rs.MoveFirst();
    EXPECT_FALSE(rs.value(QStringLiteral("学年")).isValid());  // 佐藤 (10): Null
    rs.Edit();
    rs.setValue(QStringLiteral("学年"), 4);
    // A number is assigned to a Yes/No field on purpose: both ways of reading have to give the
    // buffered value in the same type.
    rs.setValue(QStringLiteral("オープン"), 1);
    EXPECT_EQ(fieldValues(rs), rs.rowValues());
    // Agreement alone would also hold if both ways read the stored row. The 4 exists only in the
    // buffer, so finding it proves that the buffer is what they read.
    EXPECT_TRUE(rs.rowValues().contains(QVariant(4)));
    rs.CancelUpdate();
    EXPECT_EQ(fieldValues(rs), rs.rowValues());
    Recordset none = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 < 0"), dbOpenSnapshot);
    EXPECT_DB_ERROR(dberr::NoCurrentRecord, none.rowValues());
}

// Texts repeated from row to row (codes, blanks) read as stored, each row's its own: a
// change of one row's text leaves the others as they are.
TEST_F(RecordsetTest, RepeatedTextsReadAsStoredAndChangeRowByRow) {
    // Runs of equal texts are broken by a Null, an empty text, leading blanks and a text that
    // differs only by a blank at its end. Each would come out wrong if a text were reused for a
    // row that merely resembles the one before it.
    QVariantList stored = {QStringLiteral("自由形"), QStringLiteral("自由形"), QVariant(), QStringLiteral("自由形"),
                           QStringLiteral(""),     QStringLiteral(""),     QStringLiteral("  50"), QStringLiteral("  50"),
                           QStringLiteral("自由形 ")};
    // A few values in turn, more of them than are kept, twice over.
    for (int i = 0; i < 14; ++i) stored << QStringLiteral("種%1").arg(i % 7);
    // The index goes in as 選手番号, and the recordset is ordered by it, so the row at position i
    // belongs to stored[i]. The same text goes into two columns, so that a change of one can be
    // checked against the other.
    for (int i = 0; i < stored.size(); ++i)
        db.Execute(QStringLiteral("INSERT INTO エントリー (選手番号, 種目, 距離) VALUES (?, ?, ?)"), {i, stored[i], stored[i]});
    // Collects one column from top to bottom and leaves the recordset at Eof; a caller has to move
    // to a row before it reads or edits again.
    auto read = [&](Recordset& rs, const QString& field) {
        QVariantList values;
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) values << rs.value(field);
        return values;
    };
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM エントリー ORDER BY 選手番号"));
    EXPECT_EQ(read(rs, QStringLiteral("種目")), stored);
    EXPECT_EQ(read(rs, QStringLiteral("距離")), stored);
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
        // Checked apart from the values because Null and an empty text must not be mixed up:
        // position 2 is Null, positions 4 and 5 are empty texts.
        EXPECT_EQ(rs.value(QStringLiteral("種目")).isNull(), stored[rs.AbsolutePosition()].isNull());
        EXPECT_EQ(rs.value(QStringLiteral("距離")).isNull(), stored[rs.AbsolutePosition()].isNull());
    }
    rs.MoveFirst();
    // Position 1 is the second 自由形. Positions 0 and 3 hold the same text, so a text shared between
    // rows would show there after the edit.
    rs.Move(1);
    rs.Edit();
    rs.setValue(QStringLiteral("種目"), QStringLiteral("背泳ぎ"));
    rs.Update();
    QVariantList changed = stored;
    changed[1] = QStringLiteral("背泳ぎ");
    EXPECT_EQ(read(rs, QStringLiteral("種目")), changed);
    // The edited row's 距離 had the same text as its 種目 and must still have it.
    EXPECT_EQ(read(rs, QStringLiteral("距離")), stored);
}

TEST_F(RecordsetTest, WritingWithoutEditOrOnReadOnlyRecordsetsIsRefused) {
    // A snapshot refuses at Edit and AddNew, before any value is assigned, so no work is lost at
    // Update.
    Recordset snap = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot);
    EXPECT_DB_ERROR(dberr::ReadOnly, snap.Edit());
    EXPECT_DB_ERROR(dberr::ReadOnly, snap.AddNew());
    Recordset dyn = db.OpenRecordset(QStringLiteral("選手マスター"));
    // Assigning needs an open edit even on a recordset that can be written. Without this rule a
    // forgotten Edit would go unnoticed.
    EXPECT_DB_ERROR(dberr::UpdateWithoutEdit, dyn.setValue(QStringLiteral("学年"), 1));
    EXPECT_DB_ERROR(dberr::UpdateWithoutEdit, dyn.Update());
    // A row of a join does not stand for one row of one table, so the whole recordset is read-only
    // and Updatable() says so beforehand.
    Recordset join = db.OpenRecordset(QStringLiteral(
        "SELECT 選手マスター.氏名, エントリー.種目 FROM 選手マスター LEFT JOIN エントリー ON 選手マスター.選手番号 = エントリー.選手番号"));
    EXPECT_FALSE(join.Updatable());
    // One calculated column does not make the recordset read-only. Edit succeeds, and the refusal
    // comes only when that column is assigned.
    Recordset computed = db.OpenRecordset(QStringLiteral("SELECT 選手番号, 学年 * 2 AS 倍 FROM 選手マスター"));
    ASSERT_TRUE(computed.Updatable());
    computed.Edit();
    EXPECT_DB_ERROR(dberr::FieldNotUpdatable, computed.setValue(QStringLiteral("倍"), 1));
}

TEST_F(RecordsetTest, ValuesAreCheckedAgainstTheColumnType) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"));
    rs.Edit();
    // The check is made at the assignment and not at Update: 40000 is above 32767, the largest
    // 16-bit value. A refused value leaves the edit open, as the assignments after it show.
    EXPECT_DB_ERROR(dberr::TypeMismatch, rs.setValue(QStringLiteral("学年"), 40000));  // 16-bit column
    EXPECT_DB_ERROR(dberr::TypeMismatch, rs.setValue(QStringLiteral("学年"), QStringLiteral("abc")));
    EXPECT_DB_ERROR(dberr::FieldTooSmall, rs.setValue(QStringLiteral("記録"), QStringLiteral("123456789")));
    // Blanks around a number are accepted, while a text that is no number, such as abc above, is a
    // type mismatch.
    rs.setValue(QStringLiteral("学年"), QStringLiteral(" 2 "));
    EXPECT_EQ(2, rs.value(QStringLiteral("学年")).toInt());
    // Rounding half up would give 3 here. The old engine's conversions round a half to the even
    // neighbour, so 2.5 becomes 2.
    rs.setValue(QStringLiteral("学年"), 2.5);  // half to even
    EXPECT_EQ(2, rs.value(QStringLiteral("学年")).toInt());
    rs.CancelUpdate();
}

// A text stored longer than its column declares (as another program may write it) is held:
// an edit of the row may store a text up to its length, never longer; a new row keeps to the
// column.
TEST_F(RecordsetTest, AnEditOfATextStoredLongerThanItsColumnMayBeAsLong) {
    // Plain SQL is not held to the declared length, so this puts 10 characters into a column that
    // takes fewer than 9.
    db.Execute(QStringLiteral("UPDATE 選手マスター SET 記録 = '1234567890' WHERE 選手番号 = 10"));
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 10"));
    rs.Edit();
    rs.setValue(QStringLiteral("記録"), QStringLiteral("1234567899"));
    // Nine characters are still more than the column declares, but fewer than the ten stored, so
    // the edit may keep them.
    rs.setValue(QStringLiteral("記録"), QStringLiteral("123456789"));
    EXPECT_DB_ERROR(dberr::FieldTooSmall, rs.setValue(QStringLiteral("記録"), QStringLiteral("12345678901")));
    // Ten are accepted even after nine were assigned: the limit comes from the text stored in the
    // row and not from the one in the buffer.
    rs.setValue(QStringLiteral("記録"), QStringLiteral("1234567899"));
    rs.Update();
    EXPECT_EQ(db.OpenRecordset(QStringLiteral("SELECT 記録 FROM 選手マスター WHERE 選手番号 = 10"), dbOpenSnapshot)
                  .value(QStringLiteral("記録"))
                  .toString(),
              QStringLiteral("1234567899"));
    // A new row has no longer text to go by, so the same nine characters that the edit accepted
    // are refused.
    rs.AddNew();
    EXPECT_DB_ERROR(dberr::FieldTooSmall, rs.setValue(QStringLiteral("記録"), QStringLiteral("123456789")));
    rs.CancelUpdate();
}

TEST_F(RecordsetTest, DuplicateKeyIs3022AndTheRowStaysInTheBuffer) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"));
    rs.AddNew();
    rs.setValue(QStringLiteral("選手番号"), 10);
    // The failed Update keeps the buffer and the add mode. The caller can correct the key and call
    // Update again without AddNew and without entering the other fields anew.
    EXPECT_DB_ERROR(dberr::DuplicateKey, rs.Update());
    EXPECT_EQ(dbEditAdd, rs.EditMode());
    rs.setValue(QStringLiteral("選手番号"), 11);
    rs.Update();
    // Three swimmers and number 11; the refused attempt has added nothing.
    EXPECT_EQ(4, rs.RecordCount());
}

TEST_F(RecordsetTest, BookmarksSurviveEditsAndDeletesOfOtherRows) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター ORDER BY 選手番号"));
    rs.MoveLast();
    Recordset::Bookmark last = rs.bookmark();  // 30
    rs.MoveFirst();
    Recordset::Bookmark first = rs.bookmark();  // 10
    rs.Edit();
    rs.setValue(QStringLiteral("氏名"), QStringLiteral("佐藤二"));
    rs.Update();
    rs.MoveNext();  // 20
    // Delete does not move on. The deleted row stays current, and reading it raises RecordDeleted
    // until a move leaves it.
    rs.Delete();
    EXPECT_DB_ERROR(dberr::RecordDeleted, rs.value(QStringLiteral("氏名")));
    rs.MoveNext();
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());
    // The bookmark was taken before the edit of its own row and before the delete of the next one,
    // and it still leads to number 10 with the new name.
    rs.setBookmark(first);
    EXPECT_EQ(QStringLiteral("佐藤二"), rs.value(QStringLiteral("氏名")).toString());
    // Deleting row 20 moved number 30 one place forward. A bookmark that were a mere position
    // would now miss it.
    rs.setBookmark(last);
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());
    EXPECT_EQ(2, rs.RecordCount());
}

TEST_F(RecordsetTest, DeletingEveryRowInALoop) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM ACCESS_TABLE"));
    int n = 0;
    // Delete leaves the deleted row current, so MoveNext is needed in each round. The move has to
    // step to the next row without skipping one, which the count of 4 proves.
    while (!rs.Eof()) {
        rs.Delete();
        rs.MoveNext();
        ++n;
    }
    EXPECT_EQ(4, n);
    EXPECT_EQ(0, db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenSnapshot).RecordCount());
}

TEST_F(RecordsetTest, ForwardOnlyMovesOnlyForward) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 選手番号 FROM 選手マスター ORDER BY 選手番号"), dbOpenForwardOnly);
    // Readable straight after opening, as with the other types; MoveFirst is not just needless
    // here but refused.
    EXPECT_EQ(10, rs.value(QStringLiteral("選手番号")).toInt());
    rs.MoveNext();
    EXPECT_EQ(20, rs.value(QStringLiteral("選手番号")).toInt());
    EXPECT_DB_ERROR(dberr::InvalidOperation, rs.MovePrevious());
    EXPECT_DB_ERROR(dberr::InvalidOperation, rs.MoveFirst());
    // A bookmark is a way back, which this type does not offer. Bookmarkable() lets a caller find
    // that out without catching an error.
    EXPECT_DB_ERROR(dberr::InvalidOperation, rs.bookmark());
    EXPECT_FALSE(rs.Bookmarkable());
}

TEST_F(RecordsetTest, FieldsByNameAndIndex) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT 選手番号, 氏名 AS 名前 FROM 選手マスター WHERE 選手番号 = 30"));
    EXPECT_EQ(2, rs.FieldCount());
    // Name() gives the alias, while SourceTable(), Type() and Size() still describe the column
    // behind it.
    EXPECT_EQ(QStringLiteral("名前"), rs.Fields(1).Name());
    EXPECT_EQ(QStringLiteral("山田"), rs.Fields(1).Value().toString());
    EXPECT_EQ(QStringLiteral("選手マスター"), rs.Fields(1).SourceTable());
    EXPECT_EQ(dbText, rs.Fields(1).Type());
    EXPECT_EQ(20, rs.Fields(1).Size());
    EXPECT_EQ(dbLong, rs.Fields(QStringLiteral("選手番号")).Type());
    // An unknown name and an index out of range raise the same error. Two fields have the indexes
    // 0 and 1, so 2 is the first one outside.
    EXPECT_DB_ERROR(dberr::ItemNotFound, rs.Fields(QStringLiteral("氏名カナ")));
    EXPECT_DB_ERROR(dberr::ItemNotFound, rs.Fields(2));
}

TEST_F(RecordsetTest, TableTypeSeeksOnNamedIndexes) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable);
    // The index has to be chosen before Seek. It decides which column the key values are compared
    // with and in what order the moves walk.
    rs.setIndex(QStringLiteral("PrimaryKey"));
    rs.Seek(QStringLiteral("="), {20});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(QStringLiteral("O'Brien"), rs.value(QStringLiteral("氏名")).toString());
    rs.MoveNext();
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());  // index order
    // Equality has no neighbour to fall back on: 25 lies between 20 and 30 and is not found. From
    // the same key >= gives the next row, 30, and < the nearest one below, 20.
    rs.Seek(QStringLiteral("="), {25});
    EXPECT_TRUE(rs.NoMatch());
    rs.Seek(QStringLiteral(">="), {25});
    ASSERT_FALSE(rs.NoMatch());
    EXPECT_EQ(30, rs.value(QStringLiteral("選手番号")).toInt());
    rs.Seek(QStringLiteral("<"), {25});
    EXPECT_EQ(20, rs.value(QStringLiteral("選手番号")).toInt());

    // Changing the index changes the order of the moves as well, so MoveFirst now gives the first
    // row by カナ and not the lowest number.
    rs.setIndex(QStringLiteral("カナ"));
    rs.MoveFirst();
    EXPECT_EQ(QStringLiteral("O'Brien"), rs.value(QStringLiteral("カナ")).toString());
    rs.Seek(QStringLiteral("="), {QStringLiteral("o'brien")});  // the column's collation
    EXPECT_FALSE(rs.NoMatch());
    // 氏名 is a column of the table, but setIndex takes names of indexes, and none has this one.
    EXPECT_DB_ERROR(dberr::ItemNotFound, rs.setIndex(QStringLiteral("氏名")));
}

TEST_F(RecordsetTest, TableTypeSeekDeleteLoopAndAddThenMoveInIndexOrder) {
    db.Execute(QStringLiteral("INSERT INTO エントリー VALUES (10, '自由形', '50'), (20, '背泳ぎ', '100'), (10, '平泳ぎ', '100')"));
    // The index carries the table's name in front, yet setIndex below finds it as 選手番号 alone.
    // SQLite needs index names that are unique in the whole database, while the old names were
    // unique only within a table.
    db.Execute(QStringLiteral("CREATE INDEX エントリー_選手番号 ON エントリー (選手番号)"));
    Recordset rs = db.OpenRecordset(QStringLiteral("エントリー"), dbOpenTable, dbDenyRead | dbDenyWrite);
    rs.setIndex(QStringLiteral("選手番号"));
    rs.Seek(QStringLiteral("="), {10});
    // Seek is repeated after each Delete because the deleted row stays current. The loop ends when
    // no row with key 10 is left: two of the three rows go, one stays.
    while (!rs.NoMatch()) {
        rs.Delete();
        rs.Seek(QStringLiteral("="), {10});
    }
    EXPECT_EQ(1, rs.RecordCount());
    rs.AddNew();
    rs.setValue(QStringLiteral("選手番号"), 5);
    rs.Update();
    // The added row takes its place by the index and not at the end, so 5 comes before the
    // remaining 20.
    rs.MoveFirst();
    EXPECT_EQ(5, rs.value(QStringLiteral("選手番号")).toInt());
    // Seek belongs to table-type recordsets; one opened without a type refuses it even for a table
    // with a fitting index.
    EXPECT_DB_ERROR(dberr::NotSupported, db.OpenRecordset(QStringLiteral("エントリー")).Seek(QStringLiteral("="), {1}));
}

TEST_F(RecordsetTest, ClosedRecordsetAndUnopenedHandlesRefuse) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"));
    rs.Close();
    EXPECT_DB_ERROR(dberr::ObjectClosed, rs.MoveFirst());
    // A handle that was never opened gives ObjectNotSet, a closed one ObjectClosed, so a caller
    // can tell the two apart.
    Recordset none;
    EXPECT_DB_ERROR(dberr::ObjectNotSet, none.MoveFirst());
    Database closed;
    EXPECT_DB_ERROR(dberr::ObjectNotSet, closed.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE")));
    // A missing table gives the same error through SQL as through its bare name.
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("SELECT * FROM 無い表")));
    EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(QStringLiteral("無い表"), dbOpenTable));
}

TEST_F(RecordsetTest, AnSqlTextWithoutAStatementIsRefusedWithTheLayersError) {
    // Nothing to open: the name of no table, as the old engine answered.
    for (const QString& source : {QString(), QStringLiteral("   ")})
        for (const RecordsetTypeEnum type : {dbOpenSnapshot, dbOpenDynaset, dbOpenForwardOnly, dbOpenTable})
            EXPECT_DB_ERROR(dberr::ObjectNotFound, db.OpenRecordset(source, type)) << int(type);
    // Separators and comments only: no statement to run.
    for (const QString& sql : {QStringLiteral(";"), QStringLiteral(" -- nothing"), QStringLiteral("/* */ ;")}) {
        EXPECT_DB_ERROR(dberr::InvalidSqlStatement, db.OpenRecordset(sql, dbOpenSnapshot)) << sql.toStdString();
        // A parameter value does not change the answer: the missing statement is reported and not
        // a wrong number of values.
        EXPECT_DB_ERROR(dberr::InvalidSqlStatement, db.OpenRecordset(sql, {1}, dbOpenDynaset)) << sql.toStdString();
        EXPECT_DB_ERROR(dberr::InvalidSqlStatement, db.Execute(sql)) << sql.toStdString();
    }
    EXPECT_DB_ERROR(dberr::InvalidSqlStatement, db.Execute(QString()));
    // Creating the query is not refused; the error comes when it is opened or executed.
    QueryDef empty = db.CreateQueryDef(QString(), QString());
    EXPECT_DB_ERROR(dberr::InvalidSqlStatement, empty.OpenRecordset(dbOpenSnapshot));
    EXPECT_DB_ERROR(dberr::InvalidSqlStatement, empty.Execute());
    // The connection goes on working.
    EXPECT_EQ(3, db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount());
}

TEST_F(RecordsetTest, RequeryReadsChangesOfOthers) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot);
    EXPECT_EQ(3, rs.RecordCount());
    addSwimmer(60, QStringLiteral("後から"));
    // A snapshot does not see the row added by its own connection either. The count stays at 3
    // until Requery runs the source again.
    EXPECT_EQ(3, rs.RecordCount());
    rs.Requery();
    EXPECT_EQ(4, rs.RecordCount());
}

TEST_F(RecordsetTest, ChangingAKeyThatIsTheRowidKeepsTheRowReachable) {
    Recordset rs = db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 20"));
    rs.Edit();
    // Here the key is also what SQLite identifies the row by. The recordset has to take over the
    // new key after Update, or the second Edit would look for row 20, which no longer exists.
    rs.setValue(QStringLiteral("選手番号"), 21);
    rs.Update();
    rs.Edit();  // the row is found under its new key
    rs.setValue(QStringLiteral("学年"), 4);
    rs.Update();
    // Asks under the new key, and the grade shows that the second edit went to the same row.
    Recordset check = db.OpenRecordset(QStringLiteral("SELECT 学年 FROM 選手マスター WHERE 選手番号 = 21"), dbOpenSnapshot);
    EXPECT_EQ(4, check.value(QStringLiteral("学年")).toInt());
}

TEST_F(RecordsetTest, SeekWithoutAnIndexIs3019) {
    Recordset rs = db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable);
    // There is no fallback to the primary key, though 10 would be found by it.
    EXPECT_DB_ERROR(dberr::NoCurrentIndex, rs.Seek(QStringLiteral("="), {10}));
}

TEST_F(RecordsetTest, TempTablesAreWorkTablesOfTheConnectionAndTakeNoLocks) {
    db.Execute(QStringLiteral("CREATE TEMP TABLE EntryTemp (選手番号 LONG, 種目 TEXT(10))"));
    db.Execute(QStringLiteral("INSERT INTO EntryTemp VALUES (1, 'a')"));
    Workspace ws2;
    // A second connection to the same file. It can create a temp table of the same name because
    // SQLite keeps temp tables for each connection apart.
    Database db2 = ws2.OpenDatabase(path());
    db2.Execute(QStringLiteral("CREATE TEMP TABLE EntryTemp (選手番号 LONG, 種目 TEXT(10))"));
    db2.Execute(QStringLiteral("INSERT INTO EntryTemp VALUES (2, 'b')"));
    // Both ask for the table alone. On a shared table one would have to shut the other out; here
    // both succeed.
    Recordset a = db.OpenRecordset(QStringLiteral("EntryTemp"), dbOpenTable, dbDenyRead | dbDenyWrite);
    Recordset b = db2.OpenRecordset(QStringLiteral("EntryTemp"), dbOpenTable, dbDenyRead | dbDenyWrite);
    a.Edit();
    b.Edit();  // the same rowid in another connection's own table
    b.setValue(QStringLiteral("種目"), QStringLiteral("c"));
    // Goes through while the other connection's edit is still open, so neither of them holds a
    // lock the other runs into.
    b.Update();
    a.CancelUpdate();
    EXPECT_EQ(1, a.value(QStringLiteral("選手番号")).toInt());
    // Work tables are left out of the list, so code that walks the tables of the database does not
    // meet them.
    EXPECT_FALSE(db.TableNames().contains(QStringLiteral("EntryTemp")));
}

// SQL passed through as written: SQLite's dialect and the names as stored. The layer
// reads no names for it (so a spelling the layer would fold is not found) and the
// recordset is read-only.
TEST_F(RecordsetTest, PassThroughSqlGoesAsWrittenAndIsReadOnly) {
    Workspace fresh;
    Database other = fresh.OpenDatabase(path(), false, true);
    // The numbered mark ?1 is SQLite's own and goes to it unchanged; the value is bound as in
    // other queries.
    Recordset rs = other.OpenRecordset(QStringLiteral("SELECT 選手番号, 氏名 FROM 選手マスター WHERE 選手番号 = ?1"), {20},
                                       dbOpenForwardOnly, dbSQLPassThrough);
    ASSERT_FALSE(rs.Eof());
    EXPECT_EQ(rs.Fields(1).Value().toString(), QStringLiteral("O'Brien"));
    EXPECT_NE(errorOf([&] { other.OpenRecordset(QStringLiteral("SELECT 所属名称1 FROM 選手マスター"), dbOpenSnapshot,
                                                dbSQLPassThrough); }),
              0);  // stored as 所属名称１
    // The same text without the option is found, because the layer then turns the half-width 1
    // into the stored full-width one.
    EXPECT_EQ(other.OpenRecordset(QStringLiteral("SELECT 所属名称1 FROM 選手マスター"), dbOpenSnapshot).RecordCount(), 3);

    // Asking for a dynaset is no error; it opens, and the refusal comes at Edit. Only the table
    // type, which is no SQL text to pass on, is refused at once.
    Recordset dynaset =
        db.OpenRecordset(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = 20"), dbOpenDynaset, dbSQLPassThrough);
    EXPECT_DB_ERROR(dberr::ReadOnly, dynaset.Edit());
    EXPECT_DB_ERROR(dberr::InvalidOperation, db.OpenRecordset(QStringLiteral("選手マスター"), dbOpenTable, dbSQLPassThrough));
}
