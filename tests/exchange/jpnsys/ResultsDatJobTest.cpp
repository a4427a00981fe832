// The result data output into a folder and onto diskettes: RESULTS.DAT byte for byte
// from the meet's rows (chosen events in list order, heat by heat, lane by lane; empty
// lanes and alternates left out, rows beyond the heats or lanes told), Games.Dat the
// saved meet information file, only the job's own files replaced, nothing half-written
// after a failure, and a long output split over numbered diskettes.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "common/MsgBox.h"
#include "exchange/jpnsys/JpnsysOutputSupport.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "exchange/jpnsys/ResultsDatJob.h"
#include "platform/db/MeetConnection.h"
#include "platform/text/Cp932.h"
#include "meet/GameSetting.h"
#include "meet/LaneCounts.h"
#include "support/FakeVolume.h"
#include "support/ScriptedMsgBox.h"

namespace {

using namespace jpnsys_test;

constexpr int kFree50 = 1;
constexpr int kBack100 = 2;
constexpr int kRelay = 3;

class ResultsDatJobTest : public ::testing::Test {
protected:
    ResultsDatJobTest() {
        MeetFixture& m = meet.meet;
        m.insert(QStringLiteral("所属"), {{"所属番号", 3}, {"所属名", QStringLiteral("みなとスイミング")}});
        m.addSwimmer({.number = 101,
                      .sex = 1,
                      .name = QStringLiteral("山田太郎"),
                      .affiliation = QStringLiteral("みなとＳＣ"),
                      .extra = {{"生年月日", QStringLiteral("2005/04/01")},
                                {"新日水連コード", QStringLiteral("123")},
                                {"学校", QStringLiteral("高校")},
                                {"学年", 2},
                                {"登録団体", QStringLiteral("13001")}}});
        m.addSwimmer({.number = 102,
                      .sex = 1,
                      .name = QStringLiteral("佐藤,次郎"),  // a comma must not shift the fields
                      .extra = {{"生年月日", QStringLiteral("2006/05/06")}, {"学校", QStringLiteral("中学")}, {"学年", 3}}});
        m.addEvent({.uid = kFree50,
                    .eventNumber = 5,
                    .sex = 1,
                    .stroke = QStringLiteral("自由形"),
                    .distance = QStringLiteral("  50m"),
                    .round = QStringLiteral("決勝"),
                    .extra = {{"日付", QStringLiteral("2024/07/20")}}});
        m.addEvent({.uid = kBack100,
                    .eventNumber = 2,
                    .sex = 1,
                    .stroke = QStringLiteral("背泳ぎ"),
                    .distance = QStringLiteral(" 100m"),
                    .round = QStringLiteral("タイム決勝"),
                    .extra = {{"日付", QStringLiteral("2024/07/21")}}});
        // Stored out of order: the job writes heat by heat, lane by lane.
        m.addLane({.uid = kFree50, .heat = 1, .lane = 5, .swimmer = 102, .goal = QStringLiteral("   26.02 ")});
        m.addLane({.uid = kFree50,
                   .heat = 1,
                   .lane = 4,
                   .swimmer = 101,
                   .goal = QStringLiteral("   25.31 "),
                   .extra = {{"リアクション", QStringLiteral(" 0.65")},
                             {"新記録印刷マーク", QStringLiteral("大会新")},
                             {"ラップ１", QStringLiteral("   12.10    25.31 ")}}});
        m.addLane({.uid = kFree50, .heat = 1, .lane = 3, .swimmer = 0});                    // an empty lane
        m.addLane({.uid = kFree50, .heat = 1, .lane = 51, .swimmer = 102});                 // an alternate
        m.addLane({.uid = kBack100, .heat = 1, .lane = 2, .swimmer = 101, .goal = QStringLiteral(" 1:05.20 ")});
    }

    ResultsDatOutcome run(const QList<qint32>& events, const QString& folder, bool diskettes = false) {
        ResultsDatRequest request;
        request.events = events;
        request.folder = folder;
        request.disketteMode = diskettes;
        return subResultsDatWrite(request, view, check);
    }

