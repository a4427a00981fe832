// The user's guide the build writes beside the program from help/Help.md: a Japanese
// PDF that ﾍﾙﾌﾟ表示 opens.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "support/ExternalTool.h"

namespace {

QString builtHelp() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Help.pdf")); }

// The guide's text in reading order (pdftotext without layout), the foot of each page (its
// number) and the line ends taken out, so that no sentence is split where a line or a page
// ends.
QString guideText() {
    QString text = runTool(QStringLiteral("pdftotext"), {builtHelp(), QStringLiteral("-")});
    text.remove(QRegularExpression(QStringLiteral("\\n\\d+\\n*\\f")));
    return text.remove(u'\n');
}

TEST(HelpDocument, TheBuildWritesAnA4GuideWithItsFontsEmbedded) {
    ASSERT_TRUE(QFileInfo(builtHelp()).isFile()) << builtHelp().toStdString();
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) GTEST_SKIP() << "no pdfinfo";
    const QString info = runTool(QStringLiteral("pdfinfo"), {builtHelp()});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("競泳ミオラ"))) << info.toStdString();
    const QString fonts = runTool(QStringLiteral("pdffonts"), {builtHelp()});
    EXPECT_TRUE(fonts.contains(QStringLiteral("IPAPGothic"))) << fonts.toStdString();
    for (const QString& line : fonts.split(u'\n').mid(2))
        if (!line.trimmed().isEmpty()) EXPECT_TRUE(line.contains(QStringLiteral(" yes "))) << "not embedded: " << line.toStdString();
}

