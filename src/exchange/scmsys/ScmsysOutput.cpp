/*
 * Writes staged rows as a set of five SCMSYS files: control, swimmers, entries, clubs and teams.
 * funScmsysFileOut groups the rows by competitor key, OutputWriter reads each competitor's master
 * row and builds its records, and OutputSet writes them under temporary names until the commit.
 * The swimmer, club and entry records of one swimmer are tied together by a running number given
 * here, not by the number in the master. A competitor gone from its master costs a note; a file
 * error ends the run.
 */
#include "exchange/scmsys/ScmsysOutput.h"

#include <algorithm>
#include <map>
#include <optional>
#include <tuple>

#include "common/Drives.h"
#include "common/FieldValue.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/OldSystemCodes.h"
#include "common/ShiftJisText.h"
#include "common/UnheldCharacterNotice.h"
#include "exchange/ExportTarget.h"
#include "exchange/FixedRecord.h"
#include "exchange/achievers/AchieverExtraction.h"
#include "exchange/scmsys/ScmsysLayout.h"
#include "platform/db/MeetConnection.h"
#include "swimmers/SwimmerRules.h"
#include "meet/StoredDate.h"

namespace {

// The text widths leave out the CR LF because Record::line appends it.
constexpr int kSwimmerText = scmsys::kSwimmerLength - scmsys::kLineEnd;  // 256
constexpr int kEntryText = scmsys::kEntryLength - scmsys::kLineEnd;      // 32
constexpr int kTeamText = scmsys::kTeamLength - scmsys::kLineEnd;        // 193
constexpr int kClubText = scmsys::kClubLength - scmsys::kLineEnd;        // 63
constexpr int kBlockBytes = 43;

QString text(const QVariant& value, int width) { return funFieldValue(value, 2, width).toString(); }
// Keeps the last digit so that the value fits a field of one column: 12 gives "2".
QString lastDigit(const QVariant& value) { return QString::number(funFieldValue(value, 1, 0).toInt()).right(1); }
// Pads in front but never cuts: 7 in width 5 becomes four blanks and "7", while a number wider
// than its field keeps all its digits.
QString rightAligned(qint64 number, int width) { return QString::number(number).rightJustified(width, u' '); }

// A record of `width` blanks that fields are written into, by the layout.
class Record {
public:
    // Starting from blanks means that a field no one puts, such as the region of a swimmer or the
    // withdrawn mark of an entry, goes out blank.
    explicit Record(int width) : m_record(FixedRecord::blank(width)) {}
    Record& put(scmsys::ByteField f, const QString& value) {
        m_record.putText(f.position, value, f.width);
        return *this;
    }
    QByteArray line() const { return m_record.bytes() + "\r\n"; }
    // The values put that CP932 lacks a character of (written with "?" in its place).
    const QStringList& unheld() const { return m_record.unheld(); }

private:
    FixedRecord m_record;
};

// The birth date as yymmdd; blanks when it is no date.
QString birthField(const QVariant& birth) {
    const QDate date = storedDate(funFieldValue(birth, 6, 0).toString());
    // The century is lost in the two-digit year: 1 April 1905 and 1 April 2005 both give 050401.
    return date.isValid() ? date.toString(QStringLiteral("yyMMdd")) : QString(6, u' ');
}

// 主所属 as one digit: 1 to 3, "0" for anything else (4: the meet's setting).
QString mainSlotField(const QVariant& slot) {
    const int n = funFieldValue(slot, 1, 0).toInt();
    return n >= 1 && n <= 3 ? QString::number(n) : QStringLiteral("0");
}

// SWENT.TXT's distance coding: 300 m is 5, and 400, 800, 1500 m move up one.
QString entryDistance(const QString& staged) {
    // One lookup and no chain: a staged "8" (300 m) becomes "5" and is not moved on to "6". Codes
    // not in the map, such as "4", pass unchanged.
    static const std::map<QString, QString> moved = {{"8", "5"}, {"5", "6"}, {"6", "7"}, {"7", "8"}};
    const auto it = moved.find(staged);
    return it == moved.end() ? staged : it->second;
}

// The club code of SWTEAM.TXT: a blank and the last three characters of 登録団体, zeros in front.
QString clubField(const QVariant& club) {
    // Trimmed first, so that blanks around the code take no place among its last three characters.
    // "27301" gives " 301", "12" gives " 012", and an empty code " 000".
    return u' ' + funStrRightB(text(club, 5).trimmed(), 3).rightJustified(3, u'0');
}

}  // namespace

