/*
 * Puts the program-wide state into words before a test and again after it, and compares the two
 * lists item by item. A difference fails the test that has just ended and shows both values. The
 * comparison goes by position, so describe() must give the same items in the same order on each
 * call.
 */
#include "support/GlobalStateCheck.h"

#include "common/FileDialogs.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "platform/db/MeetConnection.h"
#include "platform/desktop/DocumentOpener.h"
#include "platform/print/PrinterService.h"
#include "platform/volume/Volume.h"
#include "report/PrintParameters.h"
#include "report/ReportRegistry.h"
#include "shell/AppGlobals.h"
#include "shell/ScreenCatalog.h"

namespace {

// Services are told apart by address: a replaced service shows up, a change inside the same object
// does not.
QString addressOf(const void* p) {
    return QStringLiteral("0x") + QString::number(reinterpret_cast<quintptr>(p), 16);
}

}  // namespace

// An unset MIORA_HOME reads "(unset)", which keeps it apart from one that is set but empty.
QStringList GlobalStateCheck::describe() {
    return {
        QStringLiteral("screen catalogue: ") + ScreenCatalog::names().join(u' '),
        QStringLiteral("report registry: ") + registeredReportIds().join(u' '),
        QStringLiteral("message box service: ") + addressOf(&msgBoxService()),
        QStringLiteral("file dialog service: ") + addressOf(&fileDialogService()),
        QStringLiteral("document opener: ") + addressOf(&documentOpener()),
        QStringLiteral("volume query: ") + addressOf(&volumeQuery()),
        QStringLiteral("printers: ") + printerService().installedPrinters().join(u',') + QStringLiteral(", current: ") +
            printerService().currentPrinterName(),
        QStringLiteral("open meet: ") + (gdbMain.isOpen() ? QStringLiteral("open") : QStringLiteral("closed")),
        QStringLiteral("main window: ") + addressOf(glMainForm),
        QStringLiteral("program folder: ") + gsAppPath,
        QStringLiteral("MIORA_HOME: ") +
            (qEnvironmentVariableIsSet("MIORA_HOME") ? qEnvironmentVariable("MIORA_HOME") : QStringLiteral("(unset)")),
        QStringLiteral("gsTaikaiNo: ") + gsTaikaiNo,
        QStringLiteral("gsMdbPath: ") + gsMdbPath,
        QStringLiteral("gsDbPath: ") + gsDbPath,
        QStringLiteral("gsRptID: ") + gsRptID,
    };
}

void GlobalStateCheck::OnTestStart(const ::testing::TestInfo&) { m_before = describe(); }

void GlobalStateCheck::OnTestEnd(const ::testing::TestInfo&) {
    const QStringList after = describe();
    // EXPECT_EQ does not stop the loop, so one test can report several changed items.
    for (qsizetype i = 0; i < after.size(); ++i)
        EXPECT_EQ(after[i].toStdString(), m_before[i].toStdString())
            << "The test left this global state changed; the tests after it would depend on it.";
}
