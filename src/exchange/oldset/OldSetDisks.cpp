#include "exchange/oldset/OldSetDisks.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "common/Drives.h"
#include "common/MsgBox.h"
#include "common/RemovableTarget.h"
#include "exchange/oldset/OldSetLayout.h"
#include "platform/volume/Volume.h"

namespace {

const QString kWrongCopyDisk = QStringLiteral("フロッピーが違います。初期化直後のＦＤＤを挿入してください。");
const QString kWrongSourceDisk = QStringLiteral("フロッピーが違います。正しいＦＤＤを挿入してください。");
const QString kInsertDisk = QStringLiteral("ディスクを挿入してください。");
const QString kWriteProtected = QStringLiteral("ディスクを書き込み可にして挿入してください。");

// Waits for a medium in the drive: false when the operator cancels.
bool mediumPresent(const QString& root, const QString& title) {
    while (volumeQuery().volumeOf(root).noMedium)
        if (MsgBox(kInsertDisk, vbOKCancel | vbExclamation, title) != vbOK) return false;
    return true;
}

// Whether a file name is one the set writes (and so may be erased when a diskette
// is used again).
bool isSetFile(const QString& name) {
    const QString upper = name.toUpper();
    if (upper == kOldSetIdFile) return true;
    if (upper.startsWith(QLatin1String("MR")) && upper.endsWith(QLatin1String("D.DAT")) && upper.size() == 10) return true;
    static const QStringList fixed = {QStringLiteral("MCOMPD.DAT"), QStringLiteral("MCOMPT.DAT"),
                                      QStringLiteral("MCLASD.DAT"), QStringLiteral("MEVNTD.DAT"),
                                      QStringLiteral("MTEAMD.DAT"), QStringLiteral("SYOZOKU.DAT"),
                                      QStringLiteral("MMEETD.DAT")};
    if (fixed.contains(upper)) return true;
    // The record-value files, the 28 and those of a stroke and distance beyond them.
    static const QRegularExpression recordValues(QStringLiteral("^M\\d{5}\\.DAT$"));
    return recordValues.match(upper).hasMatch();
}

// Erases the set's own files of the folder (an earlier set on a diskette put in);
// false when one of them stays. *erased counts the files erased.
bool eraseAllSetFiles(const QString& folder, bool& erased) {
    QDir dir(folder);
    bool ok = true;
    for (const QString& name : dir.entryList(QDir::Files))
        if (isSetFile(name)) {
            const bool removed = dir.remove(name);
            erased = erased || removed;
            ok = removed && ok;
        }
    return ok;
}

// The folders of a diskette that hold files of a set: RIRI and RIRI\ENT on a 大会
// diskette, the root on a 競技 diskette.
QStringList setFoldersOf(const QString& diskRoot, bool taikai) {
    const QString folder = oldSetDiskFolder(diskRoot, taikai);
    if (!taikai) return {folder};
    return {folder, QDir(folder).filePath(QStringLiteral("ENT"))};
}

constexpr int kTaikaiDisks = 3;  // 大会１, 大会２ and 大会３

// Whether the drive at `root` takes the set one diskette at a time: removable, of a
// diskette's format.
bool takesDiskettes(const QString& root) {
    const VolumeInfo volume = volumeQuery().volumeOf(root);
    return volume.kind == VolumeKind::Removable && (volume.totalBytes == kDiskette12 || volume.totalBytes == kDiskette144);
}

}  // namespace

CopyTarget::CopyTarget(const QString& root, const QString& title)
    : m_root(root), m_title(title), m_target(root, QStringLiteral("出力先"), isSetFile, title) {}

void CopyTarget::found() {
    if (takesDiskettes(m_root)) return;  // a diskette counts as found as it is emptied
    m_folders = true;
    findSetFolders();
    m_foundByDialog = true;
}

QString oldSetDiskRoot(const QString& root, bool taikai, int number, bool disketteFolders) {
    return disketteFolders ? QDir(root).filePath(oldSetDiskName(taikai, number)) : root;
}

bool holdsDisketteFolders(const QString& root) {
    const QDir dir(root);
    return QFileInfo(dir.filePath(oldSetDiskName(true, 1))).isDir() && !QFileInfo(dir.filePath(kOldSetFolder)).isDir() &&
           !QFileInfo::exists(dir.filePath(kOldSetIdFile));
}

bool CopyTarget::check(bool taikai, int number) {
    if (number == 0) {
        m_folders = false;
        if (!mediumPresent(m_root, m_title)) return false;
        const VolumeInfo volume = volumeQuery().volumeOf(m_root);
        if (volume.kind == VolumeKind::NotExist) {
            MsgBox(QStringLiteral("指定のドライブは存在しません。"), vbInformation);
            return false;
        }
        if (!takesDiskettes(m_root)) {
            m_folders = true;
            // Not chosen through the dialog: the folder counts as found as the operator
            // is asked to agree to it.
            if (!m_foundByDialog) findSetFolders();
            return askTargetMedium(m_root, QStringLiteral("出力先")) != TargetMedium::Refused;
        }
    } else if (m_folders) {
        // A diskette folder: an earlier set's files there go, nothing else does; a set's
        // file that appeared since the folder was found only after the question.
        const QString disk = oldSetDiskRoot(m_root, taikai, number, true);
        if (!QDir().mkpath(disk)) {
            MsgBox(disk + QStringLiteral("を作成できませんでした。"), vbExclamation, m_title);
            return false;
        }
        const QStringList folders = setFoldersOf(disk, taikai);
        if (!m_target.replaceAgreed(folders)) return false;
        for (;;) {
            bool erased = true;
            for (const QString& folder : folders) erased = eraseSetFiles(folder) && erased;
            if (erased) return true;
            if (MsgBox(kWriteProtected, vbOKCancel | vbExclamation, m_title) != vbOK) return false;
        }
    } else {
        const QString prompt = QStringLiteral("［") + oldSetDiskName(taikai, number) + QStringLiteral("］フロッピーを作成します。");
        if (MsgBox(prompt, vbOKCancel | vbInformation) != vbOK) return false;
        if (!mediumPresent(m_root, m_title)) return false;
    }
    const qint64 total = funDriveSize(m_root);
    if (total != kDiskette12 && total != kDiskette144) {
        MsgBox(QStringLiteral("出力先のＦＤは１．２または１．４４メガ・フォーマットではありません。"), vbCritical, m_title);
        return false;
    }
    if (total == kDiskette144 && !confirmFormat()) return false;
    // The check before the first prompt looks at the drive only: the diskette in it
    // may be any diskette of a set, and is not erased before it is asked for.
    if (number == 0) return true;
    // The diskette counts as found as it is emptied.
    if (funDriveFree(m_root) != total && !wipeEarlierSet()) return false;
    findSetFolders();
    return true;
}