// Shared by the swimmer, club and entry records, so that the three agree on the digit for one
// swimmer.
QString outputSex(const QVariant& sex) { return lastDigit(sex); }

QByteArray scmsysControlRecord() {
    // The explicit length is needed because the literal begins with a zero byte, at which a plain
    // C string would end. The record comes to 4 + 248 + 6 = 258 bytes and gets no CR LF.
    QByteArray record("\x00\x00\xFE\x00", 4);
    record += QByteArray(248, ' ');
    record += "MASTER";
    return record;
}

namespace {

// The records as written, with the values of theirs CP932 lacks a character of.
Record swimmerRecord(const OutputSwimmer& s, int running) {
    using namespace scmsys::swimmer;
    namespace block = scmsys::block;
    Record r(kSwimmerText);
    r.put(Number, rightAligned(running, 5)).put(Sex, outputSex(s.sex));
    r.put(Name, text(s.name, 30)).put(Kana, text(s.kana, 30));
    for (int b = 0; b < 3; ++b) {
        // Block starts and field positions both count from 1, hence the minus one: the reading in
        // the second block begins at 105 + 24 - 1 = 128.
        const auto inBlock = [&](scmsys::ByteField f) { return scmsys::ByteField{kBlocks[b] + f.position - 1, f.width}; };
        r.put(inBlock(block::Name), text(s.affName[size_t(b)], 16));
        r.put(inBlock(block::Kana), text(s.affKana[size_t(b)], 15));
    }
    r.put(InUse, mainSlotField(s.mainSlot));
    r.put(School, QString::number(funCodeOfText(5, text(s.school, 4))));
    r.put(Grade, lastDigit(s.grade));
    r.put(Birth, birthField(s.birth));
    r.put(FedCode, text(s.fedCode, 12)).put(NewFedCode, text(s.newFedCode, 7));
    return r;
}

Record clubRecord(const OutputSwimmer& s, int running, int useSlot) {
    using namespace scmsys::club;
    // SWCOMP.TXT can leave the choice open with "0", but this record holds a single reading, so
    // the slot is settled here from the swimmer's own slot and useSlot. No slot gives blanks; slot
    // 1 is index 0 of the array.
    const int slot = mainAffiliationSlot(funFieldValue(s.mainSlot, 1, 0).toInt(), useSlot);
    Record r(kClubText);
    r.put(Number, rightAligned(running, 5)).put(Sex, outputSex(s.sex));
    r.put(Kana, slot > 0 ? text(s.affKana[size_t(slot - 1)], 15) : QString(15, u' '));
    r.put(SearchCode, text(s.searchCode, 17));
    return r;
}

Record entryRecord(int running, int entry, const QString& sex, const StagedRow& row) {
    using namespace scmsys::entry;
    Record r(kEntryText);
    r.put(Swimmer, rightAligned(running, 5)).put(Slot, rightAligned(entry, 2));
    r.put(Sex, sex).put(Stroke, row.kind.stroke);
    r.put(Distance, entryDistance(row.kind.distance));
    r.put(Class, row.kind.klass).put(Time, row.time);
    return r;
}

Record teamRecord(const OutputTeam& t, int running, const StagedRow& row) {
    using namespace scmsys::team;
    Record r(kTeamText);
    r.put(Number, rightAligned(running, 4)).put(Name, text(t.name, 30)).put(Club, clubField(t.club));
    // A zero in front and the last two characters make exactly two digits: 7 gives "07", 12 gives
    // "12", 0 gives "00".
    r.put(Member, (QStringLiteral("0") + QString::number(funFieldValue(t.member, 1, 0).toInt())).right(2));
    r.put(School, rightAligned(funCodeOfText(5, text(t.school, 4)), 4));
    r.put(Class, row.kind.klass).put(Kana, text(t.kana, 15));
    // The staged distance code goes out as it is; the recoding of entryDistance belongs to
    // SWENT.TXT alone.
    r.put(Stroke, row.kind.stroke).put(Distance, row.kind.distance);
    // The two blanks bring the time to position 166, where the reading layout looks for it.
    r.put(Sex, text(t.sex, 1)).put(TimeField, QStringLiteral("  ") + row.time);
    return r;
}

}  // namespace

