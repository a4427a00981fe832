// What of a meet the old-system set has no place for, as the operator is told: the copy's
// question before anything is written names what of it this meet holds, and only that;
// the restore's closing message names what it set to its defaults. Small meets, each
// holding one thing more, on a fake diskette drive.
#include <gtest/gtest.h>

#include <QDir>

#include "common/WorkDatabase.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "platform/db/MeetConnection.h"
#include "shell/AppGlobals.h"
#include "support/DisketteDrive.h"
#include "support/MeetFixture.h"
#include "support/ScopedProgramState.h"

namespace {

const QString kTitle = QStringLiteral("システム間転送");
const QString kLossHeading = QStringLiteral("次のデータは旧システムの形式に入らないため出力されません。");
const QString kDefaultHeading = QStringLiteral("次のデータは旧システムの形式にないため、既定値にしました。");

// A meet of one swimmer in a preliminary (event 1) and its final (event 2), that the set
// carries whole; each case adds to it.
class OldSetUncarriedTest : public ::testing::Test {
protected:
    void SetUp() override {
        gsMdbPath = meet.path();
        gsTaikaiNo = QStringLiteral("03");
        meet.setting("大会名1", QStringLiteral("市民水泳大会"))
            .setting("始期間", QStringLiteral("2026/07/20"))
            .setting("終期間", QStringLiteral("2026/07/20"))
            .setting("使用水路予選", 8)
            .setting("使用水路タイム決勝", 8)
            .setting("使用水路決勝", 8)
            .addEvent({.uid = 1, .eventNumber = 1, .round = QStringLiteral("予選"), .heats = 1,
                       .extra = {{"日付", QStringLiteral("2026/07/20")}}})
            .addEvent({.uid = 2, .eventNumber = 2, .round = QStringLiteral("決勝"), .heats = 1,
                       .extra = {{"日付", QStringLiteral("2026/07/20")}}})
            .addSwimmer({.number = 1, .name = QStringLiteral("水野　一郎")})
            .addSwimmer({.number = 2, .name = QStringLiteral("水野　二郎")})
            .addSwimmer({.number = 3, .name = QStringLiteral("水野　三郎")})
            .addLane({.uid = 1, .heat = 1, .lane = 4, .swimmer = 1})
            .addLane({.uid = 2, .heat = 1, .lane = 4, .swimmer = 1});
    }
    ~OldSetUncarriedTest() override {
        if (gdbTemp.isOpen()) gdbTemp.Close();
    }

    void run(const std::vector<const char*>& statements) {
        for (const char* sql : statements) meet.exec(QString::fromUtf8(sql));
    }
    TransferOutcome copy() {
        CopyTarget target(drive.root(), kTitle);
        return runOldSetCopy(target, false, status, kTitle);
    }
    QStringList lossQuestions() const { return drive.prompts().filter(kLossHeading); }

