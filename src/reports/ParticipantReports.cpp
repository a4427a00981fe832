/*
 * Ties the participants and deck-seeding sheets to the report engine and the participants file
 * writer to its dialog hook. The entries hold lambdas, so nothing is read at registration: the
 * selected event UIDs are fetched when a report runs.
 */
#include "reports/ParticipantReports.h"

#include "report/CompetitionFileOutput.h"
#include "report/ReportRegistry.h"
#include "reports/ParticipantEvents.h"
#include "reports/ParticipantFiles.h"
#include "reports/Rpt030300.h"
#include "reports/Rpt030400.h"

void registerParticipantReports() {
    registerReport(kParticipantsId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt030300(t, first, last, participants::selectedEventUids());
                               },
                               nullptr, true, QStringLiteral("種目別参加一覧"), participants::selectedEventUids});
    registerReport(kDeckSeedingId,
                   ReportEntry{[](ReportTarget& t, qint32& first, qint32& last, DispatchView) {
                                   return funRpt030400(t, first, last, participants::selectedEventUids());
                               },
                               nullptr, true, QStringLiteral("デッキシーディング"), participants::selectedEventUids});
    // A plain assignment, so a repeated call just replaces the writer with the same one.
    competitionFileWriters().RptCSV07 = [](const QString& folder) { return RptCSV07(folder); };
}
