#pragma once
// Printer choice, the print options of the online intake screen ([PrintSetting])
// and the sex code of the selected event.
#include <QString>

// 0: the system's default printer; 1: [Printer] 1st; any other value: [Printer] 2nd.
// A named printer that is not installed is reported and the printer in use stays.
void subSelectPrinter(qint16 which);

// Loads [PrintSetting] LAP, BIRTH, INFO, REACTPRINT, REACTION into giIniLap,
// giIniBirth, giIniInfo, giIniReactPrint, giIniReaction (the whole-number part; 0
// when missing or not a number).
void subReadPrintSetting();

// Stores the five values; each key that cannot be written is reported.
void subWritePrintSetting();

// giEventSex from the event's sex name: 1 "男子", 2 "女子", 3 "混合", 4 any other text.
void subSetSexCode(const QString& sexName);