TEST(HelpDocument, TheGuideTellsTheOrderOfSetUpAndTheDailyWork) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString text = guideText();
    ASSERT_FALSE(text.isEmpty());
    // Point conditions come before the programme, which needs its heats; 学種 is required.
    const qsizetype points = text.indexOf(QStringLiteral("ﾎﾟｲﾝﾄ条件"));
    const qsizetype programme = text.indexOf(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ登録"), points);
    EXPECT_GE(points, 0);
    EXPECT_GT(programme, points);
    for (const char* part : {"プログラム登録より先に", "「組」（組数）を必ず入れてください", "学種は必須です",
                             "F5 は保存", "F10 は終了", "PDF ファイルを作ります", "出力フォルダ", "複数の端末",
                             "/dev/ttyUSB0", "dialout", "バックアップ", "２重起動", "~/.local/share/miora"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// What the guide tells of the screens, in their own words: a new meet opens at once, classes
// are typed under 大会条件 and saved with it, records are typed and updated, the legs are
// left by a click on the lanes, laps go into the distance columns, points count by member
// body unless chosen otherwise, and 選手個人登録 moves on to the next number after a save.
TEST(HelpDocument, TheGuideTellsHowToTypeClassesRecordsLegsAndLaps) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString text = guideText();
    ASSERT_FALSE(text.isEmpty());
    for (const char* part : {"新しい大会ができ、そのまま開きます", "ｸﾗｽ設定", "大会条件と一緒に保存されます",
                             "行目のクラスNoを設定してください", "新記録条件", "基本情報入出力",
                             "新記録データの更新処理が正常に終了しました", "新記録は発生していませんでした",
                             "レーンの表のセルをクリックする", "泳者の表に移ります", "ラップの入れ方", "入力範囲外です。",
                             "最初は「加盟団体番号」", "所属名№", "次の登録No."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// What the screens do that the operator would not guess, told in the guide: the meet list's
// folder key is F7 (F9 does nothing there); a programme row without its class is refused
// naming the row; leaving a swimmer row with changed entries asks, キャンセル chosen
// first; a record's name is chosen from its list; points are counted by 計算実行 (F1);
// a full box takes nothing more; the Edit menu is off where it does nothing.
TEST(HelpDocument, TheGuideTellsWhatTheScreensDoThatIsNotSeen) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString text = guideText();
    ASSERT_FALSE(text.isEmpty());
    for (const char* part : {"ボタンか F7 キーで", "F9 キーは何もしません", "行目のｸﾗｽが入力されていません。入力してください。",
                             "ｴﾝﾄﾘｰ情報が修正されています。選手情報とｴﾝﾄﾘｰを更新してもよろしいですか？",
                             "「キャンセル」が選ばれている", "記録名称の番号を打っても選ばれません",
                             "計算実行 (F1) を押すと", "いっぱいの欄に打つと", "何も貼り付けずに", "灰色"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains(QStringLiteral("ﾊﾟｽ設定 (F9) で"))) << "the guide names F9 for the folder";
}

// Where names are typed the guide says how long each may be (a longer name stops at its
// room, 30 full-width characters in 選手一覧登録's 氏名), and that only a conversion of the
// input method gives a name its reading; that 予選班組 asks for its start lists' PDF file
// at once after 班組 (F3) when they are printed and no printer is there; and that
// ﾎﾟｲﾝﾄ条件's 計算対象競技 chooses no events.
TEST(HelpDocument, TheGuideTellsTheRoomOfTheNamesTheSeedingsPdfAndWhatTheEventsCountedOptionDoes) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    // A line may wrap at a blank: the texts are compared without blanks.
    const QString text = guideText().remove(u' ');
    ASSERT_FALSE(text.isEmpty());
    for (const char* part : {"「氏名」は全角30文字（半角60文字）まで", "30文字目で止まり",
                             "選手個人登録の「氏名」は全角15文字（半角30文字）まで", "「ﾁｰﾑ名」は全角7文字（半角14文字）まで",
                             "「名称」は全角8文字（半角16文字）まで", "「名称」は全角3文字（半角6文字）まで",
                             "全角・半角とも32文字まで", "「記録保持者」と「会場」は全角30文字（半角60文字）まで",
                             "日本語入力を使わずに打った英字や数字は読みになりません", "名前もカナも元に戻ります",
                             "班組(F3)の後すぐにPDFファイルの保存先を選ぶ画面（「PDFファイルに印刷」）が開きます",
                             "「キャンセル」を押しても班組はできています", "得点を数える種目を選ぶものではありません"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
}

// What the program does that no screen shows, told in the guide: 予選班組 puts the number
// of heats it made into ﾌﾟﾛｸﾞﾗﾑ登録's 組, without a word; a relay team of the sex 混合 in a
// mixed event scores in neither the men's nor the women's points, and the calculation says
// how many such entrants it left out; and a name typed over whole with letters loses its
// reading, in 選手個人登録's name box as in a cell (an affiliation's box keeps its last
// conversion's), and Esc gives it back.
TEST(HelpDocument, TheGuideTellsWhatSeedingPutsInTheHeatsAMixedTeamsPointsAndTheReadingOfANameTypedOver) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) GTEST_SKIP() << "no pdftotext";
    const QString text = guideText().remove(u' ');
    ASSERT_FALSE(text.isEmpty());
    for (const char* part : {"ﾌﾟﾛｸﾞﾗﾑ登録の「組」は班組でできた組の数に置き換わります（メッセージは出ません）",
                             "性別が「3:混合」のチームは、男子・女子のどちらの得点にも入らず、総合にも数えられません",
                             "「性別が混合の出場者1件は男子・女子のどちらにも属さないためポイントの対象外です。」",
                             "名前全体を選んで打ち替えると、英字や数字で打っても、前の名前の読みは消えます"
                             "（表のセルでも、選手個人登録の「氏名」の欄でも同じです）",
                             "選手個人登録の所属名の欄は別で、カナには最後に日本語入力で変換した読みが入り",
                             "打ち替えをEscで取り消すと、名前もカナも元に戻ります"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(text.contains(QStringLiteral("（カナの欄は変わりません）"))) << "letters over a whole name empty its reading";
}

}  // namespace