// These public forms give the bytes alone and drop the list of characters CP932 lacks; the output
// itself passes the Record to OutputSet, which needs that list.
QByteArray scmsysSwimmerRecord(const OutputSwimmer& s, int running) { return swimmerRecord(s, running).line(); }
QByteArray scmsysClubRecord(const OutputSwimmer& s, int running, int useSlot) {
    return clubRecord(s, running, useSlot).line();
}
QByteArray scmsysEntryRecord(int running, int entry, const QString& sex, const StagedRow& row) {
    return entryRecord(running, entry, sex, row).line();
}
QByteArray scmsysTeamRecord(const OutputTeam& t, int running, const StagedRow& row) {
    return teamRecord(t, running, row).line();
}

// Reduces a competitor's rows to one for each stroke, distance and class. Sorting puts the lowest
// time of a kind first, so the first row met is kept and the rest are skipped: of "01:02.10" and
// "01:01.50" the second stays. Times compare as text, and rows equal in all four keep their given
// order. The limit counts kinds, not rows, and cuts off the last ones in sort order, not the
// slowest. The caller's vector is untouched, as the rows are taken by value.
std::vector<StagedRow> entryKinds(std::vector<StagedRow> rows, size_t limit) {
    std::stable_sort(rows.begin(), rows.end(), [](const StagedRow& a, const StagedRow& b) {
        return std::tie(a.kind.stroke, a.kind.distance, a.kind.klass, a.time) <
               std::tie(b.kind.stroke, b.kind.distance, b.kind.klass, b.time);
    });
    std::vector<StagedRow> kept;
    for (const StagedRow& row : rows) {
        const bool sameKind = !kept.empty() && kept.back().kind.stroke == row.kind.stroke &&
                              kept.back().kind.distance == row.kind.distance && kept.back().kind.klass == row.kind.klass;
        if (sameKind) continue;
        if (kept.size() == limit) break;
        kept.push_back(row);
    }
    return kept;
}

namespace {

// The order is shared with the name table in fileName and with the order of opening in OutputSet,
// so a new file must be added at the same place in both. FileCount stays last because it sizes the
// arrays.
enum FileIndex { Control, Swimmers, Entries, Clubs, Teams, FileCount };

const QString& fileName(int index) {
    static const QString names[FileCount] = {scmsys::kControlFile, scmsys::kSwimmerFile, scmsys::kEntryFile,
                                             scmsys::kClubFile, scmsys::kTeamFile};
    return names[index];
}

// The error numbers (those of fileWriteError) that the output names in words.
enum : int { kNoRoom = 61, kWriteProtected = 70, kNotReady = 71 };

// Numbers without words of their own are shown as a number, including the 0 that OutputSet::error
// gives when no error is recorded. The tail tells the operator in what state the output files are.
void showFileError(int number, const QString& tail) {
    QString text;
    switch (number) {
    case kNoRoom: text = QStringLiteral("ディスクの空き容量が不足しています"); break;
    case kWriteProtected: text = QStringLiteral("ディスクにデータを書き込めません"); break;
    case kNotReady: text = QStringLiteral("ディスクが準備されていません"); break;
    default:
        text = QStringLiteral("不正なファイル操作が行われました\rｴﾗｰ(") + QString::number(number) + u')';
        break;
    }
    MsgBox(text + u'\r' + tail, vbInformation);
}

// The five files, written under temporary names and renamed together at the end.
class OutputSet {
public:
    explicit OutputSet(ChosenFolder& folder) : m_files(folder) {}

