/*
 * Turns engine error numbers into operator messages and decides how a caught database error is
 * answered. Both funDBErrCheck overloads end in one classifier, which fills the caller's message
 * for a listed number and empties it for any other. showDbErrorBox and answerDbError pass
 * gsDBErrMsg as that message, so the two globals carry text and target from the check to the box.
 * funDBErrMsgWithTarget only reads them and has to run after a check.
 */
#include "common/DbErrors.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include "common/MsgBox.h"
#include "platform/db/DbError.h"

QString gsDBErrMsg;
QString gsErrTarget;

namespace {

// The errors a shared meet file gives when terminals get in each other's way.
constexpr int kClassified[] = {3006, 3008, 3022, 3027, 3028, 3043, 3045, 3078, 3158, 3164, 3167, 3186,
                               3187, 3188, 3189, 3197, 3202, 3211, 3218, 3260, 3261, 3262, 3356};

bool isClassified(int number) {
    for (int n : kClassified)
        if (n == number) return true;
    return false;
}

// The message is overwritten in both cases, so an unlisted number also wipes the text of an
// earlier error. Number 3008 with text "X" gives "X(3008)".
int classify(int number, const QString& text, QString& message) {
    if (!isClassified(number)) {
        message.clear();
        return 0;
    }
    message = text + QStringLiteral("(%1)").arg(number);
    return number;
}

}  // namespace

QString funErrorText(int number) {
    // The one text whose object name leads it reads better with the object named.
    if (number == 3045) return QStringLiteral("データベースを使用できません。ファイルは既に使用されています。");
    QString text = dbErrorText(number);
    if (text.isEmpty()) return QStringLiteral("アプリケーション定義またはオブジェクト定義のエラーです。");
    // The object-name slot ('|') stays empty: "テーブル '|' は" reads "テーブルは".
    static const QRegularExpression slot(QStringLiteral("\\s*'\\|'\\s*|\\s*\\(\\|\\)|\\|"));
    // A quoted slot goes with its quotes and the spaces around it, a bracketed one with its
    // brackets and the spaces before it; a bar standing by itself is removed alone.
    return text.replace(slot, QString());
}

int funDBErrCheck(int number, QString& message) {
    return classify(number, funErrorText(number), message);
}

int funDBErrCheck(const DbError& error, QString& message) {
    return classify(error.number(), error.description(), message);
}

bool isExclusiveTableLock(int number) {
    return number == 3008 || number == 3189 || number == 3261;
}

// Looks at the number alone and leaves gsDBErrMsg as it is, so it can be asked between a check and
// the showing of its message.
bool isBusyError(int number) {
    switch (number) {
    case dberr::DatabaseLocked:
    case dberr::TableExclusive:
    case dberr::FileInUse:
    case dberr::ReadLocked:
    case dberr::LockedThisMachine:
    case dberr::TableLockedWrite:
    case dberr::CommitLocked:
    case dberr::RowLocked:
    case dberr::TableLockedRead:
    case dberr::TableInUse:
    case dberr::OpenedExclusively:
        return true;
    default:
        return false;
    }
}

QString funDBErrMsgWithTarget(int number) {
    if (isExclusiveTableLock(number)) return gsDBErrMsg + QLatin1Char('\r') + gsErrTarget;
    return gsDBErrMsg;
}

// Override cursors are stacked, so they are popped until none is left before a box opens.
void showDbErrorBox(const DbError& error, const QString& title, const QString& target) {
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
    // For an unlisted number the check has just emptied gsDBErrMsg, hence the box takes the
    // error's own description.
    if (funDBErrCheck(error, gsDBErrMsg) == 0) {
        MsgBox(error.description(), vbCritical, title);
        return;
    }
    // Must come before the next line, which reads gsErrTarget; for other errors the previous
    // target stays in place but is not shown.
    if (isExclusiveTableLock(error.number())) gsErrTarget = target;
    MsgBox(funDBErrMsgWithTarget(error.number()), vbExclamation, title);
}

bool answerDbError(const DbError& error, const DbErrorContext& context) {
    const int n = funDBErrCheck(error, gsDBErrMsg);
    switch (n) {
    case 0:
        MsgBox(error.description(), vbCritical, context.title);
        return false;
    case 3008:
    case 3189:
    case 3261:
        gsErrTarget = context.target;
        MsgBox(gsDBErrMsg + QStringLiteral("\r") + gsErrTarget, vbExclamation, context.title);
        return false;
    case 3022:
    case 3260:
        // Replaces the classified text, so neither the engine's wording nor the number reaches the
        // box.
        gsDBErrMsg = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
        MsgBox(gsDBErrMsg, vbExclamation, context.busyUnderAppTitle ? QString() : context.title);
        return false;
    case 3167:
    case 3197:
        gsDBErrMsg = QStringLiteral("処理中に他の端末がこのデータを変更しています") +
                     QStringLiteral("このデータを上書き保存しますか？");
        // The one path that can return true; confirming the box without moving off the default
        // button counts as No.
        return MsgBox(gsDBErrMsg, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    default:
        MsgBox(gsDBErrMsg, vbExclamation, context.title);
        return false;
    }
}
