// The copy of the open meet onto an old-system set: the diskettes in the order 大会２,
// 競技 1.., 大会１, each asked for and checked, each file written whole through a
// temporary file and then its identification record. The meet is only read.
#include <QDir>

#include <algorithm>
#include <map>
#include <optional>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "exchange/oldset/OldSetAffiliations.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/OldSetPoolConditions.h"
#include "exchange/oldset/OldSetProgramme.h"
#include "exchange/oldset/OldSetResults.h"
#include "exchange/oldset/OldSetSwimmers.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "exchange/oldset/OldSetUncarried.h"
#include "exchange/oldset/TransferStaging.h"
#include "maintenance/ExclusiveJob.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "meet/GameSetting.h"

namespace {

// What a copy that stopped left of the set: a set begun (the diskettes or folders
// written so far), or nothing of it in the target.
const QString kIncomplete = QStringLiteral("作成途中のフロッピーは不完全です。");
const QString kNothingWritten = QStringLiteral("出力先には何も書き込んでいません。");

// A file of the set that could not be written ends the copy with its reason.
struct UnwritableFile {
    QString message;
};

// The operator would not replace a file of a set that appeared in the target since it
// was found: the copy stops there, as at a cancelled diskette.
struct ReplaceDeclined {};

// The question before anything is written, when the set cannot hold all of the meet: the
// parts it has no place for at all, each once, then the rows and values it cannot hold.
bool lossesAccepted(const QStringList& uncarried, const QStringList& losses, const QString& title) {
    const QStringList listed = uncarried + shortList(losses);
    return MsgBox(QStringLiteral("次のデータは旧システムの形式に入らないため出力されません。\r") +
                      listed.join(QStringLiteral("\r")) + QStringLiteral("\r処理を続けますか？"),
                  vbYesNo | vbQuestion | vbDefaultButton2, title) == vbYes;
}

class SetWriter {
public:
    SetWriter(CopyTarget& target, bool ver2, TransferStatus& status) : m_target(target), m_ver2(ver2), m_status(status) {}

    // Builds what the 大会１ diskette takes from the meet, before any diskette is
    // written; what the set cannot hold is added to `losses`.
    // "" or why the set cannot be made at all.
    QString prepare(const GameSetting& gs, QStringList& losses) {
        m_slots = classSlots(gdbMain, gs.クラス分け, losses);
        m_swimmers = swimmerRecords(gdbMain, m_slots, gs.クラス分け, losses);
        m_events = eventRecords(gdbMain, m_slots, {}, losses);
        m_recordValues = recordValueRecords(gdbMain, losses);
        m_teamRows = stageRelayTeams(gdbMain, losses);
        m_affiliations = affiliationRecords(gdbMain, losses);
        m_pool = poolConditionsRecord(gdbMain, gs.始期間, losses);
        m_results = planResultFiles(gdbMain, gs, losses);
        if (!m_results.refusal.isEmpty()) return m_results.refusal;
        m_resultFiles = resultRecords(gdbMain, gs, m_results.events, copyStagedRows(), losses);
        return QString();
    }

    enum Result {
        Done,
        Cancelled,  // a diskette was refused or its prompt cancelled
        Declined,   // the operator would not replace a set another terminal wrote into the target
    };
    Result run(const GameSetting& gs) {
        try {
            if (!m_target.replaceAgreedFor(disks())) return Declined;
            return write(gs) ? Done : Cancelled;
        } catch (const ReplaceDeclined&) {
            return Declined;
        }
    }

private:
    bool write(const GameSetting& gs) {
        if (!m_target.check(true, 2)) return false;
        m_status.stage(QStringLiteral("大会２フロッピー作成中..."));
        if (!writeSwimmerDisks()) return false;

        if (!writeResultDisks()) return false;

        if (!m_target.check(true, 1)) return false;
        const QString riri = m_target.diskFolder(true, 1);
        m_status.stage(QStringLiteral("大会１フロッピー作成中..."));
        m_status.item(QString());
        if (!m_ver2) writeFile(riri, QStringLiteral("MCOMPT.DAT"), swimmerListRecords());
        m_status.progress(1, 10);
        writeFile(riri, QStringLiteral("MCLASD.DAT"), classRecords(m_slots));
        m_status.progress(2, 10);
        writeFile(riri, QStringLiteral("MEVNTD.DAT"), m_events);
        m_status.progress(3, 10);
        for (const auto& [code, record] : m_recordValues) writeFile(riri, QStringLiteral("M%1.DAT").arg(code), {record});
        m_status.progress(4, 10);
        writeFile(riri, QStringLiteral("MTEAMD.DAT"), teamRecords());
        m_status.progress(5, 10);
        writeFile(riri, QStringLiteral("SYOZOKU.DAT"), m_affiliations);
        m_status.progress(6, 10);
        const std::vector<PriorityKind> kinds = priorityKinds(gdbMain);
        writeFile(riri, kOldSetIdFile, {taikai1IdRecord(gs, kinds, m_ver2, m_swimmers.visited, m_teamRows)});
        m_status.progress(8, 10);
        writeFile(riri, QStringLiteral("MMEETD.DAT"), {meetRecord(gs), m_pool});
        m_status.progress(10, 10);
        return true;
    }

