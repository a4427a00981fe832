// A row a delete takes with it that the screen never loaded, with a second terminal on the
// same meet file: stored by the other terminal since, it is asked about before anything is
// deleted, named as added; No deletes nothing, Yes deletes it; a row that is not stored, or
// that the other terminal stored and deleted again, is nothing to ask about.
#include <gtest/gtest.h>

#include "meet/GuardedSave.h"
#include "meet/RowStoredSince.h"
#include "platform/db/MeetConnection.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

QString question(const QString& names) {
    return QStringLiteral("次の行は、この画面に読み込んだ後に他の処理で変更されています。\r\n") + names +
           QStringLiteral("\r\nこのまま登録を行うと、その変更は失われます。\r\nここでの登録を行いますか？");
}

class RowStoredSinceTest : public ::testing::Test {
protected:
    void SetUp() override {
        meet.exec(QStringLiteral("DELETE FROM レーンボックス"));
        two = meet.openSecondTerminal(twoWs);
    }
    // Deletes lane box 9, which the screen never loaded.
    GuardedSave::Result deleteLaneNine() {
        GuardedSave save;
        save.add(rowStoredSince(QStringLiteral("レーンボックス"), QStringLiteral("番号 = ?"), {9}, QStringLiteral("9水路"),
                                QStringLiteral("番号")));
        return save.run();
    }
    int laneNine() { return meet.scalar(QStringLiteral("SELECT COUNT(*) FROM レーンボックス WHERE 番号 = 9")).toInt(); }

    MeetFixture meet;
    ScriptedMsgBox boxes;
    Workspace twoWs;
    Database two;
};

TEST_F(RowStoredSinceTest, ARowStoredSinceIsAskedAboutBeforeItIsDeleted) {
    // Not stored: nothing to ask, nothing deleted.
    EXPECT_EQ(deleteLaneNine(), GuardedSave::Saved);
    EXPECT_TRUE(boxes.shown().empty());

    two.Execute(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (9, 9, 1)"));
    boxes.answer(vbNo);
    EXPECT_EQ(deleteLaneNine(), GuardedSave::Declined);
    EXPECT_EQ(boxes.prompts(), QStringList{question(QStringLiteral("9水路（追加されています）"))});
    EXPECT_EQ(laneNine(), 1);

    boxes.clear();
    boxes.answer(vbYes);
    EXPECT_EQ(deleteLaneNine(), GuardedSave::Saved);
    EXPECT_EQ(boxes.prompts(), QStringList{question(QStringLiteral("9水路（追加されています）"))});
    EXPECT_EQ(laneNine(), 0);

    // Stored and deleted again by the other terminal: nothing to ask.
    two.Execute(QStringLiteral("INSERT INTO レーンボックス (番号, レーンボックス, 班組使用水路) VALUES (9, 9, 1)"));
    two.Execute(QStringLiteral("DELETE FROM レーンボックス WHERE 番号 = 9"));
    boxes.clear();
    EXPECT_EQ(deleteLaneNine(), GuardedSave::Saved);
    EXPECT_TRUE(boxes.shown().empty());
}

}  // namespace