    QString yamada50() const {
        return resultsLine({"1", "1", "2", "4", "  1", " 4", "0", "0", "", QStringLiteral("みなとＳＣ"), "0000123", "1",
                            QStringLiteral("山田太郎"), "2005/04/01", "", "", "", "", "", "", "", "", "", "", "", "",
                            "3", "2", "2024/07/20", "", "13001", " 0.65", "", "", "", "   25.31", "", QStringLiteral("大会新"),
                            "", ""},
                           {"   12.10", "   25.31"});
    }
    QString sato50() const {
        return resultsLine({"1", "1", "2", "4", "  1", " 5", "0", "0", "", QStringLiteral("テストクラブ"), "", "1",
                            QStringLiteral("佐藤，次郎"), "2006/05/06", "", "", "", "", "", "", "", "", "", "", "", "",
                            "2", "3", "2024/07/20", "", "", "", "", "", "", "   26.02", "", "", "", ""});
    }
    QString yamada100() const {
        return resultsLine({"1", "2", "3", "2", "  1", " 2", "0", "0", "", QStringLiteral("みなとＳＣ"), "0000123", "1",
                            QStringLiteral("山田太郎"), "2005/04/01", "", "", "", "", "", "", "", "", "", "", "", "",
                            "3", "2", "2024/07/21", "", "13001", "", "", "", "", " 1:05.20", "", "", "", ""});
    }

    SavedMeet meet;
    ScriptedMsgBox boxes;
    RecordingView view;
    OutputDriveCheck check{view};
    QTemporaryDir out;
};

TEST_F(ResultsDatJobTest, WritesTheChosenEventsByteForByteInListOrder) {
    ASSERT_TRUE(meet.infoWritten);
    const ResultsDatOutcome outcome = run({kBack100, kFree50}, out.path());
    ASSERT_FALSE(outcome.cancel) << boxes.prompts().join(u'|').toStdString();
    EXPECT_TRUE(boxes.shown().empty()) << boxes.prompts().join(u'|').toStdString();
    EXPECT_EQ(outcome.lines, 3);
    EXPECT_TRUE(outcome.dropped.empty());
    EXPECT_EQ(namesIn(out.path()), (QStringList{"Games.Dat", "RESULTS.DAT"}));
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), cp932::encode(yamada100() + yamada50() + sato50()));
    EXPECT_EQ(fileBytes(out.filePath("Games.Dat")), meetInfoBytes(savedInfo()));
    EXPECT_EQ(fileBytes(out.filePath("Games.Dat")), fileBytes(meet.infoPath()));
    EXPECT_TRUE(view.status2.contains(QStringLiteral("現在競技No.  5")));
}

TEST_F(ResultsDatJobTest, ReplacesOnlyItsOwnFilesInTheFolder) {
    writeBytes(out.filePath("results.dat"), "old results\r\n");  // an earlier output in another letter case
    writeBytes(out.filePath("GAMES.DAT"), "old games\r\n");
    writeBytes(out.filePath("memo.txt"), "the operator's note\r\n");
    QDir(out.path()).mkdir(QStringLiteral("photos"));
    ASSERT_FALSE(run({kFree50}, out.path()).cancel);
    EXPECT_EQ(namesIn(out.path()), (QStringList{"GAMES.DAT", "memo.txt", "photos", "results.dat"}));
    EXPECT_EQ(fileBytes(out.filePath("results.dat")), cp932::encode(yamada50() + sato50()));
    EXPECT_EQ(fileBytes(out.filePath("GAMES.DAT")), meetInfoBytes(savedInfo()));
    EXPECT_EQ(fileBytes(out.filePath("memo.txt")), QByteArray("the operator's note\r\n"));
}

