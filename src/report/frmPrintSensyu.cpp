/*
 * Offers three swimmer lists and starts the one chosen. The option's index selects the report ID,
 * which goes into the shared print parameters together with the source screen. cmdOk_Click then
 * unloads the menu and only afterwards prints or previews, so what it needs later must be settled
 * before the unload.
 */
#include "report/frmPrintSensyu.h"

#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "common/Messages.h"
#include "report/PrintParameters.h"
#include "report/ReportDispatch.h"
#include "report/frmPreview.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

// Indexed by the option number, so the order must match captions and optPrint: option 1 gives
// Rpt020500.
const char16_t* const kReportIds[] = {u"Rpt020400", u"Rpt020500", u"Rpt020600"};

}  // namespace

frmPrintSensyu::frmPrintSensyu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmPrintSensyu"));
    setWindowTitle(QStringLiteral("選手ﾃﾞｰﾀ印刷ﾒﾆｭｰ"));
    const QString captions[] = {QStringLiteral("選手ﾏｽﾀ"), QStringLiteral("ｴﾝﾄﾘｰ一覧"), QStringLiteral("検索順指定参加選手一覧")};
    for (int i = 0; i < 3; ++i) {
        optPrint[size_t(i)] = new QRadioButton(captions[i], this);
        optPrint[size_t(i)]->setObjectName(QStringLiteral("optPrint%1").arg(i));
    }
    // The first two end before the OK button beside them; the third runs below it.
    optPrint[0]->setGeometry(twRect(120, 120, 2250, 255));
    optPrint[1]->setGeometry(twRect(120, 480, 2250, 255));
    optPrint[2]->setGeometry(twRect(120, 840, 3615, 255));
    cmdOk = new QPushButton(QStringLiteral("OK (F5)"), this);
    cmdOk->setObjectName(QStringLiteral("cmdOk"));
    QFont font(QStringLiteral("ＭＳ ゴシック"));
    font.setPointSize(9);
    cmdOk->setFont(font);
    cmdOk->setGeometry(twRect(2430, 165, 1365, 510));
    setTabOrder(optPrint[0], optPrint[1]);
    setTabOrder(optPrint[1], optPrint[2]);
    setTabOrder(optPrint[2], cmdOk);
    setFixedSize(tw(4065), tw(1800));
    connect(cmdOk, &QPushButton::clicked, this, &frmPrintSensyu::cmdOk_Click);
    // F5 as OK; the menu has no other key.
    new FormKeys(
        this,
        [this](int key) {
            if (key != Qt::Key_F5) return false;
            cmdOk_Click();
            return true;
        },
        {Qt::Key_F5});
    // Taken as the starting source; setReportSource can replace it. As a QPointer it turns null if
    // that screen is destroyed.
    m_source = gPrintParameters.reportSource;
}

void frmPrintSensyu::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show places the window and sets the option, so a later show keeps the user's
    // choice.
    if (m_shown) return;
    m_shown = true;
    fixChildWindow(this, QPoint(0, 0));
    // The first option takes the focus, which chooses it.
    optPrint[0]->setChecked(true);
    optPrint[0]->setFocus();
}

void frmPrintSensyu::cmdOk_Click() {
    try {
        for (size_t i = 0; i < optPrint.size(); ++i)
            if (optPrint[i]->isChecked()) {
                gsRptID = QString::fromUtf16(kReportIds[i]);
                break;
            }
        gPrintParameters.reportSource = m_source;
        // The menu is gone once a list is asked for, whatever the list then does.
        const bool print = giDirectPrint == -1;
        unloadForm(this);
        if (gsRptID.isEmpty()) return;
        // No owner is passed, since the menu has already been unloaded.
        if (print) SubPrint(nullptr);
        else SubPreviewShow();
    } catch (const std::exception& e) {
        showTrappedError(QStringLiteral("cmdOk_Click"), 0, QString::fromLocal8Bit(e.what()));
    }
}
