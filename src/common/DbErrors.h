#pragma once
// Classification of the database errors that several terminals meet on one shared
// meet file (locks, update conflicts, read-only files), with their message texts.
//
//   catch (const DbError& e) {
//       if (funDBErrCheck(e, gsDBErrMsg) != 0) {
//           gsErrTarget = QStringLiteral("(対象：大会設定データ)");
//           MsgBox(funDBErrMsgWithTarget(e.number()), vbExclamation, title);
//       } else { ... any other error ... }
//   }
#include <QString>

class DbError;

// The text of the last database error that funDBErrCheck classified.
extern QString gsDBErrMsg;
// The data a job is working on, such as "(対象：大会設定データ)"; shown under
// gsDBErrMsg in the messages of the exclusive table locks.
extern QString gsErrTarget;

// The standard message text of an engine error number, with no object name
// filled in; numbers the engine does not know give the text of an undefined error.
QString funErrorText(int number);

// When number is one of the lock, conflict and read-only errors that callers answer
// with their own messages and retries, sets message to the error's text followed by
// "(" number ")" and returns the number; else sets message to "" and returns 0.
int funDBErrCheck(int number, QString& message);
// The same for a caught error: its own description (object names filled in) is the text.
int funDBErrCheck(const DbError& error, QString& message);

// Whether the number is one of the exclusive table locks (3008, 3189, 3261), whose
// messages carry gsErrTarget on a line of its own.
bool isExclusiveTableLock(int number);

// Whether the number says that another terminal holds the file, a table or a row
// (the file is busy, not missing or damaged): 3006, 3008, 3045, 3187, 3188, 3189, 3218,
// 3260, 3261, 3262, 3356.
bool isBusyError(int number);

// gsDBErrMsg as a lock message shows it: for the exclusive table locks followed by
// a carriage return and gsErrTarget, else alone.
QString funDBErrMsgWithTarget(int number);

// The usual answer of a screen's error trap to a caught database error: the mouse
// pointer back to normal; a classified error as its lock message (gsErrTarget set to
// target for the exclusive table locks) with the exclamation icon; any other error's
// description with the critical icon. Both boxes carry the title.
void showDbErrorBox(const DbError& error, const QString& title, const QString& target);

// The title of a job's boxes and the data it works on, for answerDbError.
struct DbErrorContext {
    QString title;   // title of the message boxes
    QString target;  // the data worked on, shown under a table-lock message: "(対象：選手データ)"
    // The busy message carries the application's title instead of `title`.
    bool busyUnderAppTitle = false;
};

// The answer of a long job to a caught database error: the lock messages of the shared
// meet file (3008/3189/3261 with the target on a line of its own; 3022/3260
// "他の端末がデータを扱っているため処理しませんでした。"), for 3167/3197 the question whether
// to write over another terminal's change (Yes, No; No the default), any other error's
// description with the critical icon. True when the user chose to repeat the failed step.
bool answerDbError(const DbError& error, const DbErrorContext& context);
