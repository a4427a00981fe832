/*
 * Writes the result lines of the chosen events, beside a copy of the meet information file, into
 * one folder or onto a run of diskettes. The writer loads the people tables into memory once, then
 * reads the events one after another and hands their lines to the current output set. Each set is
 * a pair of files that get their names only at commit; in diskette mode the set is committed and
 * the next one opened before an event that would not fit. A step that fails shows its message and
 * returns false up to the run, which drops the open set and clears the view's status.
 */
#include "exchange/jpnsys/ResultsDatJob.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <memory>
#include <optional>

#include "common/BodyNames.h"
#include "common/DbErrors.h"
#include "common/Drives.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/UnheldCharacterNotice.h"
#include "common/VbText.h"
#include "competition/Alternates.h"
#include "exchange/ExportTarget.h"
#include "exchange/jpnsys/MeetInfoFile.h"
#include "exchange/jpnsys/OutputDriveCheck.h"
#include "exchange/jpnsys/ResultsDatLine.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/text/TextFieldWriter.h"
#include "meet/GameSetting.h"
#include "meet/LaneCounts.h"

namespace {

constexpr qint64 kBytesPerLine = 1000;  // the room a line is counted to need on a diskette
// Rows that droppedRowsMessage lists one by one; the rest are given as a count.
constexpr int kDroppedShown = 10;

// File errors and database errors both end here, shown as the text with the number in brackets
// behind it.
void showError(int number, const QString& description) {
    MsgBox(description + u'(' + QString::number(number) + u')', vbOKOnly);
}

// A database error of the job: another terminal's maintenance or write in its own words,
// any other error by its text and number.
void showDbError(const DbError& e) {
    const QString cause = e.description() + u'(' + QString::number(e.number()) + u')';
    // These numbers are tested before isBusyError, so they get the maintenance text even if that
    // test would also accept them.
    switch (e.number()) {
    case dberr::DatabaseLocked:
    case dberr::FileInUse:
    case 3356:
        MsgBox(QStringLiteral("ある端末がこの大会データを保守(初期化など)中のため、出力できませんでした。\r") + cause,
               vbExclamation, kJpnsysOutputCaption);
        return;
    default:
        break;
    }
    if (isBusyError(e.number())) {
        MsgBox(QStringLiteral("他の端末がデータを扱っているため、出力できませんでした。\r") + cause, vbExclamation,
               kJpnsysOutputCaption);
        return;
    }
    showError(e.number(), e.description());
}

// The two files of one folder or diskette, renamed over their names only when complete.
class OutputSet {
public:
    // The room is measured before the body opens a file, so it is the figure without this set's
    // bytes. Failures are not thrown: RESULTS.DAT is opened only when Games.Dat was opened and
    // written, otherwise m_results stays -1. The caller must therefore look at error() before the
    // first write.
    OutputSet(ChosenFolder& folder, const QByteArray& meetInfo) : m_files(folder), m_roomAtStart(funDriveFree(folder.path())) {
        const int games = m_files.open(QStringLiteral("Games.Dat"));
        if (games >= 0 && m_files.write(games, meetInfo)) m_results = m_files.open(QStringLiteral("RESULTS.DAT"));
        m_written = meetInfo.size();
    }
    const std::optional<FileWriteError>& error() const { return m_files.error(); }
    qint64 lines() const { return m_lines.count(); }
    // The room left on the medium: what it reports, but never more than it had less what
    // this set wrote (a file not yet named in its folder may not be counted yet).
    qint64 roomLeft() const { return std::min(funDriveFree(m_files.folder()), m_roomAtStart - m_written); }