// Two terminals start the output into one folder at one instant, both finding it as it is
// (the second one also agreeing to replace an earlier output there): the first writes
// its two files, then the second. The first's files stay; the second's take the names
// after them, and only the second names them.
TEST_F(ResultsDatJobTest, TwoOutputsStartedAtOneInstantKeepBothAndTheSecondNamesItsFiles) {
    struct Case {
        const char* what;
        bool earlierOutput;
    };
    for (const Case& c : {Case{"an empty folder", false}, Case{"an earlier output agreed to be replaced", true}}) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        if (c.earlierOutput) {
            writeBytes(QDir(folder.path()).filePath("Games.Dat"), "old games\r\n");
            writeBytes(QDir(folder.path()).filePath("RESULTS.DAT"), "old results\r\n");
        }
        ResultsDatRequest first;
        first.events = {kFree50};
        first.folder = folder.path();
        first.chosen.emplace(folder.path());
        ResultsDatRequest second = first;
        second.events = {kBack100};
        second.chosen.emplace(folder.path());
        const ResultsDatOutcome firstOutcome = subResultsDatWrite(first, view, check);
        const ResultsDatOutcome secondOutcome = subResultsDatWrite(second, view, check);
        ASSERT_FALSE(firstOutcome.cancel) << boxes.prompts().join(u'|').toStdString();
        ASSERT_FALSE(secondOutcome.cancel) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(namesIn(folder.path()), (QStringList{"Games (2).Dat", "Games.Dat", "RESULTS (2).DAT", "RESULTS.DAT"}));
        EXPECT_EQ(fileBytes(QDir(folder.path()).filePath("RESULTS.DAT")), cp932::encode(yamada50() + sato50()));
        EXPECT_EQ(fileBytes(QDir(folder.path()).filePath("RESULTS (2).DAT")), cp932::encode(yamada100()));
        EXPECT_EQ(fileBytes(QDir(folder.path()).filePath("Games (2).Dat")), meetInfoBytes(savedInfo()));
        EXPECT_EQ(firstOutcome.otherNames, QString());
        EXPECT_EQ(secondOutcome.otherNames,
                  QStringLiteral("\r\nファイル「Games (2).Dat」を作成しました。\r\n同じ名前のファイル「Games.Dat」が他の処理で"
                                 "作成されていたため、置き換えずに別の名前で作成しました。"
                                 "\r\nファイル「RESULTS (2).DAT」を作成しました。\r\n同じ名前のファイル「RESULTS.DAT」が他の処理で"
                                 "作成されていたため、置き換えずに別の名前で作成しました。"));
    }
}

