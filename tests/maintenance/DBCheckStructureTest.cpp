/*
 * Checks how checkStructure turns a table list and a look at the tables into one verdict, without
 * opening a database. A Fixture starts as a complete, current meet: its key map comes from the
 * generated list text and its table map from the schema. Each case damages one of the two maps and
 * calls check(), which hands both to checkStructure as lookup functions. Changes stay in a
 * Fixture, so a second check() on it judges the sum of them.
 */
#include <gtest/gtest.h>

#include <QMap>

#include "common/Cp932.h"
#include "common/DBCheckIniText.h"
#include "common/MeetSchema.h"
#include "maintenance/DBCheck.h"

using namespace schema;

namespace {

// The generated DBCheck.ini as keys, and a database described by its tables' columns.
struct Fixture {
    QMap<QString, QString> ini;
    QMap<QString, TableLook> tables;

    Fixture() {
        // Splits at the first '=' only, so a value may hold one itself. Lines without '=' or with
        // nothing before it are dropped.
        for (const QString& line : cp932::decode(dbCheckIniText()).split("\r\n", Qt::SkipEmptyParts)) {
            const int eq = line.indexOf('=');
            if (eq > 0) ini[line.left(eq)] = line.mid(eq + 1);
        }
        for (const Table* t : templateTables()) tables[t->name] = {TableLook::Opened, t->columnNames()};
    }

    int looks = 0;  // tables looked at by the last check

    int check() {
        looks = 0;
        return checkStructure([this](const QString& key) { return ini.value(key); },
                              [this](const QString& name) {
                                  // value() adds nothing to the map, so a removed table stays
                                  // missing. It yields a default-constructed TableLook, and that
                                  // is how checkStructure learns that a table is absent.
                                  ++looks;
                                  return tables.value(name);
                              });
    }
    // Cuts the current layout down to the old one. This works only while the old columns are the
    // leading ones in the schema, in the same order; a count of 0 marks a table the old layout
    // lacks.
    void makeVer46() {
        for (const Table* t : templateTables()) {
            if (t->oldColumnCount == 0)
                tables.remove(t->name);
            else
                tables[t->name].columns = t->columnNames().mid(0, t->oldColumnCount);
        }
    }
};

TEST(DBCheckStructure, TheCurrentLayoutIsCurrentAlsoWithFurtherTablesAndColumns) {
    Fixture f;
    EXPECT_EQ(f.check(), kDBCheckCurrent);
    EXPECT_EQ(giDBCheckTables, 28);
    f.tables["記録マスター"].columns << "後から足した列";
    f.tables["ACCESS_TABLE"] = {TableLook::Opened, {"番号"}};
    EXPECT_EQ(f.check(), kDBCheckCurrent);
}

// The marker table alone decides between the two outdated results: without it the file is
// kDBCheckOutdated, whatever else is missing, and with it any other gap gives
// kDBCheckOutdatedLater. The last two cases differ only in kMultiClassTable, and the verdict
// changes with it.
TEST(DBCheckStructure, MissingTablesAndColumnsMakeTheFileOutdated) {
    struct Case { const char* what; std::function<void(Fixture&)> change; int result; };
    const Case cases[] = {
        {"a table missing", [](Fixture& f) { f.tables.remove("SWPTOT"); }, kDBCheckOutdatedLater},
        {"the marker table missing", [](Fixture& f) { f.tables.remove("複数クラス指定"); }, kDBCheckOutdated},
        {"the marker and another missing",
         [](Fixture& f) { f.tables.remove("複数クラス指定"); f.tables.remove("CLASS"); }, kDBCheckOutdated},
        {"one column fewer", [](Fixture& f) { f.tables["エントリー"].columns.removeLast(); }, kDBCheckOutdatedLater},
        {"a column of another name", [](Fixture& f) { f.tables["所属"].columns[2] = "よみがな"; }, kDBCheckOutdatedLater},
        {"the Ver4.6 layout", [](Fixture& f) { f.makeVer46(); }, kDBCheckOutdated},
        {"the later older layout",
         [](Fixture& f) { f.makeVer46(); f.tables[kMultiClassTable] = {TableLook::Opened, {"番号"}}; },
         kDBCheckOutdatedLater},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.change(f);
        EXPECT_EQ(f.check(), c.result);
    }
}

TEST(DBCheckStructure, ColumnNamesCompareIgnoringCaseAndWidth) {
    Fixture f;
    f.tables["選手マスター"].columns[7] = "所属名称1";
    f.tables["大会設定"].columns[35] = "bStartlist";
    EXPECT_EQ(f.check(), kDBCheckCurrent);
}

TEST(DBCheckStructure, ALockedTableIsToldApartFromAnOutdatedFile) {
    Fixture f;
    f.tables["記録マスター"].state = TableLook::Locked;
    EXPECT_EQ(f.check(), kDBCheckInUse);
    f.tables.remove("SWPTOT");  // even when something else is missing: the file cannot be judged
    EXPECT_EQ(f.check(), kDBCheckInUse);
}

TEST(DBCheckStructure, AListWithoutTablesIsAnInstallationFault) {
    // An absent key also reads as an empty string through ini.value(), so the first value covers a
    // list with no TableCount at all.
    for (const QString& count : {QString(), QString("0"), QString("abc")}) {
        Fixture f;
        f.ini["TableCount"] = count;
        EXPECT_EQ(f.check(), kDBCheckNoList) << count.toStdString();
    }
}

// The list names 28 tables. A count of 29 asks for a Table29Name that is not there, while 27
// leaves Table28Name over, so names past the count matter too. 2147483647 is the largest 32-bit
// int, where a counter stepping one further would overflow.
TEST(DBCheckStructure, ACountThatDoesNotMatchTheListedTablesIsADamagedList) {
    struct Case { const char* what; std::function<void(Fixture&)> change; };
    const Case cases[] = {
        {"a count above the tables listed", [](Fixture& f) { f.ini["TableCount"] = "29"; }},
        {"the largest count", [](Fixture& f) { f.ini["TableCount"] = "2147483647"; }},
        {"a count below the tables listed", [](Fixture& f) { f.ini["TableCount"] = "27"; }},
        {"a listed table without a name", [](Fixture& f) { f.ini.remove("Table7Name"); }},
        {"a blank name", [](Fixture& f) { f.ini["Table28Name"] = "  "; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        c.change(f);
        EXPECT_EQ(f.check(), kDBCheckBadList);
        EXPECT_EQ(f.looks, 0);  // judged before any table is looked at
    }
}

// Damage outranks a lock, and a lock outranks missing tables.
TEST(DBCheckStructure, ADamagedTableOrNoMeetAtAllIsDamagedNotOutdated) {
    Fixture f;
    f.tables["エントリー"].state = TableLook::Damaged;
    EXPECT_EQ(f.check(), kDBCheckDamaged);
    f.tables["記録マスター"].state = TableLook::Locked;  // damage is told even beside a lock
    EXPECT_EQ(f.check(), kDBCheckDamaged);

    Fixture empty;  // a file with none of the listed tables (an empty database) is no meet
    empty.tables.clear();
    EXPECT_EQ(empty.check(), kDBCheckDamaged);
}

}  // namespace
