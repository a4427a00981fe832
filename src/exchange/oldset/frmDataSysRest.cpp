#include "exchange/oldset/frmDataSysRest.h"

#include <QCheckBox>

#include "shell/AppGlobals.h"
#include "shell/frmMain.h"

namespace {
const QString kCaption = QStringLiteral("システム間転送 <復元>");
}

frmDataSysRest::frmDataSysRest(QWidget* parent)
    : OldSetScreen(QStringLiteral("frmDataSysRest"), kCaption, QStringLiteral("入力元"),
                   QStringLiteral("旧DOS版のデータを取り込む"),
                   QStringLiteral("入力元を指定してください。大会１　→　大会２　→　競技　の順に取り込みます。"), parent) {}

void frmDataSysRest::runJob() {
    // Another terminal having the meet refuses the restore before any window closes.
    if (!oldSetRestoreMayHaveTheMeet(kCaption)) return;
    // The meet is replaced whole: no other window goes on showing, taking or saving what it
    // held. Each closes first with its own questions; one that stays open stops the restore.
    if (glMainForm && !glMainForm->closeOtherForms(this)) return;
    const TransferOutcome out = runOldSetRestore(drive(), Check1->isChecked(), m_driveSet, *this, kCaption);
    // The open meet is the restored one now: the main window names it as opening it would.
    if (out.done && glMainForm) glMainForm->setWindowTitle(meetWindowTitle(out.meetName));
}
