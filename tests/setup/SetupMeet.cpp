/*
 * Puts the settings tests under fixed write-mark conditions and gives them direct reads of the
 * meet's stored rows. Another terminal is imitated in two ways: by a row in the mark table, or by
 * SQL on a second connection, which leaves the program's own connection as it is. The picture
 * helper is separate and does nothing unless its folder variable is set.
 */
#include "SetupMeet.h"

#include "shell/AccessTable.h"
#include "meet/WriteMarks.h"

SetupMeetTest::SetupMeetTest() {
    subAccessTableCreate();
    setWriteMarkWaitUnit(0.001);
    setWriteMarkHolderAlive([](const WriteMarkHolder&) { return true; });
}

SetupMeetTest::~SetupMeetTest() {
    // The wait unit and the holder check outlive the fixture object, so both are put back for the
    // next test.
    setWriteMarkHolderAlive({});
    setWriteMarkWaitUnit(0);
}


QVariant SetupMeetTest::setting(const QString& column) {
    return scalar(QStringLiteral("SELECT ") + column + QStringLiteral(" FROM 大会設定"));
}

int SetupMeetTest::storedBox(int lane) {
    return scalar(QStringLiteral("SELECT レーンボックス FROM レーンボックス WHERE 番号 = ?"), {lane}).toInt();
}

bool SetupMeetTest::storedUse(int lane) {
    return scalar(QStringLiteral("SELECT 班組使用水路 FROM レーンボックス WHERE 番号 = ?"), {lane}).toBool();
}

void SetupMeetTest::otherTerminalHolds(qint16 id) {
    exec(QStringLiteral("INSERT INTO ACCESS_TABLE (番号, lUID, 組, フラグ, 予備) VALUES (?, 0, 0, 1, ?)"),
         {id, QStringLiteral("other-host 4242 2026/12/12 06:00:00")});
}

void SetupMeetTest::otherTerminalRuns(const QString& sql, const QVariantList& params) {
    Workspace ws;
    Database other = meet.openSecondTerminal(ws);
    other.Execute(sql, params);
}

#include <QDir>
#include <QPixmap>
#include <QWidget>

void saveScreenshot(QWidget& screen, const QString& name) {
    const QString dir = qEnvironmentVariable("MIORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QDir().mkpath(dir);
    screen.grab().save(dir + QStringLiteral("/") + name + QStringLiteral(".png"));
}
