#pragma once
// The result data output (subResultsDatWrite): for the chosen events, in their order,
// heat by heat and lane by lane, one line of RESULTS.DAT per swimmer or relay team, with
// a copy of the meet information file as "Games.Dat" beside it: once into a folder, or
// onto numbered diskettes, an event starting a new diskette when the room left on the
// current one (1,000 bytes a line) would not take it.
//
// Each folder or diskette receives its two files whole: they are written under
// temporary names and renamed over any earlier Games.Dat and RESULTS.DAT only when the
// diskette or folder is complete, so that a failure never leaves a half-written file.
// The folder counts as found when the operator agreed to replace its files (a diskette
// when it was checked): a Games.Dat or RESULTS.DAT another terminal wrote there since is
// kept, and the job's two files take other names, which the closing message names. The
// pair is read as one, so its two files take their names together: both their own, or
// both the same other name ("Games (2).Dat" with "RESULTS (2).DAT"). Nothing else in the
// folder is touched. The job only reads the meet.
#include <QList>
#include <QString>
#include <optional>
#include <vector>

#include "exchange/jpnsys/JpnsysView.h"
#include "platform/file/ChosenFolder.h"

class OutputDriveCheck;

struct ResultsDatRequest {
    QList<qint32> events;  // the programme UIDs of the chosen events, in list order
    QString folder;        // the output folder; in diskette mode the diskette's top folder
    bool disketteMode = false;
    // The folder as it stood when the operator agreed to replace its files; when not
    // given, as it stands when the job starts. Each diskette is taken as it is checked.
    std::optional<ChosenFolder> chosen;
};

// A row of an event that the job could not place: a heat beyond the event's heat count or
// a lane beyond its round's lane count (alternates, lanes 50 and above, are never written).
struct DroppedResultRow {
    qint32 eventNumber = 0;
    int heat = 0;
    int lane = 0;
};

struct ResultsDatOutcome {
    bool cancel = false;  // stopped before the end (a message said why, or the operator cancelled)
    qint64 lines = 0;     // lines written
    int diskettes = 0;    // diskettes written (diskette mode)
    std::vector<DroppedResultRow> dropped;
    QString otherNames;   // the files that took another name (see WholeFileSet::otherNamesNote)
};

// The warning of the dropped rows ("次の記録は、組数または水路数の範囲外のため出力していません。"
// and the rows, ten at most); "" when there are none.
QString droppedRowsMessage(const std::vector<DroppedResultRow>& dropped);

// Writes the output set. In diskette mode every diskette is checked by `check` first.
ResultsDatOutcome subResultsDatWrite(const ResultsDatRequest& request, JpnsysJobView& view, OutputDriveCheck& check);
