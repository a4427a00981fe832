// Reading an old-system set into the staging table システム間入: every diskette asked
// for and checked, every non-empty record staged under its kind and number, the
// records with binary fields turned into texts on the way.
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/CodeTables.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "exchange/oldset/OldSetDisks.h"
#include "exchange/oldset/OldSetLayout.h"
#include "exchange/oldset/OldSetTransfer.h"
#include "exchange/oldset/TransferStaging.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Transaction.h"
#include "platform/profile/ProfileFile.h"

namespace {

enum Kind { kSwimmers = 1, kClasses = 2, kMeet = 3, kEvents = 4, kResults = 5, kRecordValues = 6, kTeams = 8,
            kAffiliations = 9, kTaikai1Id = 10, kSwimmerList = 11 };

// The last two characters of the number, right-aligned in 2.
QByteArray int2(qint16 value) { return QString::number(value).right(2).rightJustified(2).toLatin1(); }
QByteArray int5(qint16 value) { return QString::number(value).rightJustified(5).right(5).toLatin1(); }

// A real as its shortest decimal text of at most four characters, right-aligned in 4
// (27 -> "  27", 26.5 -> "26.5", 26.25 -> "26.3").
QByteArray real4(float value) {
    QString text = QString::number(double(value), 'g', QLocale::FloatingPointShortest);
    for (int decimals = 3; text.size() > 4 && decimals >= 0; --decimals) {
        text = QString::number(double(value), 'f', decimals);
        if (text.contains('.')) {
            while (text.endsWith('0')) text.chop(1);
            if (text.endsWith('.')) text.chop(1);
        }
    }
    return text.right(4).rightJustified(4).toLatin1();
}

QString filePath(const QString& folder, const QString& name) {
    return profile::resolveFileName(QDir(folder).filePath(name));
}

// A file of the set that could not be read, or that lacks what the set names, ends
// the reading with its reason before anything of the meet is touched.
struct UnreadableFile {
    QString message;
};

// Reads a file from `place` (oldSetPlace: the diskette or folder the messages name)
// that must hold `needed` whole records (reading at most `limit`); `optional`: a
// missing file is no fault.
OldSetFile readFile(const QString& place, const QString& folder, const QString& name, int needed, int limit,
                    bool optional = false) {
    OldSetFile file = readOldSetFile(filePath(folder, name), qMax(limit, needed));
    if (!file.fault.isEmpty())
        throw UnreadableFile{place + QStringLiteral("の") + name + QStringLiteral("を読み込めませんでした。\r") + file.fault};
    if (optional && !file.present) return file;
    const QString fault = oldSetFileFault(place, name, file, needed);
    if (!fault.isEmpty()) throw UnreadableFile{fault + QStringLiteral("\r") + oldSetIncompleteText()};
    return file;
}

QByteArray meetSettingsText(const OldRecord& r) {
    QByteArray t = r.bytesAt(1, 180);
    for (int i = 0; i < 6; ++i) t += int2(r.int16At(181 + 2 * i));
    return t + r.bytesAt(193, 64);
}

bool meetSettingsBlank(const OldRecord& r) {
    for (int i = 0; i < 6; ++i)
        if (r.int16At(181 + 2 * i) != 0) return false;
    return r.bytesAt(1, 180).trimmed().isEmpty() && r.bytesAt(193, 64).trimmed().isEmpty();
}

QByteArray poolConditionsText(const OldRecord& r) {
    QByteArray t;
    for (int g = 0; g < 10; ++g) {
        const int at = 1 + 13 * g;
        t += r.bytesAt(at, 5) + real4(r.float32At(at + 5)) + real4(r.float32At(at + 9));
    }
    return t + r.bytesAt(131, 126);
}

QByteArray eventsText(const OldRecord& r) {
    QByteArray t;
    for (int k = 0; k < 10; ++k) {
        const int at = 1 + 25 * k;
        t += r.bytesAt(at, 9) + int2(r.int16At(at + 9)) + int2(r.int16At(at + 11)) + int2(r.int16At(at + 13)) +
             r.bytesAt(at + 15, 10);
    }
    return t + QByteArray(6, ' ');
}

bool eventsBlank(const QByteArray& staged) {
    for (int k = 0; k < 10; ++k)
        if (!staged.mid(25 * k, 9).trimmed().isEmpty()) return false;
    return true;
}

QByteArray taikai1IdText(const OldRecord& r) {
    return r.bytesAt(1, 2) + QByteArray(4, ' ') + r.bytesAt(7, 57) + int5(r.int16At(3)) + int5(r.int16At(5)) +
           r.bytesAt(74, 182);
}

bool taikai1IdBlank(const OldRecord& r) {
    return r.bytesAt(1, 2) == "  " && r.int16At(3) == 0 && r.int16At(5) == 0 && r.bytesAt(7, 250).trimmed().isEmpty();
}

// The event, heat and lane of a staged result in 3, 2 and 2 digits ("0010203"), as
// printf's "%03d%02d%02d" gives them.
QByteArray resultHead(int event, int heat, int lane) {
    if (event < 0 || event > 999 || heat < 0 || heat > 99 || lane < 0 || lane > 99) {
        char digits[40];
        const int length = std::snprintf(digits, sizeof digits, "%03d%02d%02d", event, heat, lane);
        return QByteArray(digits, qBound(0, length, int(sizeof digits) - 1));
    }
    const char head[7] = {char('0' + event / 100), char('0' + event / 10 % 10), char('0' + event % 10),
                          char('0' + heat / 10),   char('0' + heat % 10),       char('0' + lane / 10),
                          char('0' + lane % 10)};
    return QByteArray(head, 7);
}

// Whether the bytes are all whitespace (as trimmed() takes it), or none.
bool whitespaceOnly(const QByteArray& bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); });
}

