#pragma once
// A new meet for the settings screens: made from the template, open as the
// program's meet, with its write-mark table, scripted message boxes and a
// temporary program folder.
#include <gtest/gtest.h>

#include <QVariant>

#include "platform/db/DbLayer.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"
#include "support/TempProgramFolder.h"

class SetupMeetTest : public ::testing::Test {
protected:
    SetupMeetTest();
    ~SetupMeetTest() override;

    // Runs SQL on the meet; the first column of the first row of a query.
    void exec(const QString& sql, const QVariantList& params = {}) { meet.exec(sql, params); }
    QVariant scalar(const QString& sql, const QVariantList& params = {}) { return meet.scalar(sql, params); }
    // One column of the meet-settings row.
    QVariant setting(const QString& column);
    // The stored box and use flag of a lane.
    int storedBox(int lane);
    bool storedUse(int lane);
    // Another terminal holds write mark `id` (alive, so it is not offered for take-over).
    void otherTerminalHolds(qint16 id);
    // Another terminal stores: runs SQL on a connection of its own to the meet.
    void otherTerminalRuns(const QString& sql, const QVariantList& params = {});

    ScopedProgramState state;
    TempProgramFolder folder;
    SmallMeet meet;
    ScriptedMsgBox boxes;
};

class QWidget;
// With MIORA_SCREENSHOT_DIR set, saves a picture of the screen there as name.png.
void saveScreenshot(QWidget& screen, const QString& name);
