#pragma once
// Write marks: advisory marks in ACCESS_TABLE that keep two terminals from saving the
// same kind of shared data at once. A mark is the row (番号, lUID, 組); フラグ is True
// while it is held, and 予備 names its holder: host, process and the time it was taken.
//
// A screen takes its mark just before its write transaction and releases it after
// committing or rolling back:
//   const WriteMarkResult taken = funWriteMark(1021, true, 0, 0, owner);
//   if (taken == WriteMarkResult::Refused) MsgBox(funWriteMarkRefusal(1021), vbCritical);
//   if (taken != WriteMarkResult::Done) return;  // Stopped: already told
//   ... transaction ...
//   DBWrite_Check(1021, false);
//
// Only the holder releases a mark (a mark without a recorded holder may be released by
// anybody), and the holder may take its own mark again. The holder is one owner within
// one program (WriteMarkOwner): another screen of the same program is refused like
// another terminal. A mark whose holder process on this host is gone is offered for
// take-over with a question; a mark of this program whose owner is gone is taken again.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// Takes (Flg True) or releases (Flg False) the mark (TB, lUID, 組). True when the mark
// was taken or released; False when it is held by another terminal, the operator gave up
// retrying a locked table, or on an error (reported). While the table is locked by
// another terminal, retries five times with growing random waits (the window keeps
// painting), then asks "データ管理情報が取得できませんでした。再取得しますか？".
// Called without an owner, the program itself is the holder.
class WriteMarkOwner;
bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID = 0, qint32 組 = 0);
bool DBWrite_Check(qint16 TB, bool Flg, qint32 lUID, qint32 組, const WriteMarkOwner& owner);

// What a take or release came to, for a caller that tells a refusal itself.
enum class WriteMarkResult {
    Done,     // taken or released
    Refused,  // another holder has the mark; nothing has been shown
    Stopped,  // the operator has been told or asked already: a database error was shown,
              // the operator gave up retrying a locked table or would not take over a
              // mark its holder left behind
};
// DBWrite_Check, telling a refusal from a stop.
WriteMarkResult funWriteMark(qint16 TB, bool Flg, qint32 lUID, qint32 組, const WriteMarkOwner& owner);

// Deletes every row of ACCESS_TABLE. False (silently) when no meet is open, or after
// the operator gave up retrying a locked table, or on another error (reported).
bool Access_Table_DELETE();

// The reset command of the main window ("書込み情報初期化"): lists the marks that are
// held and by whom, asks "書込み情報の初期化を行います。よろしいですか？" and on Yes
// runs Access_Table_DELETE. True when the marks were cleared.
bool subWriteMarkReset();

// The word a refusal names the data of mark TB with ("大会設定" for 1021); "" for a
// number that is no mark.
QString funWriteMarkWord(qint16 TB);

// "他の処理で" word "の登録中です。", a line break, "この登録処理は中断します。ご確認ください。"
QString funWriteMarkRefusal(qint16 TB);

// ---- Marks held on one record ----

// A mark held now, and by whom.
struct HeldWriteMark;
// The marks (TB, lUID, any 組) held now by a holder that is still there, in 組 order:
// a mark whose holder has ended (a process gone, or a screen of this program closed)
// holds nothing. A keyed query; a database error reaches the caller as DbError.
std::vector<HeldWriteMark> funHeldWriteMarks(qint16 TB, qint32 lUID);

// ---- The holder of a mark ----

// Who holds a mark, as 予備 records it: "hostkey pid start owner MM/dd hh:mm:ss".
// The host key is 8 hexadecimal digits derived from the host name, so the text
// always fits the column (at most 49 bytes, ASCII) whatever the host is called, and a
// holder is always compared as it was stored. The process start tells a holder from a
// later process that got the same id; the owner tells the screens of one program apart.
struct WriteMarkHolder {
    QString hostKey;     // writeMarkHostKey of the holder's host
    qint64 pid = 0;
    qint64 started = 0;  // the process's start in clock ticks since its host booted (0: unknown)
    quint32 owner = 0;   // the WriteMarkOwner within the process; 0 is the program itself
    QString takenAt;     // "MM/dd hh:mm:ss", shown to the operator only

