// Every master and entry list printed into a PDF file through the print road, on data
// as long as a large meet holds (long names and readings, many rows): each file holds
// its title and rows as Japanese text in embedded fonts. With MIORA_LIST_PDFS naming a
// folder the files are kept there, to be looked at (pdftoppm).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ListTestSupport.h"
#include "report/AffiliationEntrySource.h"
#include "report/EntryCheckGridSource.h"
#include "report/RecordGroupSource.h"
#include "report/ReportDispatch.h"
#include "reports/MasterListReports.h"
#include "support/ExternalTool.h"
#include "support/FakePrinters.h"
#include "support/ScriptedFileDialogs.h"

namespace {

// Stands in for the per-affiliation screen as the source that the affiliation report reads: one
// ticked affiliation, and the swimmer and team numbers that the test puts in. The test stores meet
// rows under the same numbers.
class Affiliations : public QObject, public AffiliationEntrySource {
public:
    std::vector<Affiliation> tickedAffiliations() const override { return {{1, 1, QStringLiteral("テストクラブ")}}; }
    bool showAffiliation(int) override { return true; }
    std::vector<qint32> includedSwimmers() const override { return swimmers; }
    std::vector<qint32> includedTeams() const override { return teams; }
    std::vector<qint32> swimmers, teams;
};

// Stands in for the entry check grid: each QStringList is one row of nine cell texts, and the
// answer on classes agrees with the クラス分け setting made in SetUp.
class EntryCheck : public QObject, public EntryCheckGridSource {
public:
    bool entryCheckWithClasses() const override { return true; }
    std::vector<QStringList> entryCheckRows() const override { return rows; }
    std::vector<QStringList> rows;
};

// Prints reports straight through SubPrint, without screens: a test fills the meet or the grid,
// sets gsRptID and the parameters, then passes the text from printToPdf to expectText. meet, grid
// and boxes come from ListMeetTest.
class MasterListsPdfTest : public ListMeetTest {
protected:
    ScopedProgramState programState;  // the reports registered here go with it

    // The base set-up runs first because the settings below go into its meet, and the reports are
    // registered before a SubPrint call needs one.
    void SetUp() override {
        ListMeetTest::SetUp();
        registerMasterListReports();
        meet.setting(QStringLiteral("クラス分け"), true).setting(QStringLiteral("団体名"), 1).setting(QStringLiteral("選手使用所属"), 1);
        meet.insert(QStringLiteral("加盟団体"), {{QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("加盟団体名称"), QStringLiteral("東京都水泳協会")}});
        const QString out = qEnvironmentVariable("MIORA_LIST_PDFS");
        // An unset and an empty variable count the same: the files then go into tmp and vanish
        // with it when the test ends.
        folder = out.isEmpty() ? tmp.path() : out;
        QDir().mkpath(folder);
    }

    // Prints the report of gsRptID into <name>.pdf; its text.
    QString printToPdf(const QString& name) {
        FakePrinters printers;  // none installed: the job goes into a PDF file
        ScriptedFileDialogs files;
        const QString pdf = QDir(folder).filePath(name + QStringLiteral(".pdf"));
        // In a kept folder the file of an earlier run would pass the exists check even if nothing
        // were printed now.
        QFile::remove(pdf);
        files.answer(pdf);
        // The report is the one named by gsRptID, so callers set that first. On a failure the
        // message box texts are added to the output, as they may tell the reason.
        EXPECT_TRUE(SubPrint(nullptr)) << name.toStdString() << ": " << boxes.prompts().join(u'/').toStdString();
        EXPECT_TRUE(QFile::exists(pdf)) << name.toStdString();
        QFile f(pdf);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        // /FontFile2 is the PDF key for an embedded TrueType font program. One hit is enough here,
        // so it does not prove that each font is embedded.
        EXPECT_TRUE(f.readAll().contains("/FontFile2")) << "fonts embedded";
        boxes.clear();
        // Without the tool the file and font checks above still count; the empty text tells
        // expectText to skip the search for words.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) return QString();
        return runTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }

    // GTEST_SKIP returns from this helper alone, so the test is marked as skipped but goes on to
    // print its remaining lists.
    void expectText(const QString& text, const QStringList& wanted) {
        if (text.isEmpty()) GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
        for (const QString& w : wanted) EXPECT_TRUE(text.contains(w)) << w.toStdString() << "\n" << text.left(3000).toStdString();
    }

    QTemporaryDir tmp;
    QString folder;
};

// Mixed into the rows at intervals so that columns meet long texts. In half-width kana a voiced
// sound takes two characters, as in ｶﾞ, which makes the reading longer still.
const QString kLongName = QStringLiteral("東京都立大島海洋国際高等学校水泳部");
const QString kLongKana = QStringLiteral("ﾄｳｷｮｳﾄﾘﾂｵｵｼﾏｶｲﾖｳｺｸｻｲｺｳﾄｳｶﾞｯｺｳｽｲｴｲﾌﾞ");

}  // namespace

TEST_F(MasterListsPdfTest, TheOrganisationListsAndTheRelayTeams) {
    // Each seventh row takes the long name, 18 of the 130. Row 1 gets 中央1, the text looked for
    // below.
    for (int n = 1; n <= 130; ++n)
        grid.add({{1, QString::number(n)}, {2, n % 7 ? QStringLiteral("中央%1").arg(n) : kLongName}, {3, n % 7 ? QStringLiteral("ﾁｭｳｵｳ") : kLongKana}});
    // The three lists use the same 130 grid rows and differ only in report ID, so the grid is
    // filled once. Titles go through fromUtf8 because they are plain char literals with Japanese
    // text.
    for (auto [id, name, title] : {std::tuple{"Rpt020100", "regional", "地 域 団 体 名 一 覧"}, std::tuple{"Rpt020200", "member", "加盟団体名一覧"},
                                   std::tuple{"Rpt020300", "affiliations", "所属名一覧"}}) {
        gsRptID = QString::fromLatin1(id);
        expectText(printToPdf(QString::fromLatin1(name)), {QString::fromUtf8(title), QStringLiteral("中央1")});
    }
    grid.rows.clear();
    for (int n = 1; n <= 60; ++n)
        grid.add({{1, QString::number(n)}, {3, n % 5 ? QStringLiteral("みなとＳＣ%1").arg(n) : kLongName},
                  {4, n % 5 ? QStringLiteral("ﾐﾅﾄ") : kLongKana}, {5, QStringLiteral("13:東京都水泳協会")},
                  {6, n % 2 ? QStringLiteral("2:中学") : QStringLiteral("5:一般")}, {7, QStringLiteral("3:混合")},
                  {8, QStringLiteral("7:メドレーリレー")}, {9, QStringLiteral("5: 400m")}, {10, QStringLiteral("2:中学生の部（男女）")},
                  {11, QStringLiteral(" 4:12.34")}, {14, QStringLiteral("1")}, {15, QStringLiteral("1")}, {16, QStringLiteral("1")}});
    gsRptID = QStringLiteral("Rpt020800");
    expectText(printToPdf(QStringLiteral("teams")), {QStringLiteral("チーム一覧"), QStringLiteral("メドレーリレー"), QStringLiteral("KAVRO Miora")});
}

