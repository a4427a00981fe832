/*
 * Turns a database error into one message box: a classified error stores its target first and
 * shows an exclamation, any other a critical icon.
 */
#include "points/PointMessages.h"

#include "common/DbErrors.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"

void showPointDbError(const DbError& error, const QString& target, const QString& title) {
    if (funDBErrCheck(error, gsDBErrMsg) != 0) {
        gsErrTarget = target;
        MsgBox(funDBErrMsgWithTarget(error.number()), vbExclamation, title);
        return;
    }
    MsgBox(funErrorText(error.number()), vbCritical, title);
}
