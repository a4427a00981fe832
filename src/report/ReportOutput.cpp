/*
 * Decides where report output goes, what a PDF is called and what the user is told afterwards.
 * Opening a target builds a file name from the title, the events and a day, proposes it in the
 * output folder and asks the printer service for the target; ending the job closes it and then
 * reports the file. The folder of a PDF is remembered in the ini file and proposed the next time.
 */
#include "report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <set>

#include "common/IniFile.h"
#include "common/MsgBox.h"
#include "meet/StoredDate.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterService.h"
#include "report/ReportRegistry.h"

namespace {

const QString kSection = QStringLiteral("Path");
const QString kKey = QStringLiteral("Output");

// The home folder stands in when the system names no documents folder or the named one does not
// exist.
QString defaultOutputFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// A stored date as yyyyMMdd digits; empty when it holds no date.
QString dateDigits(const QVariant& date) {
    const QDate d = storedDate(date.toString());
    return d.isValid() ? d.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// The first day of the open meet as yyyyMMdd digits; empty without a meet or a date.
QString meetDateDigits() {
    if (!gdbMain.isOpen()) return QString();
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 始期間 FROM 大会設定"), dbOpenSnapshot);
        return rs.Eof() ? QString() : dateDigits(rs.value(QStringLiteral("始期間")));
    } catch (const DbError&) {
        // A meet whose settings cannot be read still prints: its file is named by the title.
        return QString();
    }
}

// What the name of a sheet of events says of them: the subject ("競技№3_予選" for one
// event, the round for several of one round, else nothing) and the day they share as
// yyyyMMdd digits (empty when they do not share one).
struct EventsNamed {
    QString subject;
    QString day;
};

EventsNamed eventsNamed(const std::vector<qint32>& uids) {
    if (uids.empty() || !gdbMain.isOpen()) return {};
    try {
        // A set, so an event passed twice is looked up once and the count below comes from the
        // programme rows, not from the list.
        const std::set<qint32> chosen(uids.begin(), uids.end());
        // The programme is small: read whole, it needs no list of parameters.
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT UID, 競技番号, 予決, 日付 FROM プログラム"),
                                             dbOpenSnapshot);
        std::set<QString> rounds;
        std::set<QString> days;
        QString number;
        int events = 0;
        for (; !rs.Eof(); rs.MoveNext()) {
            if (!chosen.count(rs.value(QStringLiteral("UID")).toInt())) continue;
            ++events;
            number = rs.value(QStringLiteral("競技番号")).toString().trimmed();
            // An event without a round adds an empty text, so one such event beside a 予選 makes two
            // rounds and the name mentions none.
            rounds.insert(rs.value(QStringLiteral("予決")).toString().trimmed());
            // In the same way an event without a valid date adds "", which beside a dated event
            // means there is no shared day.
            days.insert(dateDigits(rs.value(QStringLiteral("日付"))));
        }
        EventsNamed named;
        // One event with number 3 and round 予選 gives "競技№3_予選"; two events both in 予選 give "予選";
        // one in 予選 and one in 決勝 give an empty subject.
        const QString round = rounds.size() == 1 ? *rounds.begin() : QString();
        if (events == 1) named.subject = QStringLiteral("競技№") + number + (round.isEmpty() ? QString() : u'_' + round);
        else named.subject = round;
        if (days.size() == 1) named.day = *days.begin();
        return named;
    } catch (const DbError&) {
        // A programme that cannot be read still prints: its file is named by the title.
        return {};
    }
}

}  // namespace

QString outputFolder() {
    QString folder;
    funINIRead(kSection, kKey, folder);
    folder = folder.trimmed();
    // A remembered folder counts while it exists; one that was deleted or sits on an unplugged
    // drive gives way to the default.
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultOutputFolder();
}

void rememberOutputFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    // Nothing is written when the folder is already the one in force, so a default that was simply
    // accepted is not fixed in the ini file.
    if (clean == outputFolder()) return;
    funINIWrite(kSection, kKey, clean);
}