TEST_F(MasterListsPdfTest, TheSwimmerLists) {
    for (int n = 1; n <= 40; ++n) {
        meet.addSwimmer({.number = n, .name = QStringLiteral("選手%1").arg(n)});
        // Backstroke is left out for each third swimmer, 13 of 40, so 107 entries are stored and
        // swimmers differ in how many they have.
        for (const QString& stroke : {QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("個人メドレー")})
            if (n % 3 || stroke != QStringLiteral("背泳ぎ"))
                meet.addEntry({.swimmer = n, .stroke = stroke, .distance = QStringLiteral(" 200m"), .classNo = 2,
                               .entryTime = QStringLiteral(" 2:10.5#")});
        // Grid names are 長谷川n while the meet holds 選手n, so the name found shows a list's source:
        // 長谷川1 for Rpt020400, 選手1 for Rpt030500.
        grid.add({{1, QString::number(n)}, {2, n % 4 ? QStringLiteral("長谷川%1").arg(n) : QStringLiteral("勅使河原　佐和子之介")},
                  {3, n % 4 ? QStringLiteral("ﾊｾｶﾞﾜ") : QStringLiteral("ﾃｼｶﾞﾜﾗ ｻﾜｺﾉｽｹ")}, {4, QStringLiteral("2:女子")},
                  {5, QStringLiteral("1:所属１")}, {7, n % 3 ? QStringLiteral("テストクラブ") : kLongName},
                  {8, n % 3 ? QStringLiteral("ﾃｽﾄｸﾗﾌﾞ") : kLongKana}, {10, QStringLiteral("都立高校")}, {11, QStringLiteral("ﾄﾘﾂｺｳｺｳ")},
                  {13, QStringLiteral("第三所属")}, {14, QStringLiteral("ﾀﾞｲｻﾝ")}, {15, QStringLiteral("2:中学")}, {16, QStringLiteral("2")},
                  {17, QStringLiteral("2012/04/01")}, {18, QStringLiteral("13")}, {19, QStringLiteral("12:中央地区水泳協会")},
                  {20, QStringLiteral("13:東京都水泳協会")}, {22, QStringLiteral("13%1").arg(n, 5, 10, QLatin1Char('0'))},
                  {23, QStringLiteral("N%1").arg(n, 9, 10, QLatin1Char('0'))}, {24, QStringLiteral("ABC%1").arg(n)}});
    }
    grid.target = 6;
    gsRptID = QStringLiteral("Rpt020400");
    expectText(printToPdf(QStringLiteral("swimmers")), {QStringLiteral("登録選手一覧"), QStringLiteral("長谷川1")});
    gsRptID = QStringLiteral("Rpt020500");
    // The entries were stored as 2:10.5#; the list shows the # as 0, hence 2:10.50.
    expectText(printToPdf(QStringLiteral("entries")), {QStringLiteral("エントリー一覧"), QStringLiteral("2:10.50")});
    gsRptID = QStringLiteral("Rpt020600");
    expectText(printToPdf(QStringLiteral("searched")), {QStringLiteral("選手一覧"), QStringLiteral("加盟-登録団体順")});

    Affiliations screen;
    for (int n = 1; n <= 40; ++n) screen.swimmers.push_back(n);
    for (int n = 1; n <= 40; ++n) {
        meet.addTeam({.number = n, .name = n % 5 ? QStringLiteral("テストリレー%1").arg(n) : kLongName, .stroke = QStringLiteral("メドレーリレー"),
                      .distance = QStringLiteral(" 400m"), .classNo = 1, .entryTime = QStringLiteral(" 4:30.00"),
                      .extra = {{QStringLiteral("所属番号"), 1}, {QStringLiteral("加盟団体番号"), 13}, {QStringLiteral("ヨミガナ"), kLongKana}}});
        screen.teams.push_back(n);
    }
    // Only the address is handed over, so screen has to live until printToPdf returns.
    gPrintParameters.reportSource = &screen;
    gsRptID = QStringLiteral("Rpt030500");
    expectText(printToPdf(QStringLiteral("affiliation")), {QStringLiteral("チームエントリー"), QStringLiteral("選手1")});
}