// The pair is read as one: its two files take their names together. Another terminal's
// output into the same folder, half-way through naming its own pair (one of its files
// named, the other not yet), or another file that appeared under one of the names after
// the folder was chosen, sends both of this job's files to the same other name, never
// Games.Dat beside "RESULTS (2).DAT". What stood there and was agreed to is replaced
// only when both files can take their own names.
TEST_F(ResultsDatJobTest, TheTwoFilesTakeTheirNamesTogether) {
    struct Case {
        const char* what;
        QStringList standing;  // files in the folder when it is chosen
        QStringList appeared;  // files written there after it was chosen
        QString games;         // where this job's pair goes
        QString results;
    };
    const Case cases[] = {
        {"RESULTS.DAT named, its Games.Dat not yet", {}, {"RESULTS.DAT"}, "Games (2).Dat", "RESULTS (2).DAT"},
        {"Games.Dat named, its RESULTS.DAT not yet", {}, {"Games.Dat"}, "Games (2).Dat", "RESULTS (2).DAT"},
        {"an earlier pair agreed to, RESULTS.DAT written since",
         {"Games.Dat", "RESULTS.DAT"},
         {"RESULTS.DAT"},
         "Games (2).Dat",
         "RESULTS (2).DAT"},
        {"RESULTS.DAT and Games (2).Dat of two other outputs", {}, {"RESULTS.DAT", "Games (2).Dat"}, "Games (3).Dat",
         "RESULTS (3).DAT"},
        {"an earlier pair agreed to, nothing since", {"Games.Dat", "RESULTS.DAT"}, {}, "Games.Dat", "RESULTS.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir folder;
        const QDir dir(folder.path());
        for (const QString& name : c.standing) writeBytes(dir.filePath(name), "earlier output\r\n");
        ResultsDatRequest request;
        request.events = {kFree50};
        request.folder = folder.path();
        request.chosen.emplace(folder.path());
        QMap<QString, QByteArray> others;
        for (const QString& name : c.appeared) {
            QFile::remove(dir.filePath(name));  // another file in its place
            others[name] = "another terminal's " + name.toUtf8() + "\r\n";
            writeBytes(dir.filePath(name), others[name]);
        }
        const ResultsDatOutcome outcome = subResultsDatWrite(request, view, check);
        ASSERT_FALSE(outcome.cancel) << boxes.prompts().join(u'|').toStdString();
        EXPECT_EQ(fileBytes(dir.filePath(c.results)), cp932::encode(yamada50() + sato50()));
        EXPECT_EQ(fileBytes(dir.filePath(c.games)), meetInfoBytes(savedInfo()));
        for (auto it = others.cbegin(); it != others.cend(); ++it)
            EXPECT_EQ(fileBytes(dir.filePath(it.key())), it.value()) << it.key().toStdString();
        for (const QString& name : c.standing)
            if (!c.appeared.contains(name) && name != c.games && name != c.results)
                EXPECT_EQ(fileBytes(dir.filePath(name)), QByteArray("earlier output\r\n")) << name.toStdString();
        QStringList expected = c.standing + c.appeared + QStringList{c.games, c.results};
        expected.removeDuplicates();
        expected.sort();
        EXPECT_EQ(namesIn(folder.path()), expected);
    }
}

// A name CP932 lacks a character of is written with "?" in its place, the line keeping
// its fields, and the operator is told once which line of which file changed.
TEST_F(ResultsDatJobTest, ANameCP932LacksIsWrittenWithAQuestionMarkAndTold) {
    meet.meet.exec(QStringLiteral("UPDATE 選手マスター SET 氏名 = ? WHERE 選手番号 = 102"),
                   {QStringLiteral("\U00020BB7田,次郎")});
    ASSERT_FALSE(run({kBack100, kFree50}, out.path()).cancel);
    QString sato = sato50();
    sato.replace(QStringLiteral("佐藤，次郎"), QStringLiteral("?田，次郎"));
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), cp932::encode(yamada100() + yamada50() + sato));
    ASSERT_EQ(boxes.prompts().size(), 1);
    EXPECT_TRUE(boxes.prompts()[0].endsWith(QStringLiteral("\r\nRESULTS.DAT 3行目：\U00020BB7田，次郎")))
        << boxes.prompts()[0].toStdString();
}

TEST_F(ResultsDatJobTest, RowsBeyondTheHeatsOrLanesAreToldNotWritten) {
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    const int lanes = eventLaneCount(gs, kFree50, QStringLiteral("決勝"));
    ASSERT_GT(lanes, 0);
    ASSERT_LT(lanes, 49);
    meet.meet.addLane({.uid = kFree50, .heat = 1, .lane = lanes + 1, .swimmer = 101, .goal = QStringLiteral("   27.00 ")});
    meet.meet.exec(QStringLiteral("UPDATE プログラム SET 組 = 1 WHERE UID = ?"), {kFree50});
    meet.meet.exec(QStringLiteral("INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (?, 2, 1, 5, 101)"),
                   {kFree50});
    const ResultsDatOutcome outcome = run({kFree50}, out.path());
    ASSERT_FALSE(outcome.cancel);
    ASSERT_EQ(outcome.dropped.size(), 2u);
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), cp932::encode(yamada50() + sato50()));
    EXPECT_EQ(droppedRowsMessage(outcome.dropped),
              QStringLiteral("次の記録は、組数または水路数の範囲外のため出力していません。\r\n競技No.5　1組　%1水路\r\n"
                             "競技No.5　2組　1水路")
                  .arg(lanes + 1));
}

