// PDF output: A4 pages with the Japanese text embedded and selectable, no file for an
// abandoned job, and the preview page picture.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "platform/print/PdfTarget.h"
#include "platform/print/PageRecorder.h"
#include "platform/print/PreviewPage.h"
#include "support/ExternalTool.h"

namespace {


// findExecutable gives an empty path for a tool that is not installed. The checks that need the
// tool are then left out instead of failing the test.
bool hasTool(const QString& tool) { return !QStandardPaths::findExecutable(tool).isEmpty(); }

// Leaves the job open, so each caller decides between endDoc and killDoc. Two fonts are used, one
// per page, so that both have to show up in the finished file.
void drawTwoPages(ReportTarget& t) {
    t.setFontName(QStringLiteral("ＭＳ ゴシック"));
    t.setFontSize(14);
    t.textAt(20, 20, QStringLiteral("競泳ミオラ 試験帳票"));
    t.setDrawWidth(4);
    t.line(20, 30, 170, 0);
    t.newPage();
    t.setFontName(QStringLiteral("ＭＳ 明朝"));
    t.textAt(20, 20, QStringLiteral("二頁目の本文"));
    t.newPage();  // no empty third page
}

}  // namespace

TEST(PdfTarget, WritesSelectableJapaneseTextWithEmbeddedFonts) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    PdfTarget t(file, QStringLiteral("試験"));
    drawTwoPages(t);
    ASSERT_TRUE(t.endDoc());
    ASSERT_TRUE(QFile::exists(file));

    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The key under which a PDF font descriptor points to its embedded TrueType program. Searching
    // the raw bytes finds it only while the descriptor is not packed into a compressed object
    // stream.
    EXPECT_TRUE(bytes.contains("/FontFile2")) << "TrueType font not embedded";

    if (hasTool(QStringLiteral("pdftotext"))) {
        // The "-" makes pdftotext write to standard output, which is what runTool's result is
        // searched for.
        const QString text = runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("競泳ミオラ 試験帳票"))) << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("二頁目の本文"))) << text.toStdString();
    }
    if (hasTool(QStringLiteral("pdfinfo"))) {
        const QString info = runTool(QStringLiteral("pdfinfo"), {file});
        // The line end after the 2 keeps a count such as 20 from matching. Exactly two pages also
        // means that the newPage at the end of drawTwoPages added none.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << info.toStdString();
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    }
    if (hasTool(QStringLiteral("pdffonts"))) {
        const QString fonts = runTool(QStringLiteral("pdffonts"), {file});
        // The report asks for ＭＳ ゴシック and ＭＳ 明朝, but the fonts found in the file are the IPA ones,
        // so these names are expected and not the requested ones.
        EXPECT_TRUE(fonts.contains(QStringLiteral("IPAGothic"))) << fonts.toStdString();
        EXPECT_TRUE(fonts.contains(QStringLiteral("IPAMincho"))) << fonts.toStdString();
        // pdffonts lists the columns emb, sub and uni and then the object number, so "no", two
        // more yes/no words and a digit mark a row that is not embedded. "no no yes 12" matches;
        // "yes no yes 12" does not, as only one word stands between its "no" and the number.
        EXPECT_FALSE(fonts.contains(QRegularExpression(QStringLiteral("\\bno\\s+(yes|no)\\s+(yes|no)\\s+\\d"))))
            << "a font is not embedded:\n" << fonts.toStdString();
    }
}

TEST(PdfTarget, AbandonedJobLeavesNoFileAndKeepsAnOldOne) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("out.pdf"));
    {
        // The inner scope destroys the target before the file is looked for, so neither killDoc
        // nor the destructor may leave one behind.
        PdfTarget t(file);
        drawTwoPages(t);
        t.killDoc();
    }
    EXPECT_FALSE(QFile::exists(file));

    // Second half: a file already stands under the name. An abandoned job must neither truncate
    // nor delete it, so its three bytes have to be read back unchanged.
    QFile old(file);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    {
        PdfTarget t(file);
        drawTwoPages(t);
        t.killDoc();
    }
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), QByteArray("old"));
}

TEST(PdfTarget, UnwritableFolderFailsTheJob) {
    // The folder does not exist, so nothing can be written. Construction and drawing report
    // nothing here; the failure is read from the result of endDoc, which a caller therefore has to
    // check.
    PdfTarget t(QStringLiteral("/nonexistent-folder/out.pdf"));
    drawTwoPages(t);
    EXPECT_FALSE(t.endDoc());
}

