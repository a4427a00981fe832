/*
 * Checks how database error numbers become messages for the user. funDBErrCheck returns a number
 * it knows and fills in the message, or returns 0 and empties it. It takes a bare number or a
 * caught DbError. funDBErrMsgWithTarget then builds on the global gsDBErrMsg and gsErrTarget, so
 * funDBErrCheck has to run first.
 */
#include <gtest/gtest.h>

#include "common/DbErrors.h"
#include "platform/db/DbError.h"

namespace {

struct Classified {
    int number;
    // The text without its ending; the message adds the number in brackets, such as "(3006)".
    const char16_t* text;
};

// The lock, conflict and read-only errors of a shared meet file, with the texts shown.
const Classified kClassified[] = {
    {3006, u"データベースは排他的にロックされています。"},
    {3008, u"テーブルは、ほかのユーザーによって排他的に開かれています。"},
    {3022, u"インデックス、主キー、またはリレーションシップで値が重複しているので、テーブルを変更できませんでした。"},
    {3027, u"データベースまたはオブジェクトは読み取り専用なので、更新できません。"},
    {3028, u"アプリケーションを起動できません。システム データベースが見つからないか、ほかのユーザーによって排他的に開かれています。"},
    {3043, u"ディスクまたはネットワークでエラーが発生しました。"},
    {3045, u"データベースを使用できません。ファイルは既に使用されています。"},
    {3078, u"入力テーブルまたはクエリが見つかりませんでした。"},
    {3158, u"レコードを保存できませんでした。ほかのユーザーによってロックされています。"},
    {3164, u"フィールドを更新できません。"},
    {3167, u"レコードは削除されています。"},
    {3186, u"保存できませんでした。ほかのユーザーがロックしています。"},
    {3187, u"読み取れませんでした。ほかのユーザーがロックしています。"},
    {3188, u"更新できませんでした。このコンピュータの別のセッションによってロックされています。"},
    {3189, u"テーブルは、ほかのユーザーによって排他的にロックされています。"},
    {3197, u"ほかのユーザーが同時に同じデータを変更しようとしたので、処理を中止しました。"},
    {3202, u"保存できませんでした。ほかのユーザーがロックしています。"},
    {3211, u"テーブルはほかのユーザーまたはプロセスが使用しているため、ロックできませんでした。"},
    {3218, u"更新できませんでした。ロックされています。"},
    {3260, u"ほかのユーザーがロックしているため、更新できませんでした。"},
    {3261, u"テーブルは、ほかのユーザーによって排他的にロックされています。"},
    {3262, u"テーブルはほかのユーザーが使用しているため、ロックできませんでした。"},
    {3356, u"ほかのユーザーが排他的に開いているデータベースを開こうとしました。"},
};

TEST(funDBErrCheck, ClassifiesEachLockAndConflictErrorWithItsTextAndNumber) {
    for (const Classified& c : kClassified) {
        SCOPED_TRACE(c.number);
        // Old content goes in first, to show that the call replaces it and does not append.
        QString message = QStringLiteral("前の内容");
        EXPECT_EQ(funDBErrCheck(c.number, message), c.number);
        EXPECT_EQ(message, QString::fromUtf16(c.text) + QStringLiteral("(%1)").arg(c.number));
    }
}

// 3021 is a genuine database error, but not one of the listed ones, so it gives 0 just as 9999
// does.
TEST(funDBErrCheck, OtherErrorsAreNotClassifiedAndEmptyTheMessage) {
    for (int number : {0, 91, 3021, 3034, 3265, 3343, 9999}) {
        SCOPED_TRACE(number);
        QString message = QStringLiteral("前の内容");
        EXPECT_EQ(funDBErrCheck(number, message), 0);
        EXPECT_EQ(message, QString());
    }
}

// From a bare 3008 the message can only speak of a table; the error object carries the table's
// name into it. The second call reuses the filled message and must empty it.
TEST(funDBErrCheck, ACaughtErrorKeepsTheObjectNameOfItsDescription) {
    QString message;
    EXPECT_EQ(funDBErrCheck(DbError::make(3008, QStringLiteral("大会設定")), message), 3008);
    EXPECT_EQ(message, QStringLiteral("テーブル '大会設定' は、ほかのユーザーによって排他的に開かれています。(3008)"));
    EXPECT_EQ(funDBErrCheck(DbError::make(3021), message), 0);
    EXPECT_EQ(message, QString());
}

TEST(funDBErrCheck, TheExclusiveTableLocksShowTheTargetUnderTheMessage) {
    gsErrTarget = QStringLiteral("(対象：大会設定データ)");
    for (int number : {3008, 3189, 3261}) {
        funDBErrCheck(number, gsDBErrMsg);
        EXPECT_EQ(funDBErrMsgWithTarget(number), gsDBErrMsg + QStringLiteral("\r(対象：大会設定データ)")) << number;
    }
    // 3260 is a lock error too, but its message stays without the target line.
    funDBErrCheck(3260, gsDBErrMsg);
    EXPECT_EQ(funDBErrMsgWithTarget(3260), gsDBErrMsg);
    // Both are globals, so they are emptied for the tests that follow.
    gsErrTarget.clear();
    gsDBErrMsg.clear();
}

// 9999 has no text of its own and gets the general one, whereas 3021 has one although
// funDBErrCheck does not classify it.
TEST(funErrorText, NumbersWithoutTextGiveTheUndefinedErrorText) {
    EXPECT_EQ(funErrorText(9999), QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。"));
    EXPECT_EQ(funErrorText(3021), QStringLiteral("カレント レコードがありません。"));
}

}  // namespace