TEST(ResultsDatDropped, TheWarningShowsTenRowsAndCountsTheRest) {
    std::vector<DroppedResultRow> rows;
    for (int i = 1; i <= 12; ++i) rows.push_back({7, 1, 10 + i});
    const QStringList lines = droppedRowsMessage(rows).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 12);
    EXPECT_EQ(lines[10], QStringLiteral("競技No.7　1組　20水路"));
    EXPECT_EQ(lines[11], QStringLiteral("ほか2件"));
    EXPECT_EQ(droppedRowsMessage({}), QString());
}

TEST_F(ResultsDatJobTest, AnEventThatIsGoneOrHasNoRowsWritesNothingForIt) {
    meet.meet.addEvent({.uid = 9, .eventNumber = 9, .round = QStringLiteral("決勝")});
    const ResultsDatOutcome outcome = run({9, 77, kFree50}, out.path());
    ASSERT_FALSE(outcome.cancel);
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), cp932::encode(yamada50() + sato50()));
}

TEST_F(ResultsDatJobTest, WithoutTheMeetInformationFileNothingIsWritten) {
    ASSERT_TRUE(QFile::remove(meet.infoPath()));
    writeBytes(out.filePath("RESULTS.DAT"), "earlier\r\n");
    const ResultsDatOutcome outcome = run({kFree50}, out.path());
    EXPECT_TRUE(outcome.cancel);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("報告用データファイル'Games.Dat'が、存在しません。\r\nご確認下さい。")});
    EXPECT_EQ(namesIn(out.path()), QStringList{"RESULTS.DAT"});
    EXPECT_EQ(fileBytes(out.filePath("RESULTS.DAT")), QByteArray("earlier\r\n"));
}

// RESULTS.DAT cannot take the place of a folder of that name: the job stops with the
// error, and no temporary file stays behind.
TEST_F(ResultsDatJobTest, AFailedWriteLeavesNoHalfWrittenFile) {
    ASSERT_TRUE(QDir(out.path()).mkdir(QStringLiteral("RESULTS.DAT")));
    const ResultsDatOutcome outcome = run({kFree50}, out.path());
    EXPECT_TRUE(outcome.cancel);
    ASSERT_EQ(boxes.shown().size(), 1u);
    EXPECT_TRUE(boxes.last().prompt.endsWith(u')')) << boxes.last().prompt.toStdString();
    for (const QString& name : namesIn(out.path()))
        EXPECT_TRUE(name == QStringLiteral("RESULTS.DAT") || name == QStringLiteral("Games.Dat")) << name.toStdString();
    EXPECT_TRUE(QFileInfo(out.filePath("RESULTS.DAT")).isDir());
}

// ---------------------------------------------------------------- diskettes

