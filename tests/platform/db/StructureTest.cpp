// Opening, creating and compacting database files, and table, field and
// index definitions.
#include <QFile>

#include "DbTestFixture.h"

TEST_F(DbTest, OpeningRefusesMissingFilesAndFilesThatAreNoDatabase) {
    EXPECT_DB_ERROR(dberr::FileNotFound, ws.OpenDatabase(file(QStringLiteral("無い.mdb"))));
    QFile junk(file(QStringLiteral("junk.mdb")));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file of 4096 plain letters exists but holds no database, so this open must fail on the
    // content and not on a missing file.
    junk.write(QByteArray(4096, 'x'));
    junk.close();
    EXPECT_DB_ERROR(dberr::NotADatabase, ws.OpenDatabase(file(QStringLiteral("junk.mdb"))));
    // path() already holds the fixture's database, so creating there must be refused instead of
    // replacing it.
    EXPECT_DB_ERROR(dberr::DatabaseExists, ws.CreateDatabase(path()));
}

TEST_F(DbTest, ExclusiveOpenRefusesOtherOpenersAndIsRefusedWhileOthersHaveTheFile) {
    Workspace other;
    EXPECT_DB_ERROR(dberr::FileInUse, other.OpenDatabase(path(), true));  // db holds it shared
    // db is the only other opener, so the exclusive open below works only once its shared hold is
    // gone.
    db.Close();
    Database exclusive = other.OpenDatabase(path(), true);
    EXPECT_TRUE(exclusive.isExclusive());
    // The error depends on who holds the file: a shared holder met by an exclusive opener gave
    // FileInUse above, while an exclusive holder gives OpenedExclusively to shared and exclusive
    // openers alike.
    EXPECT_DB_ERROR(dberr::OpenedExclusively, ws.OpenDatabase(path()));
    EXPECT_DB_ERROR(dberr::OpenedExclusively, ws.OpenDatabase(path(), true));
    // The hold ends with Close and not with the variable, which is still in scope when the file is
    // opened again.
    exclusive.Close();
    Database again = ws.OpenDatabase(path());
    EXPECT_TRUE(again.isOpen());
}

TEST_F(DbTest, ReadOnlyOpenReadsButRefusesWrites) {
    addSwimmer(1, QStringLiteral("一"));
    Workspace other;
    // The arguments after the path are exclusive and read-only. The open has to be shared, because
    // db still has the file.
    Database ro = other.OpenDatabase(path(), false, true);
    EXPECT_EQ(1, ro.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount());
    EXPECT_DB_ERROR(dberr::ReadOnly, ro.Execute(QStringLiteral("DELETE FROM 選手マスター")));
    // This open asks for no snapshot. It still succeeds on a read-only database, but the refusal
    // comes already at Edit, before a field is changed.
    Recordset rs = ro.OpenRecordset(QStringLiteral("選手マスター"));
    EXPECT_FALSE(rs.Updatable());
    EXPECT_DB_ERROR(dberr::ReadOnly, rs.Edit());
}

TEST_F(DbTest, TablesAreListedAndInspected) {
    // The whole list is compared, so both the order and the absence of further names count. A
    // table added to the fixture's database has to be added here too.
    EXPECT_EQ((QStringList{QStringLiteral("ACCESS_TABLE"), QStringLiteral("選手マスター"), QStringLiteral("エントリー")}),
              db.TableNames());
    // The table is listed as ACCESS_TABLE, so finding it in small letters shows that the lookup
    // ignores case.
    EXPECT_TRUE(db.TableExists(QStringLiteral("access_table")));
    TableDef t = db.TableDefs(QStringLiteral("選手マスター"));
    EXPECT_EQ(QStringLiteral("選手マスター"), t.Name);
    ASSERT_EQ(8, t.Fields.size());
    // The name is asked for with a half-width 1 while the field is stored with a full-width one.
    // The lookup treats both as equal, and the Name it gives back keeps the stored form.
    const FieldDef* name = t.field(QStringLiteral("所属名称1"));
    // A field that is not found gives a null pointer, so the test has to stop here before the
    // pointer is used.
    ASSERT_NE(nullptr, name);
    EXPECT_EQ(QStringLiteral("所属名称１"), name->Name);
    EXPECT_EQ(dbText, name->Type);
    EXPECT_EQ(30, name->Size);
    EXPECT_EQ(QStringLiteral("JAPANESE"), name->Collation);
    EXPECT_EQ(dbInteger, t.field(QStringLiteral("学年"))->Type);
    EXPECT_EQ(dbLong, t.field(QStringLiteral("選手番号"))->Type);
    EXPECT_TRUE(t.field(QStringLiteral("選手番号"))->Required);
    EXPECT_EQ(dbBoolean, t.field(QStringLiteral("オープン"))->Type);
    EXPECT_EQ(dbDate, t.field(QStringLiteral("生年月日"))->Type);
    const IndexDef* pk = t.index(QStringLiteral("PrimaryKey"));
    ASSERT_NE(nullptr, pk);
    EXPECT_TRUE(pk->Primary);
    EXPECT_EQ(QStringList{QStringLiteral("選手番号")}, pk->Fields);
    const IndexDef* kana = t.index(QStringLiteral("カナ"));
    ASSERT_NE(nullptr, kana);
    EXPECT_FALSE(kana->Unique);
    EXPECT_DB_ERROR(dberr::ItemNotFound, db.TableDefs(QStringLiteral("無い表")));
}

