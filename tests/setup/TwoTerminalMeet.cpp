/*
 * Builds a fresh meet file for each test and lets two terminals in one process take turns on it.
 * SetUp writes the file from the template, then opens the first terminal and makes it current. The
 * SQL helpers go through that first terminal, whichever one is in use.
 */
#include "TwoTerminalMeet.h"

#include <QCoreApplication>

#include "maintenance/MeetTemplates.h"
#include "platform/db/MeetConnection.h"
#include "shell/AccessTable.h"
#include "meet/WriteMarks.h"
#include "support/SmallMeet.h"

Terminal::Terminal(const QString& path, const QString& name) : m_name(name) {
    m_ws.setBusyTimeout(50);
    m_db = m_ws.OpenDatabase(path);
}

void Terminal::use() {
    gwsMain = m_ws;
    gdbMain = m_db;
    const QString name = m_name;
    setWriteMarkHolderSource([name] {
        WriteMarkHolder h;
        // Both terminals share one process id, so the key made from the name is what tells their
        // write marks apart.
        h.hostKey = writeMarkHostKey(name);
        h.pid = QCoreApplication::applicationPid();
        return h;
    });
}

void MeetTest::SetUp() {
    ASSERT_TRUE(m_dir.isValid());
    QString error;
    ASSERT_TRUE(writeMeetTemplate(ChosenFileName(path()), schema::Layout::Current, &error)) << error.toStdString();
    m_one = std::make_unique<Terminal>(path(), QStringLiteral("terminal1"));
    m_one->use();
    subAccessTableCreate();
}

void MeetTest::TearDown() {
    setWriteMarkHolderSource({});
    // The globals are emptied before the terminals they were set from are destroyed.
    gdbMain = Database();
    gwsMain = Workspace();
    m_two.reset();
    m_one.reset();
}

Terminal& MeetTest::two() {
    if (!m_two) m_two = std::make_unique<Terminal>(path(), QStringLiteral("terminal2"));
    return *m_two;
}

void MeetTest::exec(const QString& sql, const QVariantList& params) { one().db().Execute(sql, params); }

QVariant MeetTest::scalar(const QString& sql, const QVariantList& params) {
    return scalarOf(one().db(), sql, params);
}

int MeetTest::count(const QString& table) { return scalar(QStringLiteral("SELECT count(*) FROM ") + table).toInt(); }
