#include "report/ReportSettings.h"

#include <QRegularExpression>

#include "common/MsgBox.h"
#include "platform/print/PrinterService.h"
#include "report/PrintParameters.h"
#include "report/ReportIni.h"

namespace {

const QString kPrintSetting = QStringLiteral("PrintSetting");

struct SettingKey {
    const char* key;
    qint16* value;
};

// The keys in the order they are read and written.
const SettingKey kSettingKeys[] = {
    {"LAP", &giIniLap},         {"BIRTH", &giIniBirth},       {"INFO", &giIniInfo},
    {"REACTPRINT", &giIniReactPrint}, {"REACTION", &giIniReaction},
};

}  // namespace

void subSelectPrinter(qint16 which) {
    PrinterService& service = printerService();
    if (which == 0) {
        service.followDefaultPrinter();
        return;
    }
    QString name;
    if (!reportIniRead(QStringLiteral("Printer"), which == 1 ? QStringLiteral("1st") : QStringLiteral("2nd"),
                       name)) {
        service.followDefaultPrinter();
        return;
    }
    name = name.trimmed();
    if (name.isEmpty()) return;  // no printer named: the printer in use stays
    if (!service.selectPrinter(name)) warnPrinterNotFound(name);
}

qint16 printSettingValue(const QString& text) {
    static const QRegularExpression number(QStringLiteral("^\\s*([+-]?\\d+)(\\.\\d*)?\\s*$"));
    const QRegularExpressionMatch m = number.match(text);
    if (!m.hasMatch()) return 0;
    bool ok = false;
    const int value = m.captured(1).toInt(&ok);
    return ok && value >= -32768 && value <= 32767 ? static_cast<qint16>(value) : 0;
}

void subReadPrintSetting() {
    for (const SettingKey& k : kSettingKeys) {
        QString text;
        if (!reportIniRead(kPrintSetting, QString::fromLatin1(k.key), text)) text.clear();
        *k.value = printSettingValue(text);
    }
}

void subWritePrintSetting() {
    for (const SettingKey& k : kSettingKeys) {
        if (!reportIniWrite(kPrintSetting, QString::fromLatin1(k.key), QString::number(*k.value)))
            MsgBox(QStringLiteral("設定ファイルに書き込みが出来ません。: PrintSetting"), vbCritical + vbOKOnly);
    }
}

void subSetSexCode(const QString& sexName) {
    if (sexName == QStringLiteral("男子"))
        giEventSex = 1;
    else if (sexName == QStringLiteral("女子"))
        giEventSex = 2;
    else if (sexName == QStringLiteral("混合"))
        giEventSex = 3;
    else
        giEventSex = 4;
}
