// Two terminals, two processes on one meet, export 所属名 into one folder at one instant:
// both start the export while no file stands there (and so are asked nothing); then one
// writes, then the other. Both files are kept, and each terminal's closing message
// names the file it really wrote.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <iostream>
#include <string>

#include "common/MsgBox.h"
#include "exchange/ExchangeProgress.h"
#include "exchange/basicdata/BasicDataExport.h"
#include "platform/db/MeetConnection.h"
#include "platform/text/Cp932.h"
#include "support/ChildProcessMain.h"
#include "support/ChildTerminal.h"
#include "support/MeetFixture.h"
#include "support/ScriptedMsgBox.h"

namespace {

constexpr const char* kChildVariable = "MIORA_EXPORT_CHILD";

void waitForLine() {
    std::string line;
    std::getline(std::cin, line);
}

// The other side: a terminal on the meet of MIORA_DB_CHILD_PATH that says READY; on a
// line of its input it starts the export of 所属名 into the folder of its scenario and
// says CHOSEN (the folder found as the export begins); on the next line it writes, then
// says "SAID " and each box it showed, the closing message last, and DONE.
int exportChildMain() {
    const QString folder = qEnvironmentVariable(kChildVariable);
    gwsMain = Workspace();
    gdbMain = gwsMain.OpenDatabase(qEnvironmentVariable("MIORA_DB_CHILD_PATH"));
    ScriptedMsgBox boxes;
    QuietProgress progress;
    std::printf("READY\n");
    std::fflush(stdout);
    waitForLine();
    ChosenFolder chosen(folder);
    std::printf("CHOSEN\n");
    std::fflush(stdout);
    waitForLine();
    const BasicExportResult result = exportBasicData(chosen, {5}, false, progress);
    QStringList said = boxes.prompts();
    said << basicExportMessage(result);
    for (const QString& text : said) std::printf("SAID %s\n", qPrintable(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" "))));
    std::printf("DONE\n");
    std::fflush(stdout);
    gdbMain = Database();
    gwsMain = Workspace();
    return 0;
}
const bool kChildRegistered = registerChildProcessMain(kChildVariable, exportChildMain);

TEST(TwoTerminalExport, ExportsOfOneNameAtOneInstantKeepBothFilesAndEachNamesItsOwn) {
    MeetFixture meet;
    meet.insert(QStringLiteral("所属"), {{"所属番号", 12}, {"所属名", QStringLiteral("みなとＳＣ")}, {"ヨミガナ", "ﾐﾅﾄ"}});
    QTemporaryDir out;
    ChildTerminal first(out.path(), meet.path(), kChildVariable);
    ChildTerminal second(out.path(), meet.path(), kChildVariable);
    // Both start the export; then the first writes its file, then the second.
    ASSERT_TRUE(writeOneAfterTheOther(first, second));

    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name),
              (QStringList{QStringLiteral("R5Syozoku (2).txt"), QStringLiteral("R5Syozoku.txt")}));
    for (const QString& name : {QStringLiteral("R5Syozoku (2).txt"), QStringLiteral("R5Syozoku.txt")}) {
        QFile file(QDir(out.path()).filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_TRUE(file.readAll().contains(cp932::encode(QStringLiteral("12,みなとＳＣ,ﾐﾅﾄ")))) << name.toStdString();
    }
    // Each says done once; only the second names another file, the one it wrote.
    const QString done = QStringLiteral("SAID 出力が正常に終了しました");
    EXPECT_EQ(first.output().count(QStringLiteral("SAID ")), 1) << first.output().toStdString();
    EXPECT_TRUE(first.output().contains(done + u'\n')) << first.output().toStdString();
    EXPECT_EQ(second.output().count(QStringLiteral("SAID ")), 1) << second.output().toStdString();
    EXPECT_TRUE(second.output().contains(
        done + QStringLiteral(" ファイル「R5Syozoku (2).txt」を作成しました。 同じ名前のファイル「R5Syozoku.txt」が他の処理で"
                              "作成されていたため、置き換えずに別の名前で作成しました。")))
        << second.output().toStdString();
}

}  // namespace
