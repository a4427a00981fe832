// The printer target, driven through a printer that writes its output to a file.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/print/PrinterTarget.h"

namespace {

// Output in PDF format goes to a file, so these tests need no installed printer. The orientation
// is left to the caller, so a test can hand over a printer set the wrong way. The printer is
// passed on by unique_ptr, and the target then owns it.
std::unique_ptr<QPrinter> filePrinter(const QString& file, QPageLayout::Orientation orientation) {
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(orientation);
    return printer;
}

}  // namespace

TEST(PrinterTarget, PrintsA4PortraitPagesWithoutATrailingEmptyPage) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printer.pdf"));
    // A printer left in landscape still gets the reports' portrait page.
    PrinterTarget t(filePrinter(file, QPageLayout::Landscape));
    EXPECT_TRUE(t.isPrinter());
    t.textAt(20, 20, QStringLiteral("一頁目"));
    t.newPage();
    t.textAt(20, 20, QStringLiteral("二頁目"));
    t.newPage();
    ASSERT_TRUE(t.endDoc());
    EXPECT_EQ(t.pagesDrawn(), 2);
    // The skip comes after the checks that need no tool, so a machine without pdfinfo still tests
    // the job's result and its page count.
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no pdfinfo";
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {file});
    p.waitForFinished(30000);
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
    // A4 upright in points, 210 x 297 mm. Had the printer's landscape setting won, this would read
    // 842 x 595.
    EXPECT_TRUE(info.contains(QStringLiteral("595 x 842"))) << info.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    text.waitForFinished(30000);
    // pdftotext ends each page with a form feed, 0x0C. Two pages therefore split into three parts,
    // the last one empty, which is why the size is checked as at least 2.
    const QStringList pages = QString::fromUtf8(text.readAllStandardOutput()).split(QChar(0x0C));
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("一頁目")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("二頁目")));
}

TEST(PrinterTarget, AbandonedJobNeverReachesThePrinter) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("printer.pdf"));
    PrinterTarget t(filePrinter(file, QPageLayout::Portrait));
    t.textAt(20, 20, QStringLiteral("途中"));
    t.newPage();
    t.textAt(20, 20, QStringLiteral("二頁目"));
    // Given up with one page complete and a second begun, so pages already drawn must be held back
    // too, not just the open one.
    t.killDoc();
    EXPECT_FALSE(QFile::exists(file));
    // The kill dropped all that was drawn, so this endDoc is like one without drawing: it returns
    // false and must not create the file after all.
    EXPECT_FALSE(t.endDoc()) << "nothing left to send";
    EXPECT_FALSE(QFile::exists(file));
}

TEST(PrinterTarget, ZoomScalesThePageFromItsCorner) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    QTemporaryDir dir;
    // The left edge of the word, in points from the paper's left edge.
    auto leftEdge = [&](int zoom) {
        const QString file = dir.filePath(QStringLiteral("zoom%1.pdf").arg(zoom));
        PrinterTarget t(filePrinter(file, QPageLayout::Portrait), zoom);
        t.textAt(100, 100, QStringLiteral("ZOOM"));
        EXPECT_TRUE(t.endDoc());
        QProcess p;
        // With -bbox, pdftotext writes each word as an element with its edges in points. The
        // pattern takes xMin from the element that holds ZOOM.
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), file, QStringLiteral("-")});
        p.waitForFinished(30000);
        const QString html = QString::fromUtf8(p.readAllStandardOutput());
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("xMin=\"([0-9.]+)\"[^>]*>ZOOM<")).match(html);
        EXPECT_TRUE(m.hasMatch()) << html.toStdString();
        return m.captured(1).toDouble();
    };
    const double mmInPoints = 72 / 25.4;
    // The zoom is a percentage measured from the paper's corner. The text drawn at 100 mm lies at
    // 283.5 points when printed at 100, and at half of that, 141.7 points, when printed at 50. The
    // position shrinks along with the letters.
    EXPECT_NEAR(leftEdge(100), 100 * mmInPoints, 1.0);
    EXPECT_NEAR(leftEdge(50), 50 * mmInPoints, 1.0);
}
