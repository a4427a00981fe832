#pragma once
// The programme-form sheets: start sheets and results sheets laid out like a printed
// meet programme, each heat of the chosen events a heat block with one lane row per
// lane. The by-event sheets give every event pages of its own ("Rpt030101" start,
// "Rpt030601" results); the continuous sheets run the heats on from event to event
// ("Rpt030102" start, "Rpt030602" results). They read the open meet database and write
// nothing.
//
// The print parameters as the competition print dialog leaves them: glPrtPara(0) heats
// a page (8, 10 or 12; any other number prints as 8), (1) the event-name font and (2)
// the swimmer-name font (1 ゴシック, else 明朝), (3) 1 for the outer frame; giNamePrint
// the name option; giTeamPrint 1 for the by-event sheets with bodies; giPrtSwitch -1
// for the new-record lines and giStartKumi the start heat of the continuous sheets.
//
// Each procedure follows the page contract of the report engine: it draws the pages
// firstPage..lastPage (on the preview page only firstPage; on the printer a lastPage of
// 0 is set to the page count and every page is drawn) and returns the page count; 0
// after its no-data warning or a refusal; -1 after an error box. The events are `uids`
// when given, else the events selected in the programme list, printed in event-number
// order.
#include <QString>
#include <QtGlobal>

#include <vector>

class ReportTarget;

inline const QString kProgrammeStartByEventId = QStringLiteral("Rpt030101");
inline const QString kProgrammeStartContinuousId = QStringLiteral("Rpt030102");
inline const QString kProgrammeResultsByEventId = QStringLiteral("Rpt030601");
inline const QString kProgrammeResultsContinuousId = QStringLiteral("Rpt030602");

// The continuous start sheet; newRecordFlag -1 prints the new-record lines under each
// event title.
qint32 funRpt030102(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint16 newRecordFlag,
                    const std::vector<qint32>* uids = nullptr);

// The continuous results sheet, with the places within each heat.
qint32 funRpt030602(ReportTarget& target, qint32& firstPage, qint32& lastPage, qint16 newRecordFlag,
                    const std::vector<qint32>* uids = nullptr);

// The by-event start sheet.
qint32 funRpt030101(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::vector<qint32>* uids = nullptr);

// The by-event results sheet, with the places within each heat.
qint32 funRpt030601(ReportTarget& target, qint32& firstPage, qint32& lastPage,
                    const std::vector<qint32>* uids = nullptr);

// Registers the four sheets with the report engine. Start-up calls it once; calling it
// again does no harm.
void registerProgrammeSheets();
