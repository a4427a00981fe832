/*
 * Runs the diskette copy of the open meet from its screen. Choosing a drive makes a fresh target
 * already marked found, and the job then copies onto that same target.
 */
#include "exchange/oldset/frmDataSysCopy.h"

#include <QCheckBox>

#include "exchange/oldset/OldSetDisks.h"

namespace {
const QString kCaption = QStringLiteral("システム間転送 <複製作成>");
}

frmDataSysCopy::frmDataSysCopy(QWidget* parent)
    : OldSetScreen(QStringLiteral("frmDataSysCopy"), kCaption, QStringLiteral("出力先"),
                   QStringLiteral("KAVRO水泳ﾐｵﾗ［zu］Ver2.0用に作成する"),
                   QStringLiteral("出力先を選択してください。ファイルは　大会２　→　競技　→　大会１　の順に作成されます。"),
                   parent) {}

frmDataSysCopy::~frmDataSysCopy() = default;

void frmDataSysCopy::driveChosen() {
    // The folder counts as found as the dialog chose it.
    m_target = std::make_unique<CopyTarget>(drive(), kCaption);
    m_target->found();
}

void frmDataSysCopy::runJob() {
    // With no drive chosen yet the job makes its own target, without the found mark.
    if (!m_target) m_target = std::make_unique<CopyTarget>(drive(), kCaption);
    runOldSetCopy(*m_target, Check1->isChecked(), *this, kCaption);
}