    // The room is counted in encoded bytes, not characters, because roomLeft compares it with the
    // free bytes of the medium. Bytes of a write that failed are not added.
    bool write(const QString& line) {
        const QByteArray bytes = m_lines.line(line);
        if (!m_files.write(m_results, bytes)) return false;
        m_written += bytes.size();
        return true;
    }
    // Written through to the medium, so that its free room counts the lines.
    bool flush() { return m_files.flush(m_results); }
    // The set's files named in their folder, together (the pair is read as one); their
    // changed lines told to the operator.
    bool commit() {
        // The note on changed characters comes after the commit, so a set that did not get its
        // names tells nothing about its lines.
        if (!m_files.commitTogether()) return false;
        UnheldCharacterNotice::note(UnheldCharacterNotice::describe(QStringLiteral("RESULTS.DAT"), m_lines));
        return true;
    }
    QString otherNamesNote() const { return m_files.otherNamesNote(); }

private:
    WholeFileSet m_files;
    qint64 m_roomAtStart = 0;
    // Includes the bytes of Games.Dat, which the constructor counts before the first line.
    qint64 m_written = 0;
    // The handle of RESULTS.DAT within m_files; -1 while it is not open.
    int m_results = -1;
    TextLineWriter m_lines;
};

// Loads the three tables whole, so that each result line needs hash lookups instead of queries. A
// number that occurs twice keeps the row read last. The columns are taken by position, so a change
// to a SELECT must be carried into the indices below it.
ResultsDatPeople readPeople(int useSlot) {
    ResultsDatPeople people;
    Recordset swimmers = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 選手番号, 性別, 氏名, 生年月日, 新日水連コード, 学校, 学年, 登録団体, 主所属,"
                       " 所属名称１, 所属名称２, 所属名称３ FROM 選手マスター"),
        dbOpenForwardOnly, dbReadOnly);
    const QVariant slotSetting(useSlot);
    for (; !swimmers.Eof(); swimmers.MoveNext()) {
        ResultsDatSwimmer s;
        s.sex = swimmers.Fields(1).Value();
        s.name = swimmers.Fields(2).Value();
        s.birth = swimmers.Fields(3).Value();
        s.newFedCode = swimmers.Fields(4).Value();
        s.school = swimmers.Fields(5).Value();
        s.grade = swimmers.Fields(6).Value();
        s.registeredBody = swimmers.Fields(7).Value();
        const int slot = funMainShozokuSlot(swimmers.Fields(8).Value(), slotSetting);
        // The three affiliation names are columns 9 to 11, so slot 1 reads column 9 and slot 3
        // column 11. With a slot of 0 or less the affiliation stays an empty QVariant.
        if (slot > 0) s.affiliation = swimmers.Fields(8 + slot).Value();
        people.swimmers.insert(swimmers.Fields(0).Value().toInt(), s);
    }
    Recordset teams = gdbMain.OpenRecordset(
        QStringLiteral("SELECT チーム番号, チーム名, 所属番号, 学校, 登録団体, 加盟団体番号 FROM チームマスター"),
        dbOpenForwardOnly, dbReadOnly);
    // The braces fill ResultsDatTeam in the order of its members (name, affiliation number,
    // school, registered body, member body), so the SELECT and the struct must keep the same
    // order.
    for (; !teams.Eof(); teams.MoveNext())
        people.teams.insert(teams.Fields(0).Value().toInt(),
                            {teams.Fields(1).Value(), teams.Fields(2).Value(), teams.Fields(3).Value(),
                             teams.Fields(4).Value(), teams.Fields(5).Value()});
    Recordset affiliations =
        gdbMain.OpenRecordset(QStringLiteral("SELECT 所属番号, 所属名 FROM 所属"), dbOpenForwardOnly, dbReadOnly);
    for (; !affiliations.Eof(); affiliations.MoveNext())
        people.affiliations.insert(affiliations.Fields(0).Value().toInt(), affiliations.Fields(1).Value());
    return people;
}

// One chosen event as the job writes it.
struct EventToWrite {
    qint32 number = 0;
    ResultsDatEvent codes;
    std::vector<ResultsDatRow> rows;  // the rows to write, heat by heat, lane by lane
};

// Takes the columns by position from the SELECT in readEvent: the legs are 6 to 9, the take-overs
// 11 to 13 and the lap parts 18 to 20. A column put in between shifts all that follow. A heat or
// lane that reads as 0 fails the range test there.
ResultsDatRow rowOf(const Recordset& rs) {
    ResultsDatRow r;
    r.heat = funFieldValue(rs.Fields(0).Value(), 1, 0).toInt();
    r.lane = funFieldValue(rs.Fields(1).Value(), 1, 0).toInt();
    r.swimmer = rs.Fields(2).Value().toInt();
    r.classNo = rs.Fields(3).Value();
    r.status = rs.Fields(4).Value();
    r.failedLeg = rs.Fields(5).Value();
    for (int leg = 0; leg < 4; ++leg) r.legs[size_t(leg)] = rs.Fields(6 + leg).Value().toInt();
    r.reaction = rs.Fields(10).Value();
    for (int i = 0; i < 3; ++i) r.takeOvers[size_t(i)] = rs.Fields(11 + i).Value();
    r.goal = rs.Fields(14).Value();
    r.split = rs.Fields(15).Value();
    r.recordMark = rs.Fields(16).Value();
    r.splitRecordMark = rs.Fields(17).Value();
    for (int i = 0; i < 3; ++i) r.laps[size_t(i)] = rs.Fields(18 + i).Value();
    return r;
}