TEST(PreviewPage, PaintsAnyRecordedPageAsOneA4PageAtScreenSize) {
    PageRecorder t;
    EXPECT_TRUE(t.isPrinter());
    t.setFontSize(20);
    t.textAt(10, 10, QStringLiteral("競泳"));
    t.line(10, 40, 100, 0);
    t.newPage();
    t.textAt(10, 100, QStringLiteral("二頁目"));
    t.newPage();
    ASSERT_TRUE(t.endDoc());
    // The second newPage has no drawing after it and so adds no third page to the recording.
    ASSERT_EQ(t.pages().pageCount(), 2);

    // Pixels per millimetre at 96 dpi, about 3.78. It has to agree with the 96.0 passed to
    // paintPreviewPage, or the areas below would miss their drawings.
    const double px = 96 / 25.4;
    // Counts the pixels darker than middle grey. QRect's bottom() and right() are the last row and
    // column inside the rectangle, hence the <=, and a rectangle of the full image size stays
    // within the image.
    auto darkIn = [&](const QImage& page, QRect r) {
        int dark = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (qGray(page.pixel(x, y)) < 128) ++dark;
        return dark;
    };
    // QRect holds whole pixels, so the products are cut off: title starts at 37,37 and is 75 wide
    // and 30 high. The areas cover 10 to 18, 39 to 41 and 98 to 108 mm down the page and do not
    // overlap, so ink in one belongs to one drawing.
    const QRect title(10 * px, 10 * px, 20 * px, 8 * px), rule(10 * px, 39 * px, 100 * px, 2 * px),
        second(10 * px, 98 * px, 40 * px, 10 * px);

    const QImage page1 = paintPreviewPage(t.pages(), 1, 96.0);
    // 210 mm comes to 793.7 pixels, rounded to 794, and 297 mm to 1122.5, rounded to 1123.
    EXPECT_EQ(page1.width(), qRound(210 * 96 / 25.4));
    EXPECT_EQ(page1.height(), qRound(297 * 96 / 25.4));
    EXPECT_GT(darkIn(page1, title), 10) << "text at the top-left corner";
    EXPECT_GT(darkIn(page1, rule), 50) << "the rule";
    EXPECT_EQ(darkIn(page1, second), 0) << "the next page's drawing";

    const QImage page2 = paintPreviewPage(t.pages(), 2, 96.0);
    EXPECT_EQ(darkIn(page2, title), 0);
    EXPECT_GT(darkIn(page2, second), 10);
    EXPECT_EQ(paintPreviewPage(t.pages(), 2, 96.0), page2) << "painted again alike";

    // Page 3 was asked for by newPage but never drawn on. It still gives an image of full page
    // size, so a caller need not handle an empty picture.
    const QImage none = paintPreviewPage(t.pages(), 3, 96.0);
    EXPECT_EQ(none.size(), page1.size());
    EXPECT_EQ(darkIn(none, QRect(0, 0, none.width(), none.height())), 0) << "a page not drawn is white";

    // Draws again after the finished job and abandons that. The two pages recorded before are gone
    // afterwards too.
    t.textAt(0, 0, QStringLiteral("中止"));
    t.killDoc();
    EXPECT_EQ(t.pages().pageCount(), 0) << "an abandoned job keeps nothing";
}

TEST(PdfTarget, ALandscapeJobGivesLandscapePagesInThePdfAndThePreview) {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("wide.pdf"));
    PdfTarget pdf(file);
    PageRecorder preview;
    // The casts give both list entries one type, without which the loop's initializer list could
    // not be deduced. The orientation is set before the first drawing on each target.
    for (ReportTarget* t : {static_cast<ReportTarget*>(&pdf), static_cast<ReportTarget*>(&preview)}) {
        t->setLandscape(true);
        EXPECT_EQ(t->pageWidthMm(), 297);
        EXPECT_EQ(t->pageHeightMm(), 210);
        t->setFontSize(20);
        t->textAt(250, 10, QStringLiteral("横長"));  // beyond the width of a portrait page
        t->fillBox(250, 150, 30, 20, QColor(0x80, 0x80, 0x80));
        ASSERT_TRUE(t->endDoc());
    }
    if (hasTool(QStringLiteral("pdfinfo"))) {
        const QString info = runTool(QStringLiteral("pdfinfo"), {file});
        // A4 on its side in points: 297 mm is 841.9 and 210 mm is 595.3, which pdfinfo rounds to
        // 842 x 595.
        EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+842 x 595 pts \\(A4\\)")))) << info.toStdString();
    }
    if (hasTool(QStringLiteral("pdftotext")))
        EXPECT_TRUE(runTool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")}).contains(QStringLiteral("横長")));

    ASSERT_TRUE(preview.pages().landscape());
    const QImage page = paintPreviewPage(preview.pages(), 1, 96.0);
    EXPECT_EQ(page.width(), qRound(297 * 96 / 25.4));
    EXPECT_EQ(page.height(), qRound(210 * 96 / 25.4));
    const double px = 96 / 25.4;
    int dark = 0, grey = 0;
    for (int y = int(10 * px); y < int(18 * px); ++y)
        for (int x = int(250 * px); x < int(275 * px); ++x) dark += qGray(page.pixel(x, y)) < 100;
    // The box covers 250 to 280 mm across and 150 to 170 mm down. Only its inside is sampled, 2 mm
    // away from each edge, so smoothed edge pixels do not count. Each pixel within 7 levels of
    // 0x80 adds one.
    for (int y = int(152 * px); y < int(168 * px); ++y)
        for (int x = int(252 * px); x < int(278 * px); ++x) grey += qAbs(qGray(page.pixel(x, y)) - 0x80) < 8;
    EXPECT_GT(dark, 10) << "the text at the right of the wide page";
    EXPECT_GT(grey, 100) << "the filled box";
}