    ScopedProgramState state;
    MeetFixture meet;
    DisketteDrive drive;
    QuietTransferStatus status;
};

// A meet and what the copy must name of it (nothing: no question at all).
struct HeldCase {
    const char* name;
    std::vector<const char*> statements;
    QStringList lines;
};

class OldSetUncarriedCopyTest : public OldSetUncarriedTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(OldSetUncarriedCopyTest, TheQuestionNamesWhatTheMeetHoldsAndNothingIsWrittenOnNo) {
    const HeldCase& c = GetParam();
    run(c.statements);
    drive.answer(vbYes);  // the 1.44 MB question
    drive.answer(vbNo);   // the list of losses, when there is one
    const TransferOutcome out = copy();
    if (c.lines.isEmpty()) {
        EXPECT_TRUE(lossQuestions().isEmpty()) << lossQuestions().join("|").toStdString();
        EXPECT_TRUE(out.done) << drive.prompts().join("|").toStdString();
        return;
    }
    EXPECT_EQ(lossQuestions().join(u'|').toStdString(),
              (kLossHeading + u'\r' + c.lines.join(u'\r') + QStringLiteral("\r処理を続けますか？")).toStdString());
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(drive.disksAsked().isEmpty());
    EXPECT_TRUE(QDir(drive.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(drive.prompts().last(), QStringLiteral("処理を中止しました。"));
}

INSTANTIATE_TEST_SUITE_P(
    OldSetUncarried, OldSetUncarriedCopyTest,
    ::testing::Values(
        HeldCase{"NothingTheSetDrops", {}, {}},
        // A team as the restore gives it back: a name and a reading, nothing more.
        HeldCase{"TeamOfANameOnly",
                 {"INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 性別, エントリータイム) "
                  "VALUES (1, '辰巳Ａ', 'ﾀﾂﾐ', 0, 0, '99:99.99 ')"},
                 {}},
        HeldCase{"TeamWithAnAffiliation",
                 {"INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 性別) VALUES (1, '辰巳Ａ', 'ﾀﾂﾐ', 3, 0)"},
                 {"ﾘﾚｰﾁｰﾑの所属"}},
        HeldCase{"TeamAsTheScreenEntersIt",
                 {"INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 性別, 種目, 距離, エントリータイム) "
                  "VALUES (1, '辰巳Ａ', 'ﾀﾂﾐ', 3, 2, 'リレー', ' 200m', ' 1:58.20 ')"},
                 {"ﾘﾚｰﾁｰﾑの所属・性別・種目・距離・ｴﾝﾄﾘｰﾀｲﾑ"}},
        HeldCase{"StartTime", {"UPDATE プログラム SET 時間 = '09:30' WHERE UID = 1"}, {"ﾌﾟﾛｸﾞﾗﾑの開始時刻"}},
        HeldCase{"PointsUsed", {"UPDATE プログラム SET Point = 2 WHERE UID = 2"}, {"ﾌﾟﾛｸﾞﾗﾑの使用ﾎﾟｲﾝﾄ"}},
        HeldCase{"FinalOfItsPreliminary", {"UPDATE プログラム SET lYosenUID = 1 WHERE UID = 2"}, {"決勝と予選のつながり"}},
        HeldCase{"PointTable",
                 {"INSERT INTO SWPNT (FLDA, FLDB, FLDC, FLDV) VALUES (1, 10, 8, '標準配点')"},
                 {"ﾎﾟｲﾝﾄ条件のポイントテーブル"}},
        HeldCase{"Reserves",
                 {"INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (2, 1, 50, 2, 2), (2, 1, 51, 2, 3)"},
                 {"競技 2 の補欠 2 件"}},
        // A record as a set gives it back, its time alone.
        HeldCase{"RecordOfATimeOnly",
                 {"INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録) VALUES (0, 6, 1, '自由形', ' 100m', '   58.00')"},
                 {}},
        // A record as the record update or the record screen stores it.
        HeldCase{"RecordWithItsHolder",
                 {"INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) "
                  "VALUES (0, 6, 1, '自由形', ' 100m', '   57.10', '2026/07/20', '水野　一郎', '辰巳クラブ', '辰巳国際水泳場')"},
                 {"新記録の樹立日・記録保持者・所属・会場"}},
        HeldCase{"RecordsWithSomeOfIt",
                 {"INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 記録保持者, 所属, 会場) "
                  "VALUES (0, 6, 1, '自由形', ' 100m', '   57.10', '水野　一郎', '', NULL)",
                  "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 会場) "
                  "VALUES (0, 6, 2, '自由形', ' 100m', ' 1:01.10', '辰巳国際水泳場')"},
                 {"新記録の記録保持者・会場"}},
        // An entry limit keeps its count and its open flag in those columns: no record's.
        HeldCase{"EntryLimit",
                 {"INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者) "
                  "VALUES (1000, 0, 1, '自由形', ' 100m', ' 1:10.00', '8', '1')"},
                 {}},
        HeldCase{"AllOfThem",
                 {"INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ, 所属番号, 性別, 種目, 距離, エントリータイム) "
                  "VALUES (1, '辰巳Ａ', 'ﾀﾂﾐ', 3, 2, 'リレー', ' 200m', ' 1:58.20 ')",
                  "UPDATE プログラム SET 時間 = '09:30', Point = 2",
                  "UPDATE プログラム SET lYosenUID = 1 WHERE UID = 2",
                  "INSERT INTO SWPNT (FLDA, FLDB, FLDV) VALUES (1, 10, '標準配点')",
                  "INSERT INTO 記録マスター (UID, 組, 水路, 競技番号, 選手番号) VALUES (2, 1, 50, 2, 2)",
                  "INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) "
                  "VALUES (0, 6, 1, '自由形', ' 100m', '   57.10', '2026/07/20', '水野　一郎', '辰巳クラブ', '辰巳国際水泳場')"},
                 {"ﾘﾚｰﾁｰﾑの所属・性別・種目・距離・ｴﾝﾄﾘｰﾀｲﾑ", "ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ", "決勝と予選のつながり",
                  "ﾎﾟｲﾝﾄ条件のポイントテーブル", "新記録の樹立日・記録保持者・所属・会場", "競技 2 の補欠 1 件"}}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

// A meet sent to the set and read back, and what the closing message must name as set to
// its defaults.
class OldSetUncarriedRestoreTest : public OldSetUncarriedTest, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(OldSetUncarriedRestoreTest, TheClosingMessageNamesWhatWasSetToItsDefaults) {
    const HeldCase& c = GetParam();
    run(c.statements);
    ASSERT_TRUE(copy().done) << drive.prompts().join("|").toStdString();  // the list of losses answered Yes
    bool skipPrompt = false;
    ASSERT_TRUE(runOldSetRestore(drive.root(), false, skipPrompt, status, kTitle).done)
        << drive.prompts().join("|").toStdString();
    const QString closing = QStringLiteral("処理を完了しました。");
    EXPECT_EQ(drive.prompts().last().toStdString(),
              (c.lines.isEmpty() ? closing : closing + QStringLiteral("\r\r") + kDefaultHeading + u'\r' + c.lines.join(u'\r'))
                  .toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    OldSetUncarried, OldSetUncarriedRestoreTest,
    ::testing::Values(
        HeldCase{"NoFinal", {"UPDATE プログラム SET 予決 = 'タイム決勝'"}, {"ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ"}},
        HeldCase{"FinalAndItsPreliminary", {}, {"ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ", "決勝と予選のつながり"}},
        HeldCase{"TeamsAndAPointTable",
                 {"INSERT INTO チームマスター (チーム番号, チーム名, ヨミガナ) VALUES (1, '辰巳Ａ', 'ﾀﾂﾐ')",
                  "INSERT INTO SWPNT (FLDA, FLDB, FLDV) VALUES (1, 10, '標準配点')"},
                 {"ﾘﾚｰﾁｰﾑの所属・性別・種目・距離・ｴﾝﾄﾘｰﾀｲﾑ", "ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ", "決勝と予選のつながり",
                  "ﾎﾟｲﾝﾄ条件のポイントテーブル"}},
        HeldCase{"NoProgramme", {"DELETE FROM 記録マスター", "DELETE FROM プログラム"}, {}},
        // A record comes back with its time alone: a result of that time is a tie.
        HeldCase{"ARecordWithItsHolder",
                 {"INSERT INTO 新記録 (記録区分番号, 記録名称番号, 性別, 種目, 距離, 記録, 日付, 記録保持者, 所属, 会場) "
                  "VALUES (0, 6, 1, '自由形', ' 100m', '   57.10', '2026/07/20', '水野　一郎', '辰巳クラブ', '辰巳国際水泳場')"},
                 {"ﾌﾟﾛｸﾞﾗﾑの開始時刻・使用ﾎﾟｲﾝﾄ", "決勝と予選のつながり",
                  "新記録の樹立日・記録保持者・所属・会場（記録保持者がないため、記録と同じタイムの結果はﾀｲと判定されます）"}}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