    // The files open in FileIndex order, so that a file's index in the set is its FileIndex.
    bool open() {
        for (int i = 0; i < FileCount; ++i)
            if (m_files.open(fileName(i)) < 0) return false;
        return true;
    }
    bool write(int index, const QByteArray& bytes) { return m_files.write(index, bytes); }
    // A record as the next line of its file; its values that CP932 lacks a character of
    // are named for the operator.
    bool write(int index, const Record& record) {
        // Written first, so that a record that failed is neither counted nor named in the notice.
        if (!write(index, record.line())) return false;
        // The line count rises for every record written, also those with nothing to report, so
        // that a later notice names the right line. The control record goes through the byte
        // overload and is not counted.
        const QString changed =
            UnheldCharacterNotice::describe(fileName(index), ++m_lines[index], record.unheld().join(u','));
        if (!changed.isEmpty()) m_changed << changed;
        return true;
    }
    // Renames the five files over their names. After a failure the files renamed before
    // it have their new content.
    bool commit() {
        // The lacking characters are passed on after the renames have succeeded, so an output that
        // failed brings no notice about its contents.
        if (!m_files.commit()) return false;
        UnheldCharacterNotice::note(m_changed);
        return true;
    }
    int error() const { return m_files.error() ? m_files.error()->number : 0; }
    // After a failed commit this tells whether the old files are all still there (0) or some
    // already have new content.
    int renamed() const { return m_files.committed(); }
    QString otherNamesNote() const { return m_files.otherNamesNote(); }

private:
    WholeFileSet m_files;
    qint64 m_lines[FileCount] = {};
    QStringList m_changed;
};

OutputSwimmer swimmerOf(const Recordset& rs) {
    auto v = [&](const QString& name) { return rs.value(name); };
    // The values are matched by position, so their order here must follow that of OutputSwimmer.
    // The two empty lists at the end are filled by the loop below.
    OutputSwimmer s{v(QStringLiteral("性別")),        v(QStringLiteral("氏名")),     v(QStringLiteral("カナ")),
                    v(QStringLiteral("主所属")),      v(QStringLiteral("学校")),     v(QStringLiteral("学年")),
                    v(QStringLiteral("生年月日")),    v(QStringLiteral("日水連コード")),
                    v(QStringLiteral("新日水連コード")), v(QStringLiteral("検索コード")), {}, {}};
    static const QString wide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};
    for (int n = 0; n < 3; ++n) {
        // The column names carry full-width digits: n = 0 reads 所属名称１ and 所属名称１カナ.
        s.affName[size_t(n)] = v(QStringLiteral("所属名称") + wide[n]);
        s.affKana[size_t(n)] = v(QStringLiteral("所属名称") + wide[n] + QStringLiteral("カナ"));
    }
    return s;
}

OutputTeam teamOf(const Recordset& rs) {
    auto v = [&](const char* name) { return rs.value(QString::fromUtf8(name)); };
    return {v("チーム名"), v("ヨミガナ"), v("登録団体"), v("加盟団体番号"), v("学校"), v("性別")};
}

// Writes the competitors into the set; false after a file error.
class OutputWriter {
public:
    // The set and the notes are held by reference and must outlive the writer. One writer has to
    // serve the whole run, since the running numbers are counted in it.
    OutputWriter(OutputSet& set, int useSlot, QStringList& notes) : m_set(set), m_useSlot(useSlot), m_notes(notes) {}

    bool swimmer(qint32 number, const std::vector<StagedRow>& rows) {
        const auto rs = masterRow(QStringLiteral("SELECT * FROM 選手マスター WHERE 選手番号 = ?"), number,
                                  QStringLiteral("選手番号 % は選手マスターにないため出力しませんでした。"));
        // A missing master row counts as handled, not as a file error, so the run goes on with the
        // next competitor.
        if (!rs) return true;
        const OutputSwimmer s = swimmerOf(*rs);
        // Counted after the row is found, so that a skipped swimmer leaves no gap in the running
        // numbers.
        const int running = ++m_swimmers;
        if (!m_set.write(Swimmers, swimmerRecord(s, running)) ||
            !m_set.write(Clubs, clubRecord(s, running, m_useSlot)))
            return false;
        const std::vector<StagedRow> kinds = entryKinds(rows, kSwimmerKinds);
        // Asking for one kind more than the limit shows whether any was cut off. Several times of
        // the same kind count once and do not bring the note.
        if (entryKinds(rows, kSwimmerKinds + 1).size() > kSwimmerKinds)
            m_notes << funMsgFormat2(QStringLiteral("選手番号 % は%種目を超えるため、超えた分は出力しませんでした。"),
                                     QString::number(number), QString::number(kSwimmerKinds));
        // Entry numbers start at 1 for each swimmer and follow the sort order of entryKinds.
        for (size_t i = 0; i < kinds.size(); ++i)
            if (!m_set.write(Entries, entryRecord(running, int(i) + 1, outputSex(s.sex), kinds[i]))) return false;
        return true;
    }

