// The current printer and its settings, the printer set-up and the PDF fallback.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#include "common/FileDialogs.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"
#include "support/ScriptedMsgBox.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterService.h"

namespace {

// The mixed letter case matters: tests ask for "KYOGI-b" or "kyogi-b" and expect the spelling
// given here back.
const QStringList kInstalled{QStringLiteral("Office-A"), QStringLiteral("Kyogi-B"), QStringLiteral("Label-C")};

// Only the name and the orientation are filled in. The other settings keep their defaults, so a
// test sets just the fields it is about.
PrinterService::SetupChoice choice(const QString& name, QPageLayout::Orientation o = QPageLayout::Portrait) {
    PrinterService::SetupChoice c;
    c.printerName = name;
    c.settings.orientation = o;
    return c;
}

}  // namespace

TEST(PrinterService, FollowsTheDefaultPrinterUntilOneIsChosen) {
    FakePrinters printers(kInstalled, QStringLiteral("Kyogi-B"));
    PrinterService& s = printerService();
    EXPECT_EQ(s.currentPrinterName(), QStringLiteral("Kyogi-B"));
    EXPECT_TRUE(s.selectPrinter(QStringLiteral("Label-C")));
    EXPECT_EQ(s.currentPrinterName(), QStringLiteral("Label-C"));
    // Drops the choice of Label-C, after which the name comes from the default printer again.
    s.followDefaultPrinter();
    EXPECT_EQ(s.currentPrinterName(), QStringLiteral("Kyogi-B"));
}

TEST(PrinterService, ChoosesByNameIgnoringLetterCase) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    PrinterService& s = printerService();
    EXPECT_TRUE(s.selectPrinter(QStringLiteral("KYOGI-b")));
    // The current name is the installed spelling, not the one that was passed in.
    EXPECT_EQ(s.currentPrinterName(), QStringLiteral("Kyogi-B"));
    // The whole name has to match: a beginning such as "Kyogi" is refused, and so is an empty
    // name. A refusal leaves the earlier choice in place, as the last line checks.
    EXPECT_FALSE(s.selectPrinter(QStringLiteral("Kyogi")));
    EXPECT_FALSE(s.selectPrinter(QString()));
    EXPECT_EQ(s.currentPrinterName(), QStringLiteral("Kyogi-B"));
}

TEST(PrinterService, NoPrinterInstalledHasNoCurrentPrinter) {
    FakePrinters printers;
    EXPECT_FALSE(printerService().hasPrinter());
    EXPECT_TRUE(printerService().currentPrinterName().isEmpty());
}

TEST(PrinterService, WithoutAPrinterPrintingOffersAPdfFile) {
    FakePrinters printers;
    QTemporaryDir dir;
    ScriptedFileDialogs files;
    // The chosen name has no extension. The target adds it, so "kiroku" is written as
    // "kiroku.pdf".
    files.answer(dir.filePath(QStringLiteral("kiroku")));
    std::unique_ptr<ReportTarget> target = printerService().createPrintTarget(nullptr, QStringLiteral("Rpt010100"));
    ASSERT_TRUE(target);
    auto* pdf = dynamic_cast<PdfTarget*>(target.get());
    ASSERT_NE(pdf, nullptr);
    EXPECT_EQ(pdf->fileName(), dir.filePath(QStringLiteral("kiroku.pdf")));
    ASSERT_EQ(files.requests().size(), 1u);
    EXPECT_EQ(files.requests()[0].kind, FileDialogRequest::SaveFile);
    // The document name with .pdf added is the file name offered, and the request's directory
    // field carries it at the end of the path.
    EXPECT_TRUE(files.requests()[0].directory.endsWith(QStringLiteral("Rpt010100.pdf")));

    files.answer(QString());  // cancelled
    // A cancelled dialog gives a null target, so a caller has to test the pointer before drawing
    // on it.
    EXPECT_FALSE(printerService().createPrintTarget(nullptr, QStringLiteral("Rpt010100")));
}

