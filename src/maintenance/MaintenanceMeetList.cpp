#include "maintenance/MaintenanceMeetList.h"

#include <QListWidget>

#include "common/DriveList.h"
#include "common/FolderList.h"
#include "common/IniFile.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/volume/Volume.h"
#include "shell/MeetDatabase.h"
#include "shell/MeetFiles.h"

namespace {

const QString kWarning = QStringLiteral("[Warning]");

}  // namespace

QString databaseFolderSetting() {
    QString folder;
    funINIRead(QStringLiteral("Path"), QStringLiteral("Database"), folder);
    return folder.trimmed();
}

bool listMeetsOfFolder(QListWidget* list, const QString& databaseFolder, bool everyNumber) {
    list->clear();
    if (databaseFolder.isEmpty()) {
        MsgBox(QStringLiteral("ﾃﾞｰﾀﾍﾞｰｽの場所が不明です。ﾊﾟｽ設定を行ってください。"), vbOKOnly, kWarning);
        return false;
    }
    const QMap<int, QString> files = meetFilesIn(databaseFolder);
    const QList<MeetSummary> summaries = readMeetSummaries(files.values());
    const QList<int> numbers = files.keys();
    for (int n = 1; n <= kMaxMeets; ++n) {
        const qsizetype at = numbers.indexOf(n);
        if (at < 0) {
            if (everyNumber) list->addItem(meetNumberText(n) + QStringLiteral(" (未登録)"));
            continue;
        }
        const MeetSummary& meet = summaries[at];
        const std::optional<QString> entry = meetListEntry(n, meet);
        if (!entry) {
            MsgBox(QString::number(n) + (meet.state == MeetSummary::NoSettings
                                             ? QStringLiteral("番目のﾃﾞｰﾀﾍﾞｰｽに大会設定が存在しません。")
                                             : QStringLiteral("番目のﾃﾞｰﾀﾍﾞｰｽは開けません。")),
                   vbOKOnly, kWarning);
            return false;
        }
        list->addItem(*entry);
    }
    return true;
}

std::optional<QString> meetListEntry(int n, const MeetSummary& meet) {
    if (meet.state == MeetSummary::NoSettings || meet.state == MeetSummary::Unreadable) return std::nullopt;
    const QString name =
        meet.state == MeetSummary::InUse ? QStringLiteral("＊＊ 他の端末で使用中です ＊＊") : meet.name.trimmed();
    return meetNumberText(n) + u' ' + name;
}

int meetNumberOfEntry(const QString& entry) { return entry.left(2).toInt(); }

void connectDriveToFolders(DriveList* drives, FolderList* folders) {
    const auto change = [drives, folders] {
        const QString root = drives->root();
        const VolumeInfo volume = volumeQuery().volumeOf(root);
        if (volume.noMedium || volume.kind == VolumeKind::NotExist) {
            showTrappedError(QStringLiteral("drive1_Change"), 71, QStringLiteral("ディスクが準備されていません。"));
            return;
        }
        folders->setRoot(root);
    };
    QObject::connect(drives, &QComboBox::activated, folders, change);
    if (!drives->root().isEmpty()) folders->setRoot(drives->root());
}
