// The restore of a meet from an old-system set: the set read into staging, then, in
// one transaction, the meet emptied, its default rows written and the staged records
// expanded. Nothing of the meet changes unless the whole restore succeeds.
#include <QDate>

#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/OldSetAffiliations.h"
#include "exchange/oldset/OldSetPoolConditions.h"
#include "exchange/oldset/OldSetProgramme.h"
#include "exchange/oldset/OldSetResults.h"
#include "exchange/oldset/OldSetSwimmers.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "exchange/oldset/OldSetUncarried.h"
#include "exchange/oldset/TransferStaging.h"
#include "maintenance/DefaultRows.h"
#include "maintenance/ExclusiveJob.h"
#include "meet/StoredMeetIdentity.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/GameSetting.h"

namespace {

// The tables a restore empties, in order; the others (加盟団体, 学種年齢, the code
// tables ...) stay as they are.
const QStringList kEmptiedTables = {
    QStringLiteral("記録マスター"), QStringLiteral("大会設定"), QStringLiteral("プールコンディション"),
    QStringLiteral("レーンボックス"), QStringLiteral("エントリー"), QStringLiteral("チームマスター"),
    QStringLiteral("クラス"), QStringLiteral("プログラム"), QStringLiteral("所属"), QStringLiteral("新記録"),
    QStringLiteral("選手マスター"), QStringLiteral("団体"), QStringLiteral("新記録名称"), QStringLiteral("SWPSET"),
    QStringLiteral("SWPNT"), QStringLiteral("SWPTOT"), QStringLiteral("SWRSTN")};

const QString kEmptyQuestion = QStringLiteral(
    "現在の大会データを消去して、システム間転送データから復元します。\r"
    "元の大会データは残りません。よろしいですか？");

}  // namespace

QString transferDoneText() { return QStringLiteral("処理を完了しました。"); }
QString transferStoppedText() { return QStringLiteral("処理を中止しました。"); }

// This is a check made at one moment and holds nothing afterwards, so runOldSetRestore still
// constructs its own ExclusiveMeetJob. A refusal is shown first, then the stopped message.
bool oldSetRestoreMayHaveTheMeet(const QString& title) {
    const QString refused = ExclusiveMeetJob::refusalNow();
    if (refused.isEmpty()) return true;
    MsgBox(refused, vbExclamation, title);
    MsgBox(transferStoppedText(), vbExclamation, title);
    return false;
}

