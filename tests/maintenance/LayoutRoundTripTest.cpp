// A meet exported to the Ver4.6 layout and upgraded again keeps every value that the
// older layout holds: the export and the upgrade read the same lists of DBCheck.ini,
// and what one packs the other spreads again.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "common/MeetSchema.h"
#include "common/TimeText.h"
#include "maintenance/DBCheck.h"
#include "maintenance/MeetTemplates.h"
#include "maintenance/MeetUpgrade.h"
#include "maintenance/OldLayoutExport.h"
#include "platform/db/MeetConnection.h"
#include "support/MaintenanceMeet.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

// Time columns of 記録マスター that come back rewritten by funTimeConv, so they cannot be compared as
// they were.
const QStringList kTimes = {"ゴール", "中間記録", "エントリータイム", "予選タイム"};
const QStringList kLaps = {"ラップ１", "ラップ２", "ラップ３"};

QString text(const QVariant& v) { return v.isNull() ? QStringLiteral("<null>") : v.toString(); }

class LayoutRoundTrip : public ::testing::Test {
protected:
    void SetUp() override {
        fillMaintenanceMeet(gdbMain, QStringLiteral("往復試験大会"), {8, 3, 8, 70});
        // Copied before the export runs, so the comparison has a state that neither conversion has
        // worked on.
        original = copyBeside(meet.path(), QStringLiteral("Original.mdb"));
    }

    QString programFile(const QString& name) const { return meet.folder().file(name); }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    QString original;
};

TEST_F(LayoutRoundTrip, AnExportedMeetUpgradedAgainKeepsEveryValueOfTheOlderLayout) {
    const ExportOutcome exported = subOldFileConvert(meet.path(), programFile(kOldMeetTemplateName), {});
    ASSERT_TRUE(exported.ok()) << exported.error.toStdString();
    // The upgrade works on a copy under its own name, which leaves the exported file as it was
    // written.
    const QString restored = copyBeside(exported.path, QStringLiteral("Riri02.mdb"));

    MeetUpgrade upgrade(restored, programFile(kMeetTemplateName));
    const UpgradeOutcome outcome = upgrade.run({});
    ASSERT_EQ(outcome.result, UpgradeOutcome::Upgraded) << outcome.error.toStdString();
    EXPECT_EQ(outcome.kind, kDBCheckOutdated);  // the Ver4.6 layout is upgraded with the oldest layout's rules
    // The upgrade has to be finished before the restored file is opened for the comparison.
    ASSERT_TRUE(upgrade.finish(true, nullptr));

    Workspace ws;
    Database before = ws.OpenDatabase(original, false, true);
    Database after = ws.OpenDatabase(restored, false, true);
    EXPECT_EQ(checkDatabase(after), kDBCheckCurrent);

    const std::vector<const schema::Table*> tables = schema::templateTables();
    // Relies on the order of the schema: the tables of the older layout come first in
    // templateTables(), and the older columns come first in each table. A table or column inserted
    // among them would shift what is compared.
    for (int t = 0; t < schema::oldTableCount(); ++t) {
        const schema::Table& table = *tables[size_t(t)];
        const QStringList columns = table.columnNames().mid(0, table.oldColumnCount);
        if (table.name == "SWPSYS") {
            // The older layout's place of the meet's point settings.
            EXPECT_EQ(tableRows(after, table.name, columns),
                      tableRows(before, "大会設定", {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"}));
            continue;
        }
        const QStringList was = tableRows(before, table.name, columns);
        const QStringList is = tableRows(after, table.name, columns);
        ASSERT_EQ(was.size(), is.size()) << table.name.toStdString();
        ASSERT_FALSE(was.isEmpty()) << table.name.toStdString() << " has no rows to compare";
        for (int r = 0; r < was.size(); ++r) {
            // Rows are paired by position and split at '|', so both files must list them in the
            // same order and no value may contain that character.
            const QStringList a = was[r].split(QLatin1Char('|'));
            const QStringList b = is[r].split(QLatin1Char('|'));
            for (int c = 0; c < columns.size(); ++c) {
                QString expected = a[c];
                const QString& column = columns[c];
                // Keys are given anew by the upgrade. UID takes the event number of the same row,
                // and lUID below counts the rows from 1.
                if (table.name == "プログラム" && column == "UID") expected = a[columns.indexOf("競技番号")];
                if (table.name == "記録マスター" && column == "UID") expected = a[columns.indexOf("競技番号")];
                if (table.name == "プールコンディション" && column == "lUID") expected = QString::number(r + 1);
                if (table.name == "mt1000") expected = QStringLiteral("108");  // the greatest programme key
                if (table.name == "記録マスター" && kTimes.contains(column) && expected != "<null>")
                    expected = funTimeConv(4, expected);
                if (table.name == "記録マスター" && kLaps.contains(column))
                    expected = expected == "<null>" ? QString(180, QLatin1Char(' ')) : expected.leftJustified(180);
                // Here a NULL comes back as an empty text.
                if (table.name == "大会設定" && expected == "<null>") expected = QString();
                EXPECT_EQ(b[c], expected) << table.name.toStdString() << " row " << r + 1 << " "
                                          << column.toStdString();
            }
        }
    }

    // What the older layout keeps elsewhere comes back to its current place.
    auto same = [&](const QString& table, const QStringList& columns) {
        EXPECT_EQ(tableRows(after, table, columns).join('\n').toStdString(),
                  tableRows(before, table, columns).join('\n').toStdString());
    };
    same("プログラム", {"競技番号", "Point", "計算"});
    same("大会設定", {"FLDB", "FLDC", "FLDD", "FLDE", "FLDF"});
    same("選手マスター", {"選手番号", "登録団体"});
    // The record master and the programme are linked by the new keys.
    EXPECT_EQ(scalarOf(after, "SELECT COUNT(*) FROM 記録マスター r LEFT JOIN プログラム p ON p.UID = r.UID "
                              "WHERE p.UID IS NULL OR p.競技番号 <> r.競技番号").toInt(),
              0);
    // The marked times still compare as before.
    EXPECT_EQ(tableRows(after, "記録マスター", {"ゴール"}).filter("#").size(), 0);
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
