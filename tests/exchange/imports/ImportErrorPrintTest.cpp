// The printed import error list: pages of 50 lines, each with its title and column
// heading, at the places the printer object gave them in twips.
#include <gtest/gtest.h>

#include <QDir>

#include "exchange/ImportErrors.h"
#include "exchange/imports/ImportErrorPrint.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/RecordingTarget.h"

namespace {

double mm(int twips) { return 5.0 + twips * 25.4 / 1440.0; }

QStringList lines(int n) {
    QStringList out;
    for (int i = 1; i <= n; ++i) out << QStringLiteral(" %1          0     %2行目、カンマがありません").arg(i, 10).arg(i);
    return out;
}

TEST(ImportErrorPrint, A120LineListPrintsOnThreePagesOf50And50And20WithTitleAndHeadingOnEach) {
    RecordingTarget target;
    EXPECT_EQ(ERR_Print(target, QStringLiteral("ＣＳＶ選手取り込み"), lines(120)), 3);
    EXPECT_TRUE(target.ended());
    EXPECT_EQ(target.pagesDrawn(), 3);
    const int perPage[] = {50, 50, 20};
    for (int page = 1; page <= 3; ++page) {
        QStringList texts = target.textsOfPage(page);
        ASSERT_EQ(texts.size(), perPage[page - 1] + 2) << "page " << page;
        EXPECT_EQ(texts[0], QStringLiteral("ＣＳＶ選手取り込みエラーリスト"));
        EXPECT_TRUE(texts[1].startsWith(QStringLiteral("元Ｎｏ    新Ｎｏ        内容")));
        EXPECT_EQ(texts[2], lines(120)[(page - 1) * 50]);
    }
    for (const RecordingTarget::Text& t : target.texts()) {
        if (t.text.endsWith(QStringLiteral("エラーリスト"))) {
            EXPECT_NEAR(t.x, mm(2000), 1e-6);
            EXPECT_NEAR(t.y, mm(700), 1e-6);
            EXPECT_TRUE(t.bold);
            EXPECT_EQ(t.fontSize, 20);
            EXPECT_EQ(t.fontName, QStringLiteral("ＭＳ 明朝"));
        } else if (t.text.startsWith(QStringLiteral("元Ｎｏ"))) {
            EXPECT_NEAR(t.x, mm(900), 1e-6);
            EXPECT_NEAR(t.y, mm(1200), 1e-6);
            EXPECT_TRUE(t.underline);
            EXPECT_FALSE(t.bold);
            EXPECT_EQ(t.fontSize, 12);
        } else {
            const int k = (t.text.mid(1, 10).trimmed().toInt() - 1) % 50;
            EXPECT_NEAR(t.x, mm(1), 1e-6);
            EXPECT_NEAR(t.y, mm(1500 + 250 * k), 1e-6) << t.text.toStdString();
            EXPECT_FALSE(t.underline);
            EXPECT_FALSE(t.bold);
            EXPECT_EQ(t.fontSize, 11);
        }
    }
    // The last line of a full page stays above the bottom of the page.
    EXPECT_LT(mm(1500 + 250 * 49) + 6, 297.0);
}

// A line wider than the paper goes on in the lines below under the content column;
// nothing of it is cut and no printed line runs past the paper.
TEST(ImportErrorPrint, ALongLineWrapsUnderTheContentColumn) {
    const QString content = QStringLiteral("2行目、") + QString(70, u'長') + QStringLiteral("終わり");
    const QString line = importErrorLine({2, 0, content});
    RecordingTarget target;
    QStringList list = lines(2);
    list.insert(1, line);
    EXPECT_EQ(ERR_Print(target, QStringLiteral("ＣＳＶ選手取り込み"), list), 1);
    const QStringList page = target.textsOfPage(1);
    const qsizetype at = page.indexOf(lines(2)[0]) + 1;
    ASSERT_GT(page.size(), at + 2) << page.join(u'|').toStdString();
    QString whole = page[at];
    qsizetype k = at + 1;
    for (; k < page.size() && page[k].startsWith(QString(kImportErrorContentColumn, u' ')); ++k)
        whole += page[k].mid(kImportErrorContentColumn);
    EXPECT_GT(k, at + 1) << "the long line was not wrapped";
    EXPECT_EQ(whole, line);
    EXPECT_EQ(page.value(k), lines(2)[1]);  // the next entry follows on its own line
    // Each printed line lies within the paper and one line below the one before.
    target.setFontName(QStringLiteral("ＭＳ 明朝"));
    target.setFontSize(11);
    double lastY = 0;
    for (const RecordingTarget::Text& t : target.texts()) {
        if (t.fontSize != 11) continue;
        EXPECT_LE(t.x + target.textWidth(t.text), target.pageWidthMm() - 5) << t.text.toStdString();
        EXPECT_GT(t.y, lastY);
        lastY = t.y;
    }
}

TEST(ImportErrorPrint, FiftyLinesMakeOnePage) {
    RecordingTarget target;
    EXPECT_EQ(ERR_Print(target, QStringLiteral("ＳＣＭ選手取り込み"), lines(50)), 1);
    EXPECT_EQ(target.pagesDrawn(), 1);
}

// With MIORA_SCREENSHOT_DIR naming a folder, the list of an import with every kind of
// line is printed there as a PDF file to look at.
TEST(ImportErrorPrint, ToAPdfFileToLookAt) {
    const QString dir = qEnvironmentVariable("MIORA_SCREENSHOT_DIR");
    if (dir.isEmpty()) GTEST_SKIP() << "MIORA_SCREENSHOT_DIR not set";
    QDir().mkpath(dir);
    const QString kinds[] = {QStringLiteral("エントリー種目距離の組み合わせエラー エントリーNo.10 [26]"),
                             QStringLiteral("学校・学年組み合わせエラー [17]"),
                             QStringLiteral("SWCOMP.TXT：4行目が途中で切れています（100バイト）"),
                             QStringLiteral("所属2の名称が変わったため所属番号（9）を消しました"),
                             QStringLiteral("12行目、項目数が足りません（5項目、17項目以上必要）")};
    QStringList lines;
    for (int i = 0; i < 120; ++i)
        lines << importErrorLine({i * 271 + 1, i % 7 == 0 ? 1234567890 : i + 101, kinds[i % 5]});
    PdfTarget pdf(dir + QStringLiteral("/ERR_Print.pdf"));
    EXPECT_EQ(ERR_Print(pdf, QStringLiteral("ＳＣＭ選手取り込み"), lines), 3);
}

}  // namespace