    bool team(qint32 number, const std::vector<StagedRow>& rows) {
        const auto rs = masterRow(QStringLiteral("SELECT * FROM チームマスター WHERE チーム番号 = ?"), number,
                                  QStringLiteral("チーム番号 % はチームマスターにないため出力しませんでした。"));
        if (!rs) return true;
        const OutputTeam t = teamOf(*rs);
        // A team gets one record for each kind it swims, each under a running number of its own: a
        // team with three kinds takes three numbers.
        for (const StagedRow& kind : entryKinds(rows, kTeamKinds)) {
            // Tested before the count rises, so record 9999 is still written and the next one
            // brings the note. Returning true keeps what has been written so far on its way to the
            // commit.
            if (m_teams == scmsys::team::kMaxNumber) {
                m_notes << funMsgFormat1(QStringLiteral("チームのレコードが%件を超えたため、超えた分は出力しませんでした。"),
                                         QString::number(scmsys::team::kMaxNumber));
                return true;
            }
            if (!m_set.write(Teams, teamRecord(t, ++m_teams, kind))) return false;
        }
        return true;
    }

private:
    // The competitor's row of its master; nothing, and the note, when it is no longer there.
    std::optional<Recordset> masterRow(const QString& sql, qint32 number, const QString& note) {
        Recordset rs = gdbMain.OpenRecordset(sql, {number}, dbOpenForwardOnly);
        if (!rs.Eof()) return rs;
        m_notes << funMsgFormat1(note, QString::number(number));
        return std::nullopt;
    }

    OutputSet& m_set;
    int m_useSlot;
    QStringList& m_notes;
    int m_swimmers = 0;
    int m_teams = 0;
};

}  // namespace

ScmsysOutcome funScmsysFileOut(ChosenFolder& folder, const std::vector<StagedRow>& rows, int useSlot,
                               AchieverProgress& progress, QStringList& notes, QString* otherNames) {
    // Declared before the set so that it is still alive when the commit passes on its notes.
    UnheldCharacterNotice notice;
    // The competitors in key order: swimmers by number, then the teams.
    std::map<QString, std::vector<StagedRow>> competitors;
    // Rows with a blank key belong to no competitor and are dropped. The map compares keys as
    // text; the rows of one key keep their given order.
    for (const StagedRow& row : rows)
        if (!row.key.trimmed().isEmpty()) competitors[row.key].push_back(row);

    OutputSet set(folder);
    // For failures before the commit, when no file has been renamed yet; that is why it can say
    // the output is untouched.
    const auto stop = [&] {
        progress.setProgressVisible(false);
        showFileError(set.error(), kOutputUntouched);
        return ScmsysOutcome::Failed;
    };
    if (!set.open() || !set.write(Control, scmsysControlRecord())) return stop();
    // The ten extra steps keep the bar short of its end while the commit is still to come: with 40
    // competitors it stops at 40 of 50.
    progress.setProgressMaximum(qint64(competitors.size()) + 10);
    progress.setProgress(0);
    progress.setProgressVisible(true);
    OutputWriter writer(set, useSlot, notes);
    qint64 done = 0;
    for (const auto& [key, staged] : competitors) {
        progress.setProgress(++done);
        progress.pump();
        // Checked again for each competitor, as space can run out on the way. This leaves before
        // the commit and shows no box; the outcome alone tells the caller.
        if (funDriveFree(folder.path()) < kOutputFreeBytes) {
            progress.setProgressVisible(false);
            return ScmsysOutcome::NoRoom;
        }
        const qint32 number = keyNumber(key);
        progress.showNumber(QStringLiteral("登録No. ") + QString::number(number));
        // The key decides the master to read, so a team and a swimmer of the same number stay
        // apart.
        if (!(isTeamKey(key) ? writer.team(number, staged) : writer.swimmer(number, staged))) return stop();
    }
    if (!set.commit()) {
        progress.setProgressVisible(false);
        // The files are renamed one after another. With none renamed the old output still stands;
        // with, say, two of five renamed the set is mixed and has to be written again.
        showFileError(set.error(), set.renamed() == 0 ? kOutputUntouched
                                                      : QStringLiteral("出力先のファイルの一部だけが書き換えられています。"
                                                                       "もう一度出力してください。"));
        return ScmsysOutcome::Failed;
    }
    progress.setProgressVisible(false);
    // Filled after a successful commit and left alone on any other outcome; the caller may pass
    // null when it has no use for it.
    if (otherNames) *otherNames = set.otherNamesNote();
    return ScmsysOutcome::Written;
}