    // The diskettes of the set, in the order they are written.
    std::vector<OldSetDisk> disks() const {
        std::vector<OldSetDisk> disks{{true, 2}};
        if (swimmersBeyondTaikai2()) disks.emplace_back(true, 3);
        int last = 1;
        for (const ResultFileEvent& event : m_results.events) last = std::max(last, event.disk);
        for (int n = 1; n <= last; ++n) disks.emplace_back(false, n);
        disks.emplace_back(true, 1);
        return disks;
    }

    // Writes a file of the set into a diskette's folder under its fixed name, asking
    // first about a file of the set that appeared there since the target was found.
    void writeFile(const QString& folder, const QString& name, const std::vector<OldRecord>& records) {
        if (!QDir().mkpath(folder))
            throw UnwritableFile{folder + QStringLiteral("を作成できませんでした。")};
        QString error;
        switch (m_target.write(folder, name,
                               [&](const ChosenFileName& fileName) { return writeOldSetFile(fileName, records, &error); })) {
            case FixedNameTarget::Write::Written: return;
            case FixedNameTarget::Write::Declined: throw ReplaceDeclined{};
            case FixedNameTarget::Write::Failed: throw UnwritableFile{name + QStringLiteral("を書き込めませんでした。\r") + error};
        }
    }

    bool swimmersBeyondTaikai2() const {
        const std::vector<OldRecord>& all = m_swimmers.records;
        for (size_t i = kSwimmersOnTaikai2; i < all.size(); ++i)
            if (!all[i].isBlank()) return true;
        return false;
    }

    // The result files on the 競技 diskettes, as planned; then the programme with the
    // diskette of each event's file.
    bool writeResultDisks() {
        int disk = 1;
        if (!m_target.check(false, disk)) return false;
        QString root = m_target.diskFolder(false, disk);
        m_status.stage(oldSetDiskName(false, disk) + QStringLiteral("フロッピー作成中..."));
        for (const ResultFileEvent& event : m_results.events) {
            if (event.disk != disk) {
                writeFile(root, kOldSetIdFile, {kyougiIdRecord(disk, true)});
                disk = event.disk;
                if (!m_target.check(false, disk)) return false;
                root = m_target.diskFolder(false, disk);
                m_status.stage(oldSetDiskName(false, disk) + QStringLiteral("フロッピー作成中..."));
            }
            m_status.item(QStringLiteral("現在競技No.%1").arg(event.number, 3));
            writeFile(root, resultFileName(event.number), m_resultFiles[event.number]);
        }
        writeFile(root, kOldSetIdFile, {kyougiIdRecord(disk, false)});
        QStringList listedBefore;
        m_events = eventRecords(gdbMain, m_slots, m_results.diskDigits(), listedBefore);
        return true;
    }

