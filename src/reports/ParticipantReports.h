#pragma once
// Registers the participants sheet (Rpt030300) and the deck-seeding sheet (Rpt030400)
// with the report engine, and installs the participants file writer of the competition
// print dialog. Start-up calls it once; calling it again does no harm.
void registerParticipantReports();