    bool isEmpty() const { return hostKey.isEmpty() && pid == 0; }
    // The same process: host key, process id and start (the owner and time do not matter).
    bool sameProcess(const WriteMarkHolder& other) const {
        return !isEmpty() && hostKey == other.hostKey && pid == other.pid && started == other.started;
    }
    // The same holder: the same owner within the same process.
    bool sameHolder(const WriteMarkHolder& other) const { return sameProcess(other) && owner == other.owner; }
    QString text() const;                               // at most 50 bytes
    static WriteMarkHolder parse(const QString& text);  // empty holder for a blank or foreign text
};

struct HeldWriteMark {
    qint32 kumi = 0;
    WriteMarkHolder holder;
};

// The holder as the operator is told: the terminal ("この端末", or "端末" and its key),
// the process and when the mark was taken.
QString funWriteMarkHolderText(const WriteMarkHolder& holder);

// The key of a host: 8 hexadecimal digits of a hash of its name (letter case ignored).
QString writeMarkHostKey(const QString& hostName);

// The host name the holders of this program are keyed by: the machine's, unless a test
// named another (an empty name puts the machine's back).
QString writeMarkHostName();
void setWriteMarkHostName(const QString& name);

// The start of a process of this host in clock ticks since boot; 0 when there is no
// such process.
qint64 processStartTicks(qint64 pid);

// A holder within this program: a screen, or one save. Each owner is a holder of its own,
// refused the marks that another owner holds, in this program as in any other. An
// owner that is gone leaves its unreleased marks behind; those are this program's
// leaked marks and any owner of it may take them again.
class WriteMarkOwner {
public:
    WriteMarkOwner();
    ~WriteMarkOwner();
    WriteMarkOwner(const WriteMarkOwner&) = delete;
    WriteMarkOwner& operator=(const WriteMarkOwner&) = delete;
    quint32 id() const { return m_id; }

private:
    quint32 m_id;
};

// True while the owner of that id exists in this program (always for 0, the program).
bool writeMarkOwnerLive(quint32 owner);

// This program as holder for the owner (0: the program itself), taking a mark now.
WriteMarkHolder currentWriteMarkHolder(quint32 owner = 0);

// Tests stand in for other terminals: the holder that the calls on this connection
// record, and the check whether a recorded holder still runs. An empty function puts
// the program's own back. The source gets the owner id of the call.
void setWriteMarkHolderSource(std::function<WriteMarkHolder()> source);
void setWriteMarkHolderAlive(std::function<bool(const WriteMarkHolder&)> alive);

// True unless the holder is a process of this host that no longer runs (no process of
// its id, or one that started at another time). A holder on another host cannot be
// checked and counts as running.
bool funWriteMarkHolderAlive(const WriteMarkHolder& holder);

// ---- The decision on a found row ----

enum class MarkAction {
    Add,       // add the row: held by us (take) or free (release)
    SetHeld,   // set フラグ True with us as holder
    SetFree,   // set フラグ False and clear the holder
    None,      // leave the row
};

struct MarkDecision {
    MarkAction action = MarkAction::None;
    bool result = false;
    bool staleHolder = false;  // refused, but the holder is gone: may be taken over
};

// What a take (Flg True) or release does with the row found (rowFound, held, holder)
// for `me`. `takeOverFrom` is the holder the operator agreed to take a stale mark from.
// A mark of this program whose owner is gone is taken again without a question.
MarkDecision funDecideWriteMark(bool rowFound, bool held, const WriteMarkHolder& holder, bool Flg,
                                const WriteMarkHolder& me,
                                const WriteMarkHolder* takeOverFrom = nullptr);

// The wait before retry n (1-5) of a locked table, in milliseconds, for a random
// fraction r (0 <= r < 1): (1000 + 3000 r) * n^2 steps of the chosen unit.
double funWriteMarkWaitMs(int n, double r);

// The unit of one wait step in milliseconds (tests shorten it); default 0.01 ms, so the
// first wait lasts 10-40 ms and the fifth up to one second.
void setWriteMarkWaitUnit(double milliseconds);