TEST_F(DbTest, TablesFieldsAndIndexesAreCreatedFromDefinitions) {
    TableDef def;
    def.Name = QStringLiteral("記録マスター");
    // The values of each field are name, type, size, required, default and collation. A size of 8
    // holds the default "99:99.99" exactly, and an empty collation is read back below as JAPANESE
    // for a text field.
    def.Fields = {{QStringLiteral("UID"), dbLong, 0, true, {}, {}},
                  {QStringLiteral("組"), dbInteger, 0, false, 0, {}},
                  {QStringLiteral("記録"), dbText, 8, false, QStringLiteral("99:99.99"), QStringLiteral("BINARY")},
                  {QStringLiteral("氏名"), dbText, 20, false, {}, {}},
                  {QStringLiteral("棄権"), dbBoolean, 0, false, false, {}}};
    // After the name and the fields come the primary and the unique flag. The key spans UID and 組
    // together, so the same UID may return with another 組.
    def.Indexes = {{QStringLiteral("PrimaryKey"), {QStringLiteral("UID"), QStringLiteral("組")}, true, true},
                   {QStringLiteral("記録"), {QStringLiteral("記録")}, false, false}};
    db.CreateTable(def);
    EXPECT_DB_ERROR(dberr::TableExists, db.CreateTable(def));
    db.AppendField(QStringLiteral("記録マスター"), {QStringLiteral("予備"), dbText, 50, false, {}, {}});
    // Names are unique under this index, on top of the two-field key. The duplicate test below
    // depends on it.
    db.CreateIndex(QStringLiteral("記録マスター"), {QStringLiteral("氏名"), {QStringLiteral("氏名")}, false, true});

    TableDef read = db.TableDefs(QStringLiteral("記録マスター"));
    // Five fields come from the definition and one from AppendField, which puts it last. The
    // indexes are counted likewise, two and one making three.
    ASSERT_EQ(6, read.Fields.size());
    EXPECT_EQ(QStringLiteral("予備"), read.Fields.last().Name);
    EXPECT_EQ(QStringLiteral("BINARY"), read.field(QStringLiteral("記録"))->Collation);
    EXPECT_EQ(QStringLiteral("JAPANESE"), read.field(QStringLiteral("氏名"))->Collation);
    EXPECT_EQ(QVariant(QStringLiteral("99:99.99")), read.field(QStringLiteral("記録"))->DefaultValue);
    EXPECT_EQ(3, read.Indexes.size());
    EXPECT_EQ((QStringList{QStringLiteral("UID"), QStringLiteral("組")}), read.index(QStringLiteral("PrimaryKey"))->Fields);
    EXPECT_TRUE(read.index(QStringLiteral("氏名"))->Unique);

    // A new row shows the defaults before any assignment.
    Recordset adding = db.OpenRecordset(QStringLiteral("記録マスター"));
    adding.AddNew();
    EXPECT_EQ(QStringLiteral("99:99.99"), adding.value(QStringLiteral("記録")).toString());
    EXPECT_EQ(0, adding.value(QStringLiteral("組")).toInt());
    // A field without a default starts as Null, not as an empty text.
    EXPECT_TRUE(adding.Fields(QStringLiteral("氏名")).isNull());
    // The pending row is dropped unsaved, so the insert below is the first row of the table.
    adding.CancelUpdate();

    // Defaults apply to added rows; the unique index refuses duplicates.
    db.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 氏名) VALUES (1, 1, 'あ')"));
    Recordset rs = db.OpenRecordset(QStringLiteral("記録マスター"), dbOpenSnapshot);
    EXPECT_EQ(QStringLiteral("99:99.99"), rs.value(QStringLiteral("記録")).toString());
    EXPECT_FALSE(rs.value(QStringLiteral("棄権")).toBool());
    // The key (1, 2) differs from (1, 1), so only the unique index on 氏名 can refuse this row. It
    // does because the JAPANESE collation takes hiragana あ and katakana ア as the same.
    EXPECT_DB_ERROR(dberr::DuplicateKey, db.Execute(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 氏名) VALUES (1, 2, 'ア')")));
    // UID is required and has no default, so leaving it out amounts to storing Null.
    EXPECT_DB_ERROR(dberr::NullNotAllowed, db.Execute(QStringLiteral("INSERT INTO 記録マスター (組) VALUES (3)")));

    db.DeleteIndex(QStringLiteral("記録マスター"), QStringLiteral("記録"));
    // index gives null for a name it does not find. The definition is a temporary here, which is
    // fine because the pointer is only compared and never followed.
    EXPECT_EQ(nullptr, db.TableDefs(QStringLiteral("記録マスター")).index(QStringLiteral("記録")));
    db.DeleteTable(QStringLiteral("記録マスター"));
    EXPECT_FALSE(db.TableExists(QStringLiteral("記録マスター")));
    EXPECT_DB_ERROR(dberr::ItemNotFound, db.DeleteTable(QStringLiteral("記録マスター")));
}

