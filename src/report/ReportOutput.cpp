#include "report/ReportOutput.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include "common/IniFile.h"
#include "common/MsgBox.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/print/PdfTarget.h"
#include "platform/print/PrinterService.h"

namespace {

const QString kSection = QStringLiteral("Path");
const QString kKey = QStringLiteral("Output");

QString defaultOutputFolder() {
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

// The first day of the open meet as yyyyMMdd digits; empty without a meet or a date.
QString meetDateDigits() {
    if (!gdbMain.isOpen()) return QString();
    try {
        Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT 始期間 FROM 大会設定"), dbOpenSnapshot);
        if (rs.Eof()) return QString();
        QString date = rs.value(QStringLiteral("始期間")).toString().trimmed();
        date.remove(QRegularExpression(QStringLiteral("[^0-9]")));
        return date;
    } catch (const DbError&) {
        // A meet whose settings cannot be read still prints: its file is named by the title.
        return QString();
    }
}

}  // namespace

QString outputFolder() {
    QString folder;
    funINIRead(kSection, kKey, folder);
    folder = folder.trimmed();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : defaultOutputFolder();
}

void rememberOutputFolder(const QString& folder) {
    const QString clean = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    if (clean == outputFolder()) return;
    funINIWrite(kSection, kKey, clean);
}

QString outputFilePath(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || QDir::isAbsolutePath(trimmed)) return trimmed;
    return QDir(outputFolder()).filePath(trimmed);
}

QString safeFileName(const QString& name) {
    static const QRegularExpression unfit(QStringLiteral("[/\\\\:*?\"<>|\\x00-\\x1f]"));
    return QString(name).replace(unfit, QStringLiteral("_"));
}

QString reportPdfName(const QString& title) {
    QString name = safeFileName(title.trimmed());
    if (name.isEmpty()) name = QStringLiteral("report");
    const QString date = meetDateDigits();
    if (!date.isEmpty()) name += QLatin1Char('_') + date;
    return name + QStringLiteral(".pdf");
}

std::unique_ptr<ReportTarget> openReportTarget(QWidget* parent, const QString& jobName, const QString& title) {
    std::unique_ptr<ReportTarget> target =
        printerService().createPrintTarget(parent, jobName, QDir(outputFolder()).filePath(reportPdfName(title)));
    if (const auto* pdf = dynamic_cast<const PdfTarget*>(target.get()))
        rememberOutputFolder(QFileInfo(pdf->fileName()).absolutePath());
    return target;
}

bool endReportJob(ReportTarget& target) {
    if (!target.endDoc()) return false;
    tellReportWritten(target);
    return true;
}

void tellReportWritten(const ReportTarget& target) {
    if (const auto* pdf = dynamic_cast<const PdfTarget*>(&target)) {
        const QFileInfo file(pdf->fileName());
        MsgBox(filesWrittenMessage(QStringLiteral("PDFファイル「") + file.fileName() + QStringLiteral("」を作成しました。"),
                                   file.absolutePath()),
               vbOKOnly + vbInformation);
    }
}

QString filesWrittenMessage(const QString& completion, const QString& folder) {
    return completion + QStringLiteral("\r\n出力先：") + QDir::toNativeSeparators(QDir::cleanPath(folder));
}
