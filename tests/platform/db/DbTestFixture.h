#pragma once
// A fresh meet-like database in a temporary folder, with a small schema:
// ACCESS_TABLE as the write marks keep it, a swimmer table and an entry table.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Workspace.h"

class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    QString path() const { return m_dir.filePath(QStringLiteral("Riri01.mdb")); }
    QString file(const QString& name) const { return m_dir.filePath(name); }
    // Adds swimmers (number, name, kana, affiliation, grade, open flag).
    void addSwimmer(int number, const QString& name, const QVariant& grade = 1, const QVariant& open = false);

    QTemporaryDir m_dir;
    Workspace ws;
    Database db;
};

// The rows of the work table 作業 (columns code and 名前, however spelled) in the order
// written, each as "code:名前".
QStringList workRows(Database& db);

// The engine error number a call throws, 0 when it throws nothing.
int errorOf(const std::function<void()>& call);

#define EXPECT_DB_ERROR(number, call) EXPECT_EQ(number, errorOf([&] { call; }))