// The program's own save dialog, offering "結果一覧.pdf" while "結果.pdf" stands in the
// folder: the operator types 「結果」 over the offered name and presses Enter. The PDF is
// written as 結果.pdf, so that is the file the dialog asks about: No leaves the dialog
// open and the standing PDF as it was; Yes lets the job replace it.
TEST(PrinterService, ANameTypedWithoutItsExtensionIsAskedAboutAsThePdfItBecomes) {
    FakePrinters printers;  // none installed: printing offers a PDF file
    ScriptedMsgBox boxes;
    QTemporaryDir dir;
    const QString standing = dir.filePath(QStringLiteral("結果.pdf"));
    // An absent file reads as "<missing>", which keeps it apart from an empty one in the
    // comparisons below.
    const auto bytesOf = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    {
        QFile f(standing);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 standing");
    }
    // The program's own dialog while the test runs.
    struct OwnDialogs {
        // Passing null brings in the program's own dialog and hands back the service set before.
        // The destructor restores that one even when an ASSERT leaves the test early, so later
        // tests do not meet a real dialog.
        FileDialogService* previous = setFileDialogService(nullptr);
        ~OwnDialogs() { setFileDialogService(previous); }
    } own;
    // Once the dialog is up, types 「結果」 as its file name and presses Enter, then `then`.
    // A dialog still open after that is closed, so that no test ever waits on it.
    const auto typeName = [](std::function<void(QFileDialog&)> then) {
        // The timer fires once an event loop runs, and here that is the modal loop of the dialog
        // itself, because createPrintTarget does not return while the dialog is open. typeName
        // must therefore be called before createPrintTarget.
        QTimer::singleShot(0, [then] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // fileNameEdit is the object name that Qt's own file dialog gives its name box. A
            // native system dialog has no such child and would end in the failure below.
            auto* name = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
            if (name) {
                name->setText(QStringLiteral("結果"));
                QTest::keyClick(name, Qt::Key_Return);
                // By now keyClick has handled Enter to the end, the question about replacing the
                // file included, so `then` sees the dialog as the answer left it.
                then(*dialog);
            } else {
                ADD_FAILURE() << "no save dialog with a file name box";
            }
            if (QWidget* open = QApplication::activeModalWidget()) open->close();
        });
    };
    // Goes through QFileDialog::tr, so the expected text follows whatever translation of Qt's
    // dialogs is loaded.
    const QString question = QFileDialog::tr("%1 already exists.\nDo you want to replace it?").arg(QStringLiteral("結果.pdf"));

    // The answer is queued before the dialog opens, because the question comes up while Enter is
    // still being handled and nobody is there to click.
    boxes.answer(vbNo);
    typeName([](QFileDialog& dialog) { EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open"; });
    // After No the dialog is still open, and typeName closes it. That counts as cancelling, so no
    // target comes back.
    EXPECT_FALSE(printerService().createPrintTarget(nullptr, QStringLiteral("印刷"), dir.filePath(QStringLiteral("結果一覧.pdf"))));
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    EXPECT_EQ(bytesOf(standing), QByteArray("%PDF-1.4 standing"));

    // Forgets the first question, so that the comparison after the second run again sees a single
    // prompt.
    boxes.clear();
    boxes.answer(vbYes);
    typeName([](QFileDialog& dialog) { EXPECT_FALSE(dialog.isVisible()) << "Yes confirms the name"; });
    std::unique_ptr<ReportTarget> target =
        printerService().createPrintTarget(nullptr, QStringLiteral("印刷"), dir.filePath(QStringLiteral("結果一覧.pdf")));
    EXPECT_EQ(boxes.prompts(), QStringList{question});
    ASSERT_TRUE(target);
    auto* pdf = dynamic_cast<PdfTarget*>(target.get());
    ASSERT_NE(pdf, nullptr);
    // The typed name decides, not the offered 結果一覧.pdf.
    EXPECT_EQ(pdf->fileName(), standing);
    target->textAt(20, 20, QStringLiteral("結果"));
    ASSERT_TRUE(target->endDoc());
    EXPECT_EQ(pdf->fileName(), standing);
    EXPECT_TRUE(bytesOf(standing).startsWith("%PDF"));
    // The standing file begins with %PDF as well, so the check above would pass on the old bytes.
    // Only this one shows that the job replaced them.
    EXPECT_NE(bytesOf(standing), QByteArray("%PDF-1.4 standing"));
    // The folder holds just the one PDF: nothing under the offered name, and no working file left
    // over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("結果.pdf")});
}

TEST(PrinterSet, CancelledDialogChangesNothing) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    // The empty optional plays the operator's cancel. Only this makes subPrinterSet return false;
    // the tests below with an unknown printer or a refused paper size get true after a message.
    printers.answerSetup(std::nullopt);
    EXPECT_FALSE(subPrinterSet(0x10000C, nullptr));
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Office-A"));
    EXPECT_EQ(printerService().settings().orientation, QPageLayout::Portrait);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(PrinterSet, ChosenPrinterBecomesCurrentWithItsSettings) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    PrinterService::SetupChoice c = choice(QStringLiteral("kyogi-b"), QPageLayout::Landscape);
    c.settings.copies = 3;
    c.settings.paperBin = QPrinter::Manual;
    c.settings.duplex = QPrinter::DuplexLongSide;
    printers.answerSetup(c);
    EXPECT_TRUE(subPrinterSet(0x10000C, nullptr));
    // lastSeed is what the set-up was opened with: the printer that was current before the choice
    // took effect.
    EXPECT_EQ(printers.lastSeed().printerName, QStringLiteral("Office-A"));
    // The set-up answered "kyogi-b"; as with selectPrinter, the current name is the installed
    // spelling.
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Kyogi-B"));
    const PrinterSettings& s = printerService().settings();
    EXPECT_EQ(s.orientation, QPageLayout::Landscape);
    EXPECT_EQ(s.copies, 3);
    EXPECT_EQ(s.paperBin, QPrinter::Manual);
    EXPECT_EQ(s.duplex, QPrinter::DuplexLongSide);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}

