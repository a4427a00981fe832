// The copy of the open meet onto an old-system set: the diskettes in the order 大会２,
// 競技 1.., 大会１, each asked for and checked, each file written whole through a
// temporary file and then its identification record. The meet is only read.
#include <QDir>

#include "common/MsgBox.h"
#include "exchange/OldSetDisks.h"
#include "exchange/OldSetLayout.h"
#include "exchange/OldSetTransfer.h"
#include "exchange/TransferStaging.h"
#include "maintenance/ExclusiveJob.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "shell/GameSetting.h"

namespace {

// A file of the set that could not be written ends the copy with its reason.
struct UnwritableFile {
    QString message;
};

void writeFile(const QString& folder, const QString& name, const std::vector<OldRecord>& records) {
    if (!QDir().mkpath(folder))
        throw UnwritableFile{folder + QStringLiteral("を作成できませんでした。")};
    QString error;
    if (!writeOldSetFile(QDir(folder).filePath(name), records, &error))
        throw UnwritableFile{name + QStringLiteral("を書き込めませんでした。\r") + error};
}

class SetWriter {
public:
    SetWriter(CopyTarget& target, bool ver2, TransferStatus& status) : m_target(target), m_ver2(ver2), m_status(status) {}

    // False when a diskette was refused or its prompt cancelled.
    bool run(const GameSetting& gs) {
        const QString riri = oldSetDiskFolder(m_target.root(), true);
        if (!m_target.check(true, 2)) return false;
        m_status.stage(QStringLiteral("大会２フロッピー作成中..."));
        writeFile(riri, kOldSetIdFile, {taikaiIdRecord(2)});
        m_wroteAny = true;

        if (!m_target.check(false, 1)) return false;
        m_status.stage(QStringLiteral("競技１フロッピー作成中..."));
        writeFile(m_target.root(), kOldSetIdFile, {kyougiIdRecord(1, false)});

        if (!m_target.check(true, 1)) return false;
        m_status.stage(QStringLiteral("大会１フロッピー作成中..."));
        m_status.item(QString());
        const std::vector<PriorityKind> kinds = priorityKinds(gdbMain);
        writeFile(riri, kOldSetIdFile, {taikai1IdRecord(gs, kinds, m_ver2, m_swimmerRows, m_teamRows)});
        m_status.progress(8, 10);
        writeFile(riri, QStringLiteral("MMEETD.DAT"), {meetRecord(gs), OldRecord()});
        m_status.progress(10, 10);
        return true;
    }

private:
    CopyTarget& m_target;
    bool m_ver2;
    TransferStatus& m_status;
    int m_swimmerRows = 0;
    int m_teamRows = 0;
    bool m_wroteAny = false;

public:
    bool wroteAny() const { return m_wroteAny; }
};

}  // namespace

TransferOutcome runOldSetCopy(CopyTarget& target, bool ver2, TransferStatus& status, const QString& title) {
    TransferOutcome out;
    const auto stopped = [&] {
        MsgBox(transferStoppedText(), vbExclamation, title);
        return out;
    };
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
        prepareTransferStaging();
        SetWriter writer(target, ver2, status);
        if (!writer.run(gs)) {
            if (writer.wroteAny())
                MsgBox(QStringLiteral("作成途中のフロッピーは不完全です。大会２から作成し直してください。"), vbExclamation,
                       title);
            return stopped();
        }
        out.done = true;
    } catch (const DbError& e) {
        MsgBox(exclusiveJobErrorText(e), vbExclamation, title);
        return stopped();
    } catch (const UnwritableFile& e) {
        MsgBox(e.message + QStringLiteral("\r作成途中のフロッピーは不完全です。"), vbExclamation, title);
        return stopped();
    }
    MsgBox(transferDoneText(), vbInformation, title);
    return out;
}