// One slot of the event table: the 競技 diskette of its result file (0: none), its
// round digit and its heats.
struct EventSlot {
    int disk = 0;
    int round = 0;
    int heats = 0;
};

class SetReader {
public:
    SetReader(const QString& root, bool dos, bool& skipPrompt, TransferStatus& status, const QString& title)
        : m_root(root), m_dos(dos), m_skipPrompt(skipPrompt), m_status(status), m_title(title),
          m_folders(holdsDisketteFolders(root)) {
        if (m_folders) m_skipPrompt = false;  // every diskette is there: none is asked for
    }

    OldSetReading run() {
        OldSetReading reading;
        if (!disk(true, 1)) return reading;
        readTaikai1(reading);
        if (!readTaikai2And3()) return reading;
        if (!readKyougi(reading)) return reading;
        reading.complete = true;
        return reading;
    }

private:
    bool disk(bool taikai, int number) {
        if (!m_folders) return checkSourceDisk(m_root, taikai, number, m_dos, m_skipPrompt, m_title);
        const QString root = oldSetDiskRoot(m_root, taikai, number, true);
        if (!QFileInfo(root).isDir()) {
            MsgBox(QStringLiteral("%1 に%2のフォルダがありません。")
                       .arg(QDir::toNativeSeparators(m_root), oldSetDiskName(taikai, number)),
                   vbExclamation, m_title);
            return false;
        }
        bool noPrompt = true;
        return checkSourceDisk(root, taikai, number, m_dos, noPrompt, m_title);
    }

    // The folder of a diskette's files.
    QString folderOf(bool taikai, int number) const {
        return oldSetDiskFolder(oldSetDiskRoot(m_root, taikai, number, m_folders), taikai);
    }

    // The diskette or folder a message names for a diskette's files.
    QString placeOf(bool taikai, int number) const {
        return oldSetPlace(taikai, number, folderOf(taikai, number), m_folders);
    }

    void stage(Kind kind, int number, const QByteArray& text) { subRestStageAdd(restKey(kind, number), text); }

    void stagePlain(const QString& folder, const QString& name, Kind kind, int needed, int limit) {
        const OldSetFile file = readFile(placeOf(true, 1), folder, name, needed, limit);
        for (size_t i = 0; i < file.records.size(); ++i)
            if (!file.records[i].isBlank()) stage(kind, int(i) + 1, file.records[i].bytes().left(255));
    }