TransferOutcome runOldSetRestore(const QString& root, bool dosEdition, bool& skipPrompt, TransferStatus& status,
                                 const QString& title) {
    TransferOutcome out;
    QStringList defaulted;  // what the set has no place for, given its defaults
    // Empty while the set is read and the tables are emptied, so an error there is shown without a
    // data name.
    QString target;  // the data being written, named in a lock message
    // Every early end goes through here with out.done still false. Notes gathered so far stay in
    // the returned outcome.
    const auto stopped = [&] {
        MsgBox(transferStoppedText(), vbExclamation, title);
        return out;
    };
    try {
        // Declared before the transaction and therefore destroyed after it: on an early return or
        // an exception the rollback comes first, and only then does the exclusive hold end.
        ExclusiveMeetJob alone;
        // Read before anything is deleted, because the default rows and restoredSettings below
        // need the former settings after 大会設定 has been emptied.
        GameSetting before;
        if (!funGetGameSetting(before)) return stopped();
        // The set is read into staging before the question is asked, so an incomplete set ends the
        // restore with the meet untouched.
        const OldSetReading reading = readOldSet(root, dosEdition, skipPrompt, status, title);
        if (!reading.complete) return stopped();
        out.notes << reading.notes;
        // The second button is the default, so pressing Enter without reading declines.
        if (MsgBox(kEmptyQuestion, vbYesNo | vbQuestion | vbDefaultButton2, title) != vbYes) return stopped();
        // Must be asked before the deletes, since SWPNT and its companions are emptied too. The
        // answer is used at the end by defaultedIn.
        const bool hadPointTable = OldSetUncarried::holdsPointTable(gdbMain);

        Transaction tx(gwsMain);
        status.stage(QStringLiteral("データを初期化中..."));
        for (int i = 0; i < kEmptiedTables.size(); ++i) {
            gdbMain.Execute(QStringLiteral("DELETE FROM ") + kEmptiedTables[i]);
            // The 17 tables bring the bar to 17 of 19, and the last step is shown once the default
            // rows are written.
            status.progress(i + 1, 19);
        }
        // The default rows go into the emptied tables and are built from the class division and
        // meet name of the former meet. The first step that fails keeps the later ones from
        // running.
        if (!Pre_Taikai(before.クラス分け, before.大会名1) || !Pre_Lanebox() || !subIniSinMei(before.クラス分け)) {
            MsgBox(QStringLiteral("初期化できませんでした。"), vbCritical);
            return stopped();  // the transaction rolls back: the meet stays as it was
        }
        status.progress(19, 19);
        renewMeetIdentity(gdbMain);  // another meet's data from here on

        status.stage(QStringLiteral("データを展開中..."));
        // This one staged record feeds the settings, the record names, the lane boxes and the team
        // step.
        const QByteArray info = funRestStageGet(restKey(10, 1));
        const QByteArray meet = funRestStageGet(restKey(3, 1));
        status.item(QStringLiteral("現在大会設定を処理中"));
        target = QStringLiteral("(対象：大会設定データ)");
        // Later steps take the class division, the period and the touch pad kind from these
        // restored settings, not from `before`.
        const RestoredSettings settings =
            restoredSettings(info, meet, reading.variant, before, QDate::currentDate(), out.notes);
        writeRestoredSettings(gdbMain, settings);
        status.progress(1, 11);
        status.item(QStringLiteral("現在新記録名称を処理中"));
        target = QStringLiteral("(対象：新記録名称データ)");
        writeRestoredRecordNames(gdbMain, info, reading.variant, settings.クラス分け);
        status.progress(2, 11);
        status.item(QStringLiteral("現在クラス設定を処理中"));
        target = QStringLiteral("(対象：クラスデータ)");
        writeRestoredClasses(gdbMain);
        status.progress(3, 11);
        status.item(QStringLiteral("現在L-BOX設定を処理中"));
        target = QStringLiteral("(対象：レーンボックスデータ)");
        writeRestoredLaneBoxes(gdbMain, info, reading.variant);
        status.progress(4, 11);
        status.item(QStringLiteral("現在大会ﾌﾟﾛｸﾞﾗﾑを処理中"));
        target = QStringLiteral("(対象：大会プログラムデータ)");
        writeRestoredEvents(gdbMain, settings.クラス分け, settings.始期間, settings.終期間);
        status.progress(5, 11);
        status.item(QStringLiteral("現在所属ﾃﾞｰﾀを処理中"));
        target = QStringLiteral("(対象：所属名データ)");
        writeRestoredAffiliations(gdbMain);
        status.progress(6, 11);
        status.item(QStringLiteral("現在チームを処理中"));
        target = QStringLiteral("(対象：チームデータ)");
        // The argument is the number in the five bytes at offsets 68 to 72 of the record.
        writeRestoredTeams(gdbMain, funCInt(QString::fromLatin1(info.mid(68, 5))));
        status.progress(7, 11);
        status.item(QStringLiteral("現在新記録を処理中"));
        target = QStringLiteral("(対象：新記録データ)");
        writeRestoredRecordValues(gdbMain, settings.クラス分け);
        status.progress(8, 11);
        status.item(QStringLiteral("現在選手を処理中"));
        target = QStringLiteral("(対象：選手データ)");
        // True when the 30 bytes from offset 120 of that staged record hold anything but blanks.
        const bool slot10Named = !funRestStageGet(restKey(2, 2)).mid(120, 30).trimmed().isEmpty();
        writeRestoredSwimmers(gdbMain, settings.クラス分け, slot10Named, QDate::currentDate().year(), out.notes);
        status.progress(9, 11);
        status.item(QStringLiteral("現在ﾌﾟｰﾙｺﾝﾃﾞｨｼｮﾝを処理中"));
        target = QStringLiteral("(対象：プールコンディションデータ)");
        writeRestoredPoolConditions(gdbMain, funRestStageGet(restKey(3, 2)), settings.始期間);
        status.progress(10, 11);
        status.item(QStringLiteral("現在記録を処理中"));
        target = QStringLiteral("(対象：記録データ)");
        // Has to come last: it looks up the programme, the swimmers, the teams, the record names
        // and the record values that the steps above have just written.
        writeRestoredResults(gdbMain, settings.タッチ板, out.notes);
        status.progress(11, 11);
        target.clear();  // only read from here
        // Worked out before the commit, so a database error here still undoes the whole restore.
        defaulted = OldSetUncarried::defaultedIn(gdbMain, hadPointTable);
        tx.Commit();
        // Set only after the commit has returned, so a commit that throws leaves the outcome not
        // done.
        out.done = true;
        out.meetName = settings.大会名1.trimmed();
    } catch (const DbError& e) {
        // Leaving the try block has already destroyed the transaction and the exclusive job, so
        // neither is held while the message waits for the operator.
        const QString text = exclusiveJobErrorText(e);
        MsgBox(target.isEmpty() ? text : text + QStringLiteral("\r") + target, vbExclamation, title);
        return stopped();
    }
    QString done = transferDoneText();
    if (!out.notes.isEmpty()) done += QStringLiteral("\r\r") + out.notes.join(QStringLiteral("\r"));
    if (!defaulted.isEmpty())
        done += QStringLiteral("\r\r") + OldSetUncarried::defaultedHeading() + QStringLiteral("\r") +
                defaulted.join(QStringLiteral("\r"));
    MsgBox(done, vbInformation, title);
    return out;
}
