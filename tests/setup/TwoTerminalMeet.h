#pragma once
// A new meet made from the template (with the meet-settings row, the school
// types and the 25 grade ages) and its write marks table. It
// is the program's meet (gwsMain, gdbMain) while the fixture lives; a second
// terminal opens the same file on a connection of its own.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "platform/db/Database.h"
#include "platform/db/Workspace.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"
#include "support/TempProgramFolder.h"

// One terminal: its own connection to the meet, made the program's one while in use.
class Terminal {
public:
    Terminal(const QString& path, const QString& name);
    // Makes this terminal's connection gwsMain/gdbMain and its holder the
    // holder of the write marks it takes.
    void use();
    Database& db() { return m_db; }

private:
    Workspace m_ws;
    Database m_db;
    QString m_name;
};

class MeetTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString path() const { return m_dir.filePath(QStringLiteral("Riri01.mdb")); }
    // Runs SQL on the meet.
    void exec(const QString& sql, const QVariantList& params = {});
    QVariant scalar(const QString& sql, const QVariantList& params = {});
    int count(const QString& table);
    // A second terminal on the same meet (the first is `one`, in use after SetUp).
    Terminal& two();

    ScopedProgramState state;
    TempProgramFolder folder;
    ScriptedMsgBox boxes;
    QTemporaryDir m_dir;
    std::unique_ptr<Terminal> m_one;
    std::unique_ptr<Terminal> m_two;
    Terminal& one() { return *m_one; }
};