// The event of a programme UID and its rows; nothing when the programme has no such
// event any more. Rows beyond the event's heats or lanes are noted as dropped.
std::optional<EventToWrite> readEvent(qint32 uid, const GameSetting& gs, std::vector<DroppedResultRow>& dropped) {
    Recordset p = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 競技番号, 性別, 種目, 距離, 予決, 組, 日付 FROM プログラム WHERE UID = ?"), {uid},
        dbOpenSnapshot, dbReadOnly);
    if (p.Eof()) return std::nullopt;
    EventToWrite event;
    event.number = p.Fields(0).Value().toInt();
    event.codes = resultsDatEvent(p.Fields(1).Value(), p.Fields(2).Value(), p.Fields(3).Value(), p.Fields(4).Value(),
                                  p.Fields(6).Value());
    // A heat count that reads as 0 puts each placed row out of range, so the event's rows are then
    // all noted as dropped.
    const int heats = funFieldValue(p.Fields(5).Value(), 1, 0).toInt();
    // The lane count depends on the round as well as on the event, hence the round text is passed
    // along.
    const int lanes = eventLaneCount(gs, uid, vbTrim(vbCStr(p.Fields(4).Value())));
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT 組, 水路, 選手番号, クラス番号, 事由入力ステータス, 失格泳者, 第１泳者, 第２泳者, 第３泳者,"
                       " 第４泳者, リアクション, 引継ぎ１, 引継ぎ２, 引継ぎ３, ゴール, 中間記録, 新記録印刷マーク,"
                       " 中間新記録マーク, ラップ１, ラップ２, ラップ３ FROM 記録マスター WHERE UID = ? ORDER BY 組, 水路"),
        {uid}, dbOpenForwardOnly, dbReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
        ResultsDatRow row = rowOf(rs);
        // Empty lanes and alternates are passed over before the range test, so they are not
        // reported as dropped. In an event of 8 lanes, a swimmer in lane 9 is reported and one in
        // lane 50 is not.
        if (row.swimmer == 0 || row.lane >= kFirstAlternateLane) continue;
        if (row.heat < 1 || row.heat > heats || row.lane < 1 || row.lane > lanes) {
            dropped.push_back({event.number, row.heat, row.lane});
            continue;
        }
        event.rows.push_back(std::move(row));
    }
    return event;
}

// One run of the job. The request, the view and the check are held by reference and must outlive
// it, and the outcome adds up over the run, so an object serves for a single call of run().
class ResultsDatWriter {
public:
    ResultsDatWriter(const ResultsDatRequest& request, JpnsysJobView& view, OutputDriveCheck& check)
        : m_request(request), m_view(view), m_check(check) {}

    ResultsDatOutcome run() {
        // Lives until run() returns, so it is there for every commit, each of which adds a note.
        UnheldCharacterNotice notice;
        // The folder as the operator agreed to its files, else as the job starts.
        if (!m_request.disketteMode) m_folder = m_request.chosen ? *m_request.chosen : ChosenFolder(m_request.folder);
        m_outcome.cancel = !write();
        m_set.reset();  // a set not committed leaves nothing behind
        // From here on the steps are the same for success, refusal and failure, so the view never
        // keeps the status of a job that has ended.
        m_view.refreshFiles();
        m_view.subStatusPrint1(QString());
        m_view.subStatusPrint2(QString());
        m_view.setProgress(0);
        return m_outcome;
    }

private:
    bool write() {
        QFile info(meetInfoFilePath());
        if (!info.open(QIODevice::ReadOnly)) {
            MsgBox(QStringLiteral("報告用データファイル'Games.Dat'が、存在しません。\r\nご確認下さい。"), vbOKOnly);
            return false;
        }
        // Held in memory because every diskette gets the same bytes; the file is read before the
        // first set is opened.
        m_meetInfo = info.readAll();
        GameSetting gs;
        if (!funGetGameSetting(gs)) return false;
        try {
            // Read before the first set is opened, so a database error here comes before any
            // output is begun.
            const ResultsDatPeople people = readPeople(gs.選手使用所属);
            // The first set is opened even when no event yields a line; the output is then
            // Games.Dat with a RESULTS.DAT to which no line was written.
            if (!openNextSet()) return false;
            // A failure in this loop costs only the open set. Diskettes closed earlier in the run
            // are committed and keep their files.
            for (qint32 uid : m_request.events)
                if (!writeEvent(uid, gs, people)) return false;
        } catch (const DbError& e) {
            showDbError(e);
            return false;
        }
        // Commits the last set, or the only one in folder mode; without it run() would drop the
        // files.
        return closeSet();
    }