TEST_F(DbTest, CompactWritesACopyIntoANewFileAndRefusesAnOpenSource) {
    addSwimmer(1, QStringLiteral("一"));
    const QString target = file(QStringLiteral("compact.mdb"));
    EXPECT_DB_ERROR(dberr::FileInUse, Workspace::CompactDatabase(path(), target));
    // The refusal has to come before the target is created. A file left behind would make the
    // compacting below fail, since an existing target is refused.
    EXPECT_FALSE(QFile::exists(target));
    db.Close();
    Workspace::CompactDatabase(path(), target);
    Database copy = ws.OpenDatabase(target);
    // The row and the index カナ are both looked for, as a copy of the data alone would lose the
    // definitions.
    EXPECT_EQ(1, copy.OpenRecordset(QStringLiteral("選手マスター"), dbOpenSnapshot).RecordCount());
    EXPECT_NE(nullptr, copy.TableDefs(QStringLiteral("選手マスター")).index(QStringLiteral("カナ")));
    // The source is closed by now, so it is the target from the first run that causes this
    // refusal.
    EXPECT_DB_ERROR(dberr::DatabaseExists, Workspace::CompactDatabase(path(), target));
}

TEST_F(DbTest, ErrorsCarryTheEngineTextWithTheObjectName) {
    try {
        db.OpenRecordset(QStringLiteral("SELECT * FROM 無い表"));
        // Reached only if the open throws nothing; without it the test would pass with no error
        // raised.
        FAIL();
    } catch (const DbError& e) {
        // A missing table named in SQL gives ObjectNotFound, whereas TableDefs and DeleteTable
        // report ItemNotFound for one.
        EXPECT_EQ(dberr::ObjectNotFound, e.number());
        EXPECT_TRUE(e.description().contains(QStringLiteral("無い表"))) << e.description().toStdString();
    }
    EXPECT_FALSE(dbErrorText(3260).isEmpty());
    EXPECT_FALSE(dbErrorText(3356).isEmpty());
    // A number without a text gives an empty string and no error.
    EXPECT_TRUE(dbErrorText(1).isEmpty());
}

TEST_F(DbTest, ConnectionsUseARollbackJournalAndFullSync) {
    // The locking between terminals depends on this mode. With SQLite's write-ahead log a reader
    // would not stop another connection's commit, and the tests of asOneRead expect that it does.
    EXPECT_EQ(QStringLiteral("delete"),
              db.OpenRecordset(QStringLiteral("PRAGMA journal_mode"), dbOpenSnapshot).Fields(0).Value().toString());
    // SQLite reports FULL as 2.
    EXPECT_EQ(2, db.OpenRecordset(QStringLiteral("PRAGMA synchronous"), dbOpenSnapshot).Fields(0).Value().toInt());
}

TEST_F(DbTest, RowsAreCopiedBetweenFilesThroughAnAttachedDatabase) {
    addSwimmer(1, QStringLiteral("一"));
    addSwimmer(2, QStringLiteral("二"));
    Database work = ws.CreateDatabase(file(QStringLiteral("TEMP.MDB")));
    work.Execute(QStringLiteral("CREATE TABLE 選手 (番号 LONG, 名前 TEXT(20))"));
    work.Attach(path(), QStringLiteral("meet"));
    // The columns are matched by position, not by name: 選手番号 goes to 番号 and 氏名 to 名前. With 1 bound
    // to the mark, only swimmer 2 of the two passes, hence one affected record.
    work.Execute(QStringLiteral("INSERT INTO 選手 SELECT 選手番号, 氏名 FROM meet.選手マスター WHERE 選手番号 > ?"), {1});
    EXPECT_EQ(1, work.RecordsAffected());
    work.Detach(QStringLiteral("meet"));
    EXPECT_EQ(QStringLiteral("二"), work.OpenRecordset(QStringLiteral("選手"), dbOpenSnapshot).value(QStringLiteral("名前")).toString());
    // SQLite's own ATTACH can create a file that is missing, so the check for its existence has to
    // be made separately.
    EXPECT_DB_ERROR(dberr::FileNotFound, work.Attach(file(QStringLiteral("無い.mdb")), QStringLiteral("x")));
}