bool CopyTarget::eraseSetFiles(const QString& folder) {
    QDir dir(folder);
    bool ok = true;
    for (const QString& name : dir.entryList(QDir::Files)) {
        if (!isSetFile(name) || !m_target.mayReplace(folder, name)) continue;
        const bool removed = dir.remove(name);
        m_changed = m_changed || removed;
        ok = removed && ok;
    }
    return ok;
}

bool CopyTarget::confirmFormat() {
    if (m_formatAgreed) return true;
    const QString question = QStringLiteral(
        "出力先のＦＤは１．２メガ・フォーマットではありません。\r"
        "このＦＤを読み込むコンピュータが１．２メガ以外のＦＤ\r"
        "を、読み込める事を確認して出力してください。\r処理を続けますか？");
    m_formatAgreed = MsgBox(question, vbYesNo | vbQuestion, m_title) == vbYes;
    return m_formatAgreed;
}

bool CopyTarget::wipeEarlierSet() {
    const QDir root(m_root);
    const QString riri = oldSetDiskFolder(m_root, true);
    const bool kyougi = QFileInfo::exists(root.filePath(kOldSetIdFile));
    const bool taikai = !kyougi && QFileInfo::exists(QDir(riri).filePath(kOldSetIdFile));
    if (!kyougi && !taikai) {
        MsgBox(kWrongCopyDisk, vbExclamation);
        return false;
    }
    for (;;) {
        bool ok = true;
        if (kyougi) {
            ok = eraseAllSetFiles(m_root, m_changed);
        } else {
            const QString ent = QDir(riri).filePath(QStringLiteral("ENT"));
            ok = eraseAllSetFiles(ent, m_changed) && eraseAllSetFiles(riri, m_changed);
            QDir(riri).rmdir(QStringLiteral("ENT"));  // only when nothing else is left in them
            root.rmdir(kOldSetFolder);
        }
        if (ok) return true;
        if (MsgBox(kWriteProtected, vbOKCancel | vbExclamation, m_title) != vbOK) return false;
    }
}

void CopyTarget::findSetFolders() {
    QStringList folders;
    if (m_folders) {
        for (int n = 1; n <= kTaikaiDisks; ++n) folders << setFoldersOf(oldSetDiskRoot(m_root, true, n, true), true);
        for (int n = 1; n <= kMaxKyougiDisks; ++n) folders << setFoldersOf(oldSetDiskRoot(m_root, false, n, true), false);
    } else {
        folders << setFoldersOf(m_root, true) << setFoldersOf(m_root, false);
    }
    m_target.find(folders);
}

bool CopyTarget::replaceAgreedFor(const std::vector<OldSetDisk>& disks) {
    // A diskette is found as it is asked for and emptied.
    if (!m_folders) return true;
    QStringList folders;
    for (const auto& [taikai, number] : disks) folders << setFoldersOf(oldSetDiskRoot(m_root, taikai, number, true), taikai);
    return m_target.replaceAgreed(folders);
}

FixedNameTarget::Write CopyTarget::write(const QString& folder, const QString& file,
                                         const std::function<bool(const ChosenFileName& name)>& writeUnder) {
    const FixedNameTarget::Write written = m_target.write(folder, file, writeUnder);
    m_changed = m_changed || written == FixedNameTarget::Write::Written;
    return written;
}

bool checkSourceDisk(const QString& root, bool taikai, int number, bool dosEdition, bool& skipPrompt,
                     const QString& title) {
    const QString name = oldSetDiskName(taikai, number);
    if (number > 0) {
        if (skipPrompt) {
            skipPrompt = false;
        } else if (MsgBox(name + QStringLiteral("フロッピーをドライブに挿入してください。"), vbOKCancel | vbInformation,
                          title) != vbOK) {
            return false;
        }
    }
    if (!mediumPresent(root, title)) return false;
    const QString folder = oldSetDiskFolder(root, taikai);
    if (!QFileInfo(folder).isDir()) {
        MsgBox(QStringLiteral("入力元のディスクが違います。"), vbExclamation, title);
        return false;
    }
    const OldSetFile id = readOldSetFile(QDir(folder).filePath(kOldSetIdFile), 1);
    if (!id.fault.isEmpty()) {
        MsgBox(QStringLiteral("不正なファイル操作が行われました。") + QStringLiteral("\r") + id.fault, vbExclamation, title);
        return false;
    }
    const QString word = taikai ? kTaikaiWord : kKyougiWord;
    const bool named = !id.records.empty() && idRecordNames(id.records.front(), word, number);
    if (named || (dosEdition && !taikai && id.present)) return true;
    MsgBox(kWrongSourceDisk, vbExclamation, title);
    return false;
}