    void readTaikai1(OldSetReading& reading) {
        const QString folder = folderOf(true, 1);
        m_status.stage(QStringLiteral("大会１フロッピー読込中..."));
        // The identification first: its counts say how much of the set the other files hold.
        const QString place = placeOf(true, 1);
        const OldSetFile id = readFile(place, folder, kOldSetIdFile, 1, 1);
        const OldRecord idRecord = id.records.empty() ? OldRecord() : id.records.front();
        m_swimmers = idRecord.int16At(3);
        const int teams = idRecord.int16At(5);
        if (m_swimmers < 0 || m_swimmers > kMaxSwimmerRows + 1 || teams < 0)
            throw UnreadableFile{QStringLiteral("%1の%2の選手数（%3）またはチーム数（%4）が正しくありません。\r")
                                     .arg(place, kOldSetIdFile)
                                     .arg(m_swimmers)
                                     .arg(teams) +
                                 oldSetIncompleteText()};
        int step = 0;
        const auto done = [&] { m_status.progress(++step, 35); };

        stagePlain(folder, QStringLiteral("MCLASD.DAT"), kClasses, 2, 2);
        done();
        const OldSetFile meet = readFile(place, folder, QStringLiteral("MMEETD.DAT"), 2, 4);
        for (size_t i = 0; i < meet.records.size(); ++i) {
            const OldRecord& r = meet.records[i];
            if (i % 2 == 0) {
                if (!meetSettingsBlank(r)) stage(kMeet, int(i) + 1, meetSettingsText(r));
                if (i == 0) {
                    const QByteArray t = meetSettingsText(r);
                    m_lanes = {funCInt(QString::fromLatin1(t.mid(193, 2))), funCInt(QString::fromLatin1(t.mid(196, 2))),
                               funCInt(QString::fromLatin1(t.mid(198, 2)))};
                }
            } else {
                stage(kMeet, int(i) + 1, poolConditionsText(r));
            }
        }
        done();
        const OldSetFile events = readFile(place, folder, QStringLiteral("MEVNTD.DAT"), 60, 60);
        for (size_t i = 0; i < events.records.size(); ++i) {
            const QByteArray t = eventsText(events.records[i]);
            for (int k = 0; k < 10; ++k) {
                const QByteArray slot = t.mid(25 * k, 25);
                EventSlot& e = m_events[10 * i + k];
                e.disk = funCInt(QString::fromLatin1(slot.mid(13, 2))) % 10;
                e.round = funCInt(QString::fromLatin1(slot.mid(6, 1)));
                e.heats = funCInt(QString::fromLatin1(slot.mid(7, 2)));
            }
            if (!eventsBlank(t)) stage(kEvents, int(i) + 1, t);
        }
        done();
        for (const QString& code : recordValueFileCodes()) {
            const OldSetFile values = readFile(place, folder, QStringLiteral("M%1.DAT").arg(code), 1, 1);
            if (!values.records.empty() && !values.records.front().isBlank())
                subRestStageAdd(restKey(kRecordValues, code), values.records.front().bytes());
            done();
        }
        noteOtherRecordValueFiles(folder, reading.notes);
        // Every team the set counted, also beyond the 300 records of an ordinary set.
        stagePlain(folder, QStringLiteral("MTEAMD.DAT"), kTeams, qMin(teams, 1000), qBound(300, teams, 1000));
        done();
        stagePlain(folder, QStringLiteral("SYOZOKU.DAT"), kAffiliations, 200, 200);
        done();
        // The swimmer list of the non-Ver2.0 variant: two swimmers a record.
        const OldSetFile list = readFile(place, folder, QStringLiteral("MCOMPT.DAT"),
                                         (qMin(m_swimmers, kMaxSwimmerRows) + 1) / 2, 2500, true);
        reading.variant = m_dos ? OldSetVariant::Dos : list.present ? OldSetVariant::NonVer2 : OldSetVariant::Ver2;
        m_status.item(list.present ? QStringLiteral("非Ver2.0形式ﾃﾞｰﾀ") : QStringLiteral("Ver2.0形式ﾃﾞｰﾀ"));
        for (size_t i = 0; i < list.records.size(); ++i)
            if (!list.records[i].isBlank()) stage(kSwimmerList, int(i) + 1, list.records[i].bytes().left(255));
        done();
        if (!taikai1IdBlank(idRecord)) stage(kTaikai1Id, 1, taikai1IdText(idRecord));
        done();
    }

    // Record values of a stroke and distance beyond the 28 files (a 300 m freestyle, a
    // 100 m relay) lie in files of their own name, which the meet has no place to take.
    void noteOtherRecordValueFiles(const QString& folder, QStringList& notes) {
        static const QRegularExpression name(QStringLiteral("^M([1-7])(\\d{4})\\.DAT$"),
                                             QRegularExpression::CaseInsensitiveOption);
        for (const QString& file : QDir(folder).entryList(QDir::Files, QDir::Name)) {
            const QRegularExpressionMatch m = name.match(file);
            if (!m.hasMatch() || recordValueFileCodes().contains(m.captured(1) + m.captured(2))) continue;
            const OldSetFile values = readFile(placeOf(true, 1), folder, file, 1, 1);
            if (values.records.front().isBlank()) continue;
            notes << QStringLiteral("新記録 %1 %2m（%3）は復元しませんでした。")
                         .arg(funCodeName(2, qint16(m.captured(1).toInt())).trimmed())
                         .arg(m.captured(2).toInt())
                         .arg(file);
        }
    }