QString outputFilePath(const QString& name) {
    const QString trimmed = name.trimmed();
    // An empty name stays empty and an absolute path is kept; a relative name is placed in the
    // output folder.
    if (trimmed.isEmpty() || QDir::isAbsolutePath(trimmed)) return trimmed;
    return QDir(outputFolder()).filePath(trimmed);
}

QString safeFileName(const QString& name) {
    // Covers the characters Windows refuses in file names and the control characters. Each is
    // replaced by its own underscore, so "a/b" becomes "a_b" and a slash in a title cannot point
    // to a subfolder.
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    return QString(name).replace(unfit, QStringLiteral("_"));
}

QString reportPdfName(const QString& title, const std::vector<qint32>& events) {
    QString name = title.trimmed();
    if (name.isEmpty()) name = QStringLiteral("report");
    const EventsNamed named = eventsNamed(events);
    if (!named.subject.isEmpty()) name += u'_' + named.subject;
    // The day shared by the events goes before the first day of the meet. One event gives
    // title_競技№3_予選_yyyyMMdd.pdf; parts that are empty are left out together with their
    // underscore.
    const QString date = named.day.isEmpty() ? meetDateDigits() : named.day;
    if (!date.isEmpty()) name += u'_' + date;
    return safeFileName(name) + QStringLiteral(".pdf");
}

std::unique_ptr<ReportTarget> openReportTarget(QWidget* parent, const QString& jobName, const QString& title,
                                               const std::vector<qint32>& events) {
    std::unique_ptr<ReportTarget> target = printerService().createPrintTarget(
        parent, jobName, QDir(outputFolder()).filePath(reportPdfName(title, events)));
    // A null target or one for a real printer fails the cast and is returned with the remembered
    // folder unchanged. For a PDF the folder comes from the target's own file name, which may
    // differ from the one proposed.
    if (const auto* pdf = dynamic_cast<const PdfTarget*>(target.get()))
        rememberOutputFolder(QFileInfo(pdf->fileName()).absolutePath());
    return target;
}

std::unique_ptr<ReportTarget> openReportTargetOf(QWidget* parent, const QString& reportId) {
    return openReportTarget(parent, reportId, reportTitle(reportId), reportEvents(reportId));
}

bool endReportJob(ReportTarget& target) {
    // The message comes after endDoc has succeeded, so a failed job announces no file.
    if (!target.endDoc()) return false;
    tellReportWritten(target);
    return true;
}

// Targets other than a PDF pass without a message.
void tellReportWritten(const ReportTarget& target) {
    if (const auto* pdf = dynamic_cast<const PdfTarget*>(&target)) {
        const QFileInfo file(pdf->fileName());
        MsgBox(filesWrittenMessage(fileCreatedText(QStringLiteral("PDFファイル"), file.fileName(),
                                                   QFileInfo(pdf->chosenFileName()).fileName()),
                                   file.absolutePath()),
               vbOKOnly + vbInformation);
    }
}

QString fileCreatedText(const QString& kind, const QString& written, const QString& chosen) {
    QString text = kind + QStringLiteral("「") + written + QStringLiteral("」を作成しました。");
    // The second sentence appears when the file had to be written under another name than the
    // chosen one, so the user knows that the existing file was not replaced.
    if (written != chosen)
        text += QStringLiteral("\r\n同じ名前のファイル「") + chosen +
                QStringLiteral("」が他の処理で作成されていたため、置き換えずに別の名前で作成しました。");
    return text;
}

// Compares the file names without their folders. The text starts with a line break so that it can
// be appended to another message, and is empty when the names agree.
QString otherNameNote(const QString& writtenPath, const QString& chosenPath) {
    const QString written = QFileInfo(writtenPath).fileName();
    const QString chosen = QFileInfo(chosenPath).fileName();
    if (written == chosen) return QString();
    return QStringLiteral("\r\n") + fileCreatedText(QStringLiteral("ファイル"), written, chosen);
}

QString filesWrittenMessage(const QString& completion, const QString& folder) {
    return completion + QStringLiteral("\r\n出力先：") + QDir::toNativeSeparators(QDir::cleanPath(folder));
}
