/*
 * Moves print choices between the settings file and the program's shared state: the printer in
 * use, the five intake options and the sex code. One table of keys and variables drives both
 * reading and writing of the options.
 */
#include "report/ReportSettings.h"

#include "common/IniFile.h"
#include "common/MsgBox.h"
#include "platform/print/PrinterService.h"
#include "report/PrintParameters.h"

namespace {

const QString kPrintSetting = QStringLiteral("PrintSetting");

// Pairs a key with the global variable it fills, so reading and writing cannot differ in their
// keys.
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
    if (!funINIRead(QStringLiteral("Printer"), which == 1 ? QStringLiteral("1st") : QStringLiteral("2nd"),
                    name)) {
        // A key that cannot be read leads to the default printer, while one that is present but
        // blank, below, changes nothing.
        service.followDefaultPrinter();
        return;
    }
    name = name.trimmed();
    if (name.isEmpty()) return;  // no printer named: the printer in use stays
    if (!service.selectPrinter(name)) warnPrinterNotFound(name);
}

void subReadPrintSetting() {
    for (const SettingKey& k : kSettingKeys) {
        qint16 value = 0;
        // Zero is set again after a failed read, so the option does not depend on what the read
        // left in value.
        if (!funINIRead(kPrintSetting, QString::fromLatin1(k.key), value)) value = 0;
        *k.value = value;
    }
}

void subWritePrintSetting() {
    for (const SettingKey& k : kSettingKeys) {
        // A failure does not stop the loop: the remaining keys are still tried.
        if (!funINIWrite(kPrintSetting, QString::fromLatin1(k.key), QVariant(static_cast<int>(*k.value))))
            MsgBox(QStringLiteral("設定ファイルに書き込みが出来ません。: PrintSetting"), vbCritical + vbOKOnly);
    }
}

// The code 3 matters to eventResultsSQL, which applies the sex filter to that value alone.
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
