#include "sheets/PointSheetErrors.h"


#include "common/DbErrors.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"

bool pointDbErrorRetry(const DbError& error, const PointErrorContext& context) {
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
        gsDBErrMsg = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
        MsgBox(gsDBErrMsg, vbExclamation, context.busyUnderAppTitle ? QString() : context.title);
        return false;
    case 3167:
    case 3197:
        gsDBErrMsg = QStringLiteral("処理中に他の端末がこのデータを変更しています") +
                     QStringLiteral("このデータを上書き保存しますか？");
        return MsgBox(gsDBErrMsg, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
    default:
        MsgBox(gsDBErrMsg, vbExclamation, context.title);
        return false;
    }
}

bool withPointRetry(const PointErrorContext& context, const std::function<void()>& step) {
    for (int attempt = 0;; ++attempt) {
        try {
            step();
            return true;
        } catch (const DbError& e) {
            if (!pointDbErrorRetry(e, context) || attempt >= kPointRetryLimit) return false;
        }
    }
}