    bool readTaikai2And3() {
        for (int n = 2; n <= 3; ++n) {
            if (n == 3 && m_swimmers <= kSwimmersOnTaikai2) break;
            if (!disk(true, n)) return false;
            m_status.stage(oldSetDiskName(true, n) + QStringLiteral("フロッピー読込中..."));
            m_status.progress(0, 35);
            const int first = n == 2 ? 0 : kSwimmersOnTaikai2;
            const int allowance = n == 2 ? kSwimmersOnTaikai2 : kSwimmersOnTaikai3;
            const int needed = qMin(allowance, qMax(0, m_swimmers - first));
            const OldSetFile file =
                readFile(placeOf(true, n), folderOf(true, n), QStringLiteral("MCOMPD.DAT"), needed, needed);
            for (size_t i = 0; i < file.records.size(); ++i) {
                const int row = first + int(i) + 1;
                if (row % 100 == 0) m_status.item(QStringLiteral("現在登録No.%1を処理中").arg(row, 4));
                if (!file.records[i].isBlank()) stage(kSwimmers, row, file.records[i].bytes().left(255));
            }
        }
        return true;
    }

    // The last 競技 diskette the event table names (1 when it names none).
    int lastKyougiDisk() const {
        int last = 1;
        for (const EventSlot& e : m_events)
            if (e.heats > 0) last = qMax(last, e.disk);
        return last;
    }

    bool readKyougi(OldSetReading& reading) {
        const int last = lastKyougiDisk();
        for (int n = 1; n <= last; ++n) {
            if (!disk(false, n)) {
                if (MsgBox(QStringLiteral("取り込みを継続しますか？"), vbYesNo | vbQuestion, m_title) != vbYes) return false;
                noteLeftOut(n, reading.notes);
                return true;
            }
            const QString name = oldSetDiskName(false, n);
            m_status.stage(name + QStringLiteral("フロッピー読込中..."));
            for (int slot = 0; slot < kMaxOldSetEvents; ++slot) {
                const EventSlot& e = m_events[slot];
                if (e.disk != n || e.heats <= 0) continue;
                const int event = slot + 1;
                m_status.item(QStringLiteral("現在競技No.%1を処理中").arg(event, 3, 10, QLatin1Char('0')));
                const int lanes = qMax(1, e.round == 1 ? m_lanes[0] : e.round == 2 ? m_lanes[1] : m_lanes[2]);
                const OldSetFile file =
                    readFile(placeOf(false, n), folderOf(false, n), resultFileName(event), e.heats * lanes, e.heats * lanes);
                for (size_t r = 0; r < file.records.size(); ++r) {
                    if (whitespaceOnly(file.records[r].bytes())) continue;
                    const int heat = int(r) / lanes + 1, lane = int(r) % lanes + 1;
                    stage(kResults, ++reading.resultRecords, resultHead(event, heat, lane) + file.records[r].bytes());
                }
            }
        }
        return true;
    }

    // The events whose results lie on 競技 diskette `from` or a later one, which the
    // operator chose to leave out.
    void noteLeftOut(int from, QStringList& notes) const {
        QStringList events;
        for (int slot = 0; slot < kMaxOldSetEvents; ++slot)
            if (m_events[slot].disk >= from && m_events[slot].heats > 0) events << QString::number(slot + 1);
        if (events.isEmpty()) return;
        constexpr int kListed = 20;
        QString listed = events.mid(0, kListed).join(QStringLiteral(", "));
        if (events.size() > kListed) listed += QStringLiteral(" ほか %1 競技").arg(events.size() - kListed);
        notes << QStringLiteral("%1フロッピーから後を読み込まなかったため、競技 %2 の記録は復元しませんでした。")
                     .arg(oldSetDiskName(false, from), listed);
    }

    QString m_root;
    bool m_dos;
    bool& m_skipPrompt;
    TransferStatus& m_status;
    QString m_title;
    std::array<EventSlot, kMaxOldSetEvents> m_events{};
    std::array<int, 3> m_lanes{};
    int m_swimmers = 0;
    bool m_folders;  // the set is in diskette folders
};

}  // namespace

OldSetReading readOldSet(const QString& root, bool dosEdition, bool& skipPrompt, TransferStatus& status,
                         const QString& title) {
    SetReader reader(root, dosEdition, skipPrompt, status, title);
    try {
        Transaction staging(gwsMain);  // the staging made anew and its rows in one write of TEMP.MDB
        prepareTransferStaging();
        OldSetReading reading = reader.run();
        flushTransferStaging();
        staging.Commit();
        return reading;
    } catch (const UnreadableFile& e) {
        MsgBox(e.message, vbExclamation, title);
        return {};
    }
}
