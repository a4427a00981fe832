// The hold of a save's write marks: a mark held elsewhere is refused with its message,
// and a take that has told the operator why it stopped is followed by no other box.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "meet/WriteMarks.h"
#include "platform/db/MeetConnection.h"
#include "meet/WriteMarkHold.h"
#include "shell/AccessTable.h"
#include "support/ScriptedMsgBox.h"
#include "support/SmallMeet.h"

namespace {

const QString kRefusal = QStringLiteral("他の処理で大会設定の登録中です。\r\nこの登録処理は中断します。ご確認ください。");
const QString kRetry = QStringLiteral("データ管理情報が取得できませんでした。再取得しますか？");

// Another terminal (pid 202 on host t2) takes the mark.
void heldByTerminal2(qint16 id) {
    const WriteMarkHolder t2{writeMarkHostKey(QStringLiteral("t2")), 202, 7002, 0, {}};
    setWriteMarkHolderSource([t2] { return t2; });
    ASSERT_TRUE(DBWrite_Check(id, true));
    setWriteMarkHolderSource({});
}

class WriteMarkHoldTest : public ::testing::Test {
protected:
    void SetUp() override {
        subAccessTableCreate();
        setWriteMarkWaitUnit(0.001);
    }
    void TearDown() override {
        setWriteMarkHolderSource({});
        setWriteMarkHolderAlive({});
        setWriteMarkWaitUnit(0);
    }
    SmallMeet meet;
    ScriptedMsgBox boxes;
};

// Each way a take fails, with what the operator answers and the boxes shown, in turn.
struct FailedTake {
    const char* name;
    std::function<void(Database&, Workspace&)> arrange;
    std::vector<int> answers;
    QStringList shown;  // a text ending in "…" is a beginning
};

}  // namespace

TEST_F(WriteMarkHoldTest, EachFailedTakeShowsOneBoxAndHoldsNothing) {
    Workspace otherWs;
    Database other = meet.openSecondTerminal(otherWs);
    std::optional<Recordset> locked;
    const FailedTake cases[] = {
        {"held by another terminal", [](Database&, Workspace&) { heldByTerminal2(1021); }, {},
         {kRefusal}},
        {"a database error", [](Database& db, Workspace&) { db.Execute(QStringLiteral("DROP TABLE ACCESS_TABLE")); },
         {}, {QStringLiteral("DBWrite_Check: TB=1021 Flg=True (…")}},
        {"a locked table given up",
         [&locked](Database& db, Workspace& ws) {
             ws.BeginTrans();
             locked = db.OpenRecordset(QStringLiteral("ACCESS_TABLE"), dbOpenDynaset, dbDenyRead | dbDenyWrite);
         },
         {vbNo}, {kRetry}},
        {"a mark left behind, not taken over",
         [](Database&, Workspace&) {
             heldByTerminal2(1021);
             setWriteMarkHolderAlive([](const WriteMarkHolder& h) { return h.pid != 202; });
         },
         {vbNo}, {QStringLiteral("他の処理（端末…")}},
    };
    for (const FailedTake& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(other, otherWs);
        boxes.clear();
        for (int answer : c.answers) boxes.answer(answer);
        {
            WriteMarkHold hold({1021});
            EXPECT_FALSE(hold.taken());
        }
        const QStringList prompts = boxes.prompts();
        EXPECT_EQ(prompts.size(), c.shown.size()) << prompts.join(u'|').toStdString();
        for (qsizetype i = 0; i < std::min(prompts.size(), c.shown.size()); ++i) {
            const QString& want = c.shown[i];
            if (want.endsWith(u'…')) EXPECT_TRUE(prompts[i].startsWith(want.chopped(1))) << prompts[i].toStdString();
            else EXPECT_EQ(prompts[i], want);
        }
        EXPECT_EQ(boxes.pendingAnswers(), 0);
        // Put the meet back for the next case.
        if (locked) {
            locked->Close();
            locked.reset();
            otherWs.Rollback();
        }
        setWriteMarkHolderAlive({});
        if (!gdbMain.TableExists(QStringLiteral("ACCESS_TABLE"))) subAccessTableCreate();
        gdbMain.Execute(QStringLiteral("DELETE FROM ACCESS_TABLE"));
    }
}