    // MCOMPD.DAT on 大会２ (swimmers 1-4000) and, when a swimmer lies beyond, 大会３.
    bool writeSwimmerDisks() {
        const std::vector<OldRecord>& all = m_swimmers.records;
        const auto part = [&](size_t from, size_t count) {
            std::vector<OldRecord> records(all.begin() + qint64(qMin(from, all.size())),
                                           all.begin() + qint64(qMin(from + count, all.size())));
            records.resize(count);
            return records;
        };
        m_status.item(QStringLiteral("現在選手ﾃﾞｰﾀ調整中"));
        const QString riri = m_target.diskFolder(true, 2);
        writeFile(riri, QStringLiteral("MCOMPD.DAT"), part(0, kSwimmersOnTaikai2));
        writeFile(riri, kOldSetIdFile, {taikaiIdRecord(2)});
        if (!swimmersBeyondTaikai2()) return true;
        if (!m_target.check(true, 3)) return false;
        m_status.stage(QStringLiteral("大会３フロッピー作成中..."));
        const QString riri3 = m_target.diskFolder(true, 3);
        writeFile(riri3, QStringLiteral("MCOMPD.DAT"), part(kSwimmersOnTaikai2, kSwimmersOnTaikai3));
        writeFile(riri3, kOldSetIdFile, {taikaiIdRecord(3)});
        return true;
    }

    CopyTarget& m_target;
    bool m_ver2;
    TransferStatus& m_status;
    ClassSlots m_slots;
    SwimmerRecords m_swimmers;
    ResultFilePlan m_results;
    std::map<int, std::vector<OldRecord>> m_resultFiles;  // by event number
    std::vector<OldRecord> m_events;
    std::map<QString, OldRecord> m_recordValues;
    int m_teamRows = 0;
    std::vector<OldRecord> m_affiliations;
    OldRecord m_pool;
};

}  // namespace

TransferOutcome runOldSetCopy(CopyTarget& target, bool ver2, TransferStatus& status, const QString& title) {
    TransferOutcome out;
    // The job's last box: that it stopped, and after it (one box, not two) what the
    // operator should know of the target.
    const auto stopped = [&](const QString& note = QString()) {
        MsgBox(note.isEmpty() ? transferStoppedText() : transferStoppedText() + QStringLiteral("\r\r") + note,
               vbExclamation, title);
        return out;
    };
    // What a copy that stopped while it wrote the set left in the target: an incomplete
    // set, or (when it changed nothing there) nothing of it.
    const bool changedBefore = target.changedAny();
    const auto changed = [&] { return target.changedAny() != changedBefore; };
    const auto left = [&] { return changed() ? kIncomplete : kNothingWritten; };
    const QString redo = kIncomplete + QStringLiteral("大会２から作成し直してください。");
    try {
        ExclusiveMeetJob alone;
        if (!target.check(true, 0)) return stopped();
        GameSetting gs;
        if (!funGetGameSetting(gs)) return stopped();
        const QString refusal = meetDatesRefusal(gs);
        if (!refusal.isEmpty()) {
            MsgBox(refusal, vbExclamation, title);
            return stopped();
        }
        SetWriter writer(target, ver2, status);
        QStringList losses;
        Transaction staging(gwsMain);  // the staging made anew and its rows in one write of TEMP.MDB
        prepareTransferStaging();
        const QString impossible = writer.prepare(gs, losses);
        flushTransferStaging();
        staging.Commit();
        if (!impossible.isEmpty()) {
            MsgBox(impossible, vbExclamation, title);
            return stopped();
        }
        const QStringList uncarried = OldSetUncarried::heldBy(gdbMain);
        if ((!uncarried.isEmpty() || !losses.isEmpty()) && !lossesAccepted(uncarried, losses, title)) return stopped();
        switch (writer.run(gs)) {
            case SetWriter::Done: break;
            case SetWriter::Cancelled: return stopped(changed() ? redo : QString());
            case SetWriter::Declined: return stopped(changed() ? redo : kNothingWritten);
        }
        out.done = true;
    } catch (const DbError& e) {
        MsgBox(exclusiveJobErrorText(e), vbExclamation, title);
        return stopped();
    } catch (const UnwritableFile& e) {
        MsgBox(e.message + QStringLiteral("\r") + left(), vbExclamation, title);
        return stopped();
    }
    QString done = transferDoneText();
    if (target.disketteFolders())
        done += QStringLiteral("\r\r%1 に、フロッピー1枚ずつのフォルダ（大会２、競技１、大会１ など）を作成しました。")
                    .arg(QDir::toNativeSeparators(target.root()));
    MsgBox(done, vbInformation, title);
    return out;
}
