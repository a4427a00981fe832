#include "shell/MeetDatabase.h"

MeetSummary readMeetSummary(const QString&) { return MeetSummary{}; }
bool openMeet(const QString&) { return false; }
void closeMeet() {}
bool isOpenMeet(const QString&) { return false; }
int checkMeet() { return 1; }
DeleteOutcome deleteMeet(const QString&, QString*) { return DeleteOutcome::Failed; }