TEST(PrinterSet, UnknownPrinterIsToldAndTheCurrentOneStaysAsItWas) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    PrinterService::SetupChoice c = choice(QStringLiteral("Gone-Z"), QPageLayout::Landscape);
    c.settings.copies = 4;
    c.settings.zoom = 50;
    printers.answerSetup(c);
    // Returns true although the printer was not found: the set-up was confirmed, and the problem
    // is told in the message box only. A caller that needs the chosen printer cannot rely on this
    // result.
    EXPECT_TRUE(subPrinterSet(0x10000C, nullptr));
    EXPECT_EQ(printerService().currentPrinterName(), QStringLiteral("Office-A"));
    // Settings meant for the missing printer are not put on this one.
    EXPECT_EQ(printerService().settings().orientation, QPageLayout::Portrait);
    EXPECT_EQ(printerService().settings().copies, 1);
    EXPECT_EQ(printerService().settings().zoom, 100);
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("Gone-Z")));
    EXPECT_TRUE(boxes.prompts()[0].contains(QStringLiteral("見つかりません")));
}

TEST(PrinterSet, UserPaperSizeIsSeededAndTakenOver) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    PrinterSettings custom;
    // ExactMatch keeps Qt from swapping the size for a standard one that is merely close to it.
    custom.pageSize = QPageSize(QSizeF(120, 250), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printerService().setSettings(custom);

    PrinterService::SetupChoice c = choice(QStringLiteral("Office-A"));
    c.settings.pageSize = QPageSize(QSizeF(100, 148.5), QPageSize::Millimeter, QString(), QPageSize::ExactMatch);
    printers.answerSetup(c);
    EXPECT_TRUE(subPrinterSet(0x10000C, nullptr));
    // The seed carries the size set beforehand, 120 x 250 mm, while the service holds the 100 x
    // 148.5 mm that was answered. The two differ so that neither can be taken for the other.
    EXPECT_EQ(printers.lastSeed().settings.pageSize.size(QPageSize::Millimeter), QSizeF(120, 250));
    EXPECT_EQ(printerService().settings().pageSize.size(QPageSize::Millimeter), QSizeF(100, 148.5));
}

TEST(PrinterSet, RefusedPaperSizeIsToldAndTheOtherSettingsStillApply) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    PrinterService::SetupChoice c = choice(QStringLiteral("Office-A"), QPageLayout::Landscape);
    c.settings.pageSize = QPageSize();  // invalid
    c.settings.copies = 2;
    printers.answerSetup(c);
    EXPECT_TRUE(subPrinterSet(0x10000C, nullptr));
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("指定された用紙サイズが不正です"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("プリンタの設定"));
    // The paper falls back on A4, yet the orientation and the 2 copies from the same answer apply.
    // One refused field does not reject the whole choice.
    EXPECT_EQ(printerService().settings().pageSize.id(), QPageSize::A4);
    EXPECT_EQ(printerService().settings().orientation, QPageLayout::Landscape);
    EXPECT_EQ(printerService().settings().copies, 2);
}

TEST(PrinterSet, PrintQualityAndZoomTravelWithTheOtherSettings) {
    FakePrinters printers(kInstalled, QStringLiteral("Office-A"));
    ScriptedMsgBox boxes;
    PrinterSettings current;
    // 600 and 80 differ from the 300 and 90 answered below, so the test can tell the values shown
    // to the operator from those taken over.
    current.printQuality = 600;
    current.zoom = 80;
    printerService().setSettings(current);

    PrinterService::SetupChoice c = choice(QStringLiteral("Kyogi-B"));
    c.settings.printQuality = 300;
    c.settings.zoom = 90;
    printers.answerSetup(c);
    EXPECT_TRUE(subPrinterSet(0x10000C, nullptr));
    EXPECT_EQ(printers.lastSeed().settings.printQuality, 600);
    EXPECT_EQ(printers.lastSeed().settings.zoom, 80);
    EXPECT_EQ(printerService().settings().printQuality, 300);
    EXPECT_EQ(printerService().settings().zoom, 90);

    // A new QPrinter knows nothing of the service's settings. configure has to bring them over,
    // and the print quality of 300 arrives as the printer's resolution.
    QPrinter printer(QPrinter::HighResolution);
    printerService().configure(printer);
    EXPECT_EQ(printer.resolution(), 300);
    EXPECT_TRUE(boxes.prompts().isEmpty());
}