TEST_F(MasterListsPdfTest, TheRecordAndEntryCheckLists) {
    const QStringList strokes = {QStringLiteral("自由形"), QStringLiteral("背泳ぎ"), QStringLiteral("平泳ぎ"),
                                 QStringLiteral("バタフライ"), QStringLiteral("個人メドレー")};
    const QStringList distances = {QStringLiteral("  50m"), QStringLiteral(" 100m"), QStringLiteral(" 200m"),
                                   QStringLiteral(" 400m"), QStringLiteral(" 800m"), QStringLiteral("1500m")};
    // 2 groups, 2 sexes, 3 repeats, 5 strokes and 6 distances make 360 rows. Each repeat adds rep
    // blanks to the distance, so 100m is stored with none, one and two at the end and the rows
    // stay distinct.
    for (int group : {0, 1000})
        for (int sex = 1; sex <= 2; ++sex)
            for (int rep = 0; rep < 3; ++rep)
                for (const QString& stroke : strokes)
                    for (const QString& distance : distances)
                        meet.insert(QStringLiteral("新記録"),
                                    {{QStringLiteral("記録区分番号"), group}, {QStringLiteral("記録名称番号"), group ? 0 : 6},
                                     {QStringLiteral("性別"), sex}, {QStringLiteral("種目"), stroke},
                                     {QStringLiteral("距離"), distance + QString(rep, u' ')},
                                     {QStringLiteral("記録"), QStringLiteral(" 1:0#.12")},
                                     {QStringLiteral("日付"), group ? QStringLiteral("2") : QStringLiteral("2023/08/01")},
                                     {QStringLiteral("記録保持者"), group ? QStringLiteral("1") : QStringLiteral("勅使河原　佐和子之介")},
                                     {QStringLiteral("所属"), kLongName}, {QStringLiteral("会場"), QStringLiteral("東京辰巳国際水泳場（メイン）")}});
    // Slots 2 and 3 match 記録区分番号 0 and 記録名称番号 6 of the rows above; gsRecName gives the first part
    // of the title 大会記録一覧.
    glPrtPara = {1, 1, 0, 6, 0};
    gsRecName = QStringLiteral("大会");
    gsRptID = QStringLiteral("Rpt020700");
    expectText(printToPdf(QStringLiteral("records")), {QStringLiteral("大会記録一覧"), QStringLiteral("1:00.12")});
    gsRptID = QStringLiteral("Rpt020900");
    expectText(printToPdf(QStringLiteral("records_variant")), {QStringLiteral("大会記録一覧")});
    glPrtPara = {3, 2, 0, 6, 0};
    gsRptID = QStringLiteral("Rpt021000");
    expectText(printToPdf(QStringLiteral("limits")), {QStringLiteral("エントリー制限一覧"), QStringLiteral("不可")});

    EntryCheck check;
    // Each third row, 23 of 70, carries 3:Open不可 and the others 1:制限ﾀｲﾑ, so finding Open不可 shows
    // that the rows of check reached the page.
    for (int n = 1; n <= 70; ++n)
        check.rows.push_back({QStringLiteral("5:個人メドレー"), QStringLiteral("7:1500m"), QStringLiteral("2:中学生の部（男女）"),
                              QStringLiteral("18:05.12"), n % 3 ? QStringLiteral("1:制限ﾀｲﾑ") : QStringLiteral("3:Open不可"),
                              QString::number(n), QStringLiteral("女子"), QStringLiteral("勅使河原　佐和子之介"), kLongName});
    gPrintParameters.reportSource = &check;
    gsRptID = QStringLiteral("Rpt000004");
    expectText(printToPdf(QStringLiteral("entrycheck")), {QStringLiteral("ｴﾝﾄﾘｰﾁｪｯｸ"), QStringLiteral("Open不可")});

    // A temporary table belongs to its database connection, so it is made through gdbMain, as the
    // inserts below are.
    gdbMain.Execute(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS EntryTemp (種目 TEXT, 距離 TEXT, エントリータイム TEXT,"
                                   " Reson INTEGER, 選手番号 INTEGER, 性別 INTEGER, 氏名 TEXT, 所属名称１ TEXT)"));
    // 1 + n % 3 runs over 1, 2 and 3: n = 2 gives 3, which the list is expected to show as
    // 3:Open不可. The table holds only the number, so the wording comes from the report.
    for (int n = 1; n <= 70; ++n)
        gdbMain.Execute(QStringLiteral("INSERT INTO temp.EntryTemp VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                        {strokes[n % 5], QStringLiteral(" 100m"), QStringLiteral(" 1:10.00"), 1 + n % 3, n, 2,
                         QStringLiteral("勅使河原　佐和子之介"), kLongName});
    gsRptID = QStringLiteral("Rpt000000");
    expectText(printToPdf(QStringLiteral("entrytemp")), {QStringLiteral("3:Open不可")});
}