    bool writeEvent(qint32 uid, const GameSetting& gs, const ResultsDatPeople& people) {
        const std::optional<EventToWrite> event = readEvent(uid, gs, m_outcome.dropped);
        // An event that has left the programme since it was chosen is passed over and does not
        // stop the job.
        if (!event) return true;
        m_eventNumber = event->number;
        m_view.subStatusPrint2(QStringLiteral("現在競技No.") + QString::number(m_eventNumber).rightJustified(3, u' '));
        if (event->rows.empty()) return true;
        const auto rowCount = qint64(event->rows.size());
        // An event is never split over two diskettes, so its whole need is estimated first: 40
        // rows ask for 40,000 bytes, and with 39,000 left the next diskette is asked for. A set
        // without lines is kept whatever the estimate says, as a fresh diskette would offer no
        // more; if the event really does not fit, the write fails.
        if (m_request.disketteMode && m_set->lines() > 0 && m_set->roomLeft() < kBytesPerLine * rowCount &&
            !openNextSet())
            return false;
        m_view.setProgressMaximum(rowCount + 2);
        m_view.setProgress(0);
        qint64 done = 0;
        for (const ResultsDatRow& row : event->rows) {
            if (!m_set->write(resultsDatLine(event->codes, row, people, gs.クラス分け))) return failed();
            m_view.setProgress(++done);
        }
        // Added once the whole event is written, so the lines of an event broken off by an error
        // are not counted.
        m_outcome.lines += done;
        if (!m_set->flush()) return failed();
        m_view.pump();
        return true;
    }

    // Serves for the first set and for each later diskette. The order matters: the old set must be
    // committed while its diskette is still in the drive, before the check asks for the next.
    bool openNextSet() {
        if (m_set && !closeSet()) return false;
        const QString eventText = QStringLiteral("現在競技No.") + QString::number(m_eventNumber).rightJustified(3, u' ') +
                                  vbSpace(8);
        if (m_request.disketteMode) {
            // Raised before the check because the number is part of its question: the first
            // diskette is 1, and only a number above 0 makes the check ask for a diskette.
            ++m_outcome.diskettes;
            bool cancel = false;
            m_check.subOutputDriveCheck(m_request.folder, QStringLiteral("競技"), m_outcome.diskettes, cancel);
            if (cancel) return false;
            if (isProgramDrive(m_request.folder)) {
                MsgBox(QStringLiteral("選択されたドライブは競泳システムドライブです。他を選択してください。"), vbCritical);
                return false;
            }
            m_view.subStatusPrint1(QStringLiteral("競技") + QString::number(m_outcome.diskettes) +
                                   QStringLiteral("フロッピー作成中...") + vbSpace(6));
        } else {
            m_view.subStatusPrint1(QStringLiteral("出力中...") + vbSpace(6));
        }
        m_view.subStatusPrint2(eventText);
        m_view.pump();
        // A diskette counts as found as it was checked.
        if (m_request.disketteMode) m_folder = ChosenFolder(m_request.folder);
        // m_folder must hold a value here: run() sets it in folder mode, the line above in
        // diskette mode.
        m_set = std::make_unique<OutputSet>(*m_folder, m_meetInfo);
        // After an error the set stays in m_set, since failed() reads the error from it.
        return !m_set->error() || failed();
    }

    // Needs an open set. The note on other names is taken before the reset, which destroys the
    // object that gives it, and a failed commit leaves the set in place for failed().
    bool closeSet() {
        if (!m_set->commit()) return failed();
        m_outcome.otherNames += m_set->otherNamesNote();
        m_set.reset();
        return true;
    }

    // Call it only while m_set exists and has an error; both are dereferenced unchecked. It
    // returns false so that callers can end with it.
    bool failed() {
        showError(m_set->error()->number, m_set->error()->description);
        return false;
    }

    const ResultsDatRequest& m_request;
    JpnsysJobView& m_view;
    OutputDriveCheck& m_check;
    QByteArray m_meetInfo;
    std::optional<ChosenFolder> m_folder;  // the folder or diskette the set goes to, as found
    std::unique_ptr<OutputSet> m_set;
    // Stays 0 until the first event is read, so the status of the first set shows "競技No.  0".
    qint32 m_eventNumber = 0;
    ResultsDatOutcome m_outcome;
};

}  // namespace

// With 12 dropped rows the text lists the first ten and ends with "ほか2件"; with exactly ten there
// is no closing count.
QString droppedRowsMessage(const std::vector<DroppedResultRow>& dropped) {
    if (dropped.empty()) return QString();
    QString text = QStringLiteral("次の記録は、組数または水路数の範囲外のため出力していません。");
    for (size_t i = 0; i < dropped.size() && i < size_t(kDroppedShown); ++i)
        text += QStringLiteral("\r\n") + funMsgFormat3(QStringLiteral("競技No.%　%組　%水路"),
                                                       QString::number(dropped[i].eventNumber),
                                                       QString::number(dropped[i].heat), QString::number(dropped[i].lane));
    if (dropped.size() > size_t(kDroppedShown))
        text += QStringLiteral("\r\n") +
                funMsgFormat1(QStringLiteral("ほか%件"), QString::number(qint64(dropped.size()) - kDroppedShown));
    return text;
}

ResultsDatOutcome subResultsDatWrite(const ResultsDatRequest& request, JpnsysJobView& view, OutputDriveCheck& check) {
    return ResultsDatWriter(request, view, check).run();
}
