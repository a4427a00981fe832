/*
 * Gives each test its own database file, written from the template into a temporary folder and
 * opened through the globals gwsMain and gdbMain. SetUp must succeed before the helpers run, since
 * they write through gdbMain. TearDown replaces both globals with empty objects while the
 * temporary folder still exists, the database before its workspace.
 */
#pragma once
// A new meet made from the template, open as the program's meet while the
// fixture lives, with helpers to set what the sheet prints.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "maintenance/MeetTemplates.h"
#include "platform/db/DbLayer.h"
#include "report/PrintParameters.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

class SheetMeetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QString error;
        const QString path = dir.filePath(QStringLiteral("Riri01.mdb"));
        ASSERT_TRUE(writeMeetTemplate(ChosenFileName(path), schema::Layout::Current, &error)) << error.toStdString();
        gwsMain = Workspace();
        gdbMain = gwsMain.OpenDatabase(path);
        gsRptID = QStringLiteral("Rpt010100");
    }
    void TearDown() override {
        gdbMain = Database();
        gwsMain = Workspace();
    }
    // A column name cannot be bound, so it is joined into the SQL text; the value is bound.
    // Without a WHERE, every row of the table changes.
    void set(const QString& column, const QVariant& value) {
        gdbMain.Execute(QStringLiteral("UPDATE 大会設定 SET ") + column + QStringLiteral(" = ?"), {value});
    }
    void addClasses(int n) {
        for (int i = 1; i <= n; ++i)
            gdbMain.Execute(QStringLiteral("INSERT INTO クラス (番号, クラス名称, カナ) VALUES (?, ?, ?)"),
                            {i, QStringLiteral("クラス%1").arg(i), QStringLiteral("ｸﾗｽ")});
    }

    ScopedProgramState state;
    TempProgramFolder folder;
    ScopedPrintParameters params{PrintParameters{}};
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
};