// The operator at the drive: puts in a fresh diskette for every "［競技n］" prompt (the
// written one is kept aside) and accepts the format question.
class DisketteOperator final : public MsgBoxService {
public:
    DisketteOperator(const QString& drive, const QString& shelf) : m_drive(drive), m_shelf(shelf) {
        m_previous = setMsgBoxService(this);
    }
    ~DisketteOperator() override { setMsgBoxService(m_previous); }
    int show(const MsgBoxRequest& request) override {
        prompts << request.prompt;
        if (request.prompt.startsWith(u'［')) {
            changeDiskette();
            return vbOK;
        }
        return request.buttons() == vbYesNo ? vbYes : vbOK;
    }
    QStringList prompts;
    int changes = 0;

private:
    void changeDiskette() {
        ++changes;
        const QString kept = QDir(m_shelf).filePath(QString::number(changes - 1));
        QDir().mkpath(kept);
        for (const QString& name : QDir(m_drive).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(QDir(m_drive).filePath(name), QDir(kept).filePath(name));
    }
    QString m_drive, m_shelf;
    MsgBoxService* m_previous = nullptr;
};

TEST_F(ResultsDatJobTest, ALongOutputFillsNumberedDiskettes) {
    // Three events of full heats with a lap every 25 m: about 650 bytes a line, counted as
    // 1,000 on the diskette, so that the third event no longer fits on the first one.
    GameSetting gs;
    ASSERT_TRUE(funGetGameSetting(gs));
    QString laps;
    for (int i = 1; i <= 60; ++i) laps += QStringLiteral("%1.%2 ").arg(i, 5).arg(i % 100, 2, 10, QChar(u'0'));
    const int heats = 90;
    int lanes = 0;
    gwsMain.BeginTrans();
    for (int uid = 11; uid <= 13; ++uid) {
        meet.meet.addEvent({.uid = uid, .eventNumber = uid, .distance = QStringLiteral("1500m"), .round = QStringLiteral("決勝")});
        lanes = eventLaneCount(gs, uid, QStringLiteral("決勝"));
        for (int heat = 1; heat <= heats; ++heat)
            for (int lane = 1; lane <= lanes; ++lane)
                meet.meet.addLane({.uid = uid,
                                   .heat = heat,
                                   .lane = lane,
                                   .swimmer = 101,
                                   .goal = QStringLiteral("15:20.00 "),
                                   .extra = {{"ラップ１", laps.mid(0, 180)}, {"ラップ２", laps.mid(180, 180)},
                                             {"ラップ３", laps.mid(360, 180)}}});
    }
    gwsMain.CommitTrans();
    const qint64 perEvent = qint64(heats) * lanes;
    ASSERT_GT(perEvent * 650 * 2, FakeVolume::kDisketteBytes - perEvent * 1000) << "the events are too small to split";

    QTemporaryDir drive, shelf;
    FakeVolume volumes;
    volumes.add(drive.path(), FakeVolume::kDisketteBytes);
    DisketteOperator at(drive.path(), shelf.path());
    const ResultsDatOutcome outcome = run({11, 12, 13}, drive.path(), true);
    ASSERT_FALSE(outcome.cancel) << at.prompts.join(u'|').toStdString();
    ASSERT_GE(outcome.diskettes, 2) << perEvent << " rows an event, " << outcome.lines << " lines";
    EXPECT_TRUE(at.prompts.contains(QStringLiteral("［競技１］フロッピーを作成します。")));
    EXPECT_TRUE(at.prompts.contains(QStringLiteral("［競技２］フロッピーを作成します。")));
    EXPECT_EQ(outcome.lines, 3 * perEvent);

    // The last diskette is still in the drive; the others were kept aside in order.
    QStringList disks;
    for (int i = 1; i < at.changes; ++i) disks << QDir(shelf.path()).filePath(QString::number(i));
    disks << drive.path();
    ASSERT_EQ(disks.size(), outcome.diskettes);
    qint64 lines = 0;
    QByteArray all;
    for (const QString& disk : disks) {
        EXPECT_EQ(namesIn(disk), (QStringList{"Games.Dat", "RESULTS.DAT"})) << disk.toStdString();
        EXPECT_EQ(fileBytes(QDir(disk).filePath("Games.Dat")), meetInfoBytes(savedInfo()));
        const QByteArray results = fileBytes(QDir(disk).filePath("RESULTS.DAT"));
        EXPECT_LE(results.size() + meetInfoBytes(savedInfo()).size(), FakeVolume::kDisketteBytes);
        // Every diskette starts with the first heat of an event: events are not cut.
        EXPECT_TRUE(results.startsWith(cp932::encode(QStringLiteral("1,1,7,4,  1, 1,"))));
        lines += results.count("\r\n");
        all += results;
    }
    EXPECT_EQ(lines, 3 * perEvent);
    EXPECT_EQ(all.count(",  1, 1,"), 3);  // each event's first lane once
}

TEST_F(ResultsDatJobTest, ARefusedDisketteStopsBeforeAnythingIsWritten) {
    QTemporaryDir drive;
    FakeVolume volumes;
    volumes.add(drive.path(), FakeVolume::kDisketteBytes);
    boxes.answer(vbCancel);  // ［競技１］
    const ResultsDatOutcome outcome = run({kFree50}, drive.path(), true);
    EXPECT_TRUE(outcome.cancel);
    EXPECT_EQ(boxes.prompts(), QStringList{QStringLiteral("［競技１］フロッピーを作成します。")});
    EXPECT_TRUE(namesIn(drive.path()).isEmpty());
}

}  // namespace
