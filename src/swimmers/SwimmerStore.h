#pragma once
// Reads and writes of the swimmers (選手マスター) and their entries (エントリー)
// on the open meet database, and the look-ups the swimmer screens fill their
// lists from. Writes run inside the caller's transaction; every failure reaches
// the caller as DbError.
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <optional>
#include <vector>

// One 選手マスター row as the editors write it: every column, no Null.
struct SwimmerRecord {
    qint32 number = 0;
    qint16 sex = 0;
    QString name;
    QString kana;
    qint16 mainSlot = 4;
    std::array<qint16, 3> aff{};
    std::array<QString, 3> affName;
    std::array<QString, 3> affKana;
    QString school;
    qint16 grade = 0;
    QString birth;
    qint16 region = 0;
    qint16 member = 0;
    QString club;
    QString fedCode;
    QString newFedCode;
    QString searchCode;
};

// One エントリー row of a swimmer.
struct EntryRecord {
    QString stroke;
    QString distance;
    qint16 classNo = 0;
    QString time = QStringLiteral("99:99.99");
    bool withdrawn = false;
    bool open = false;
};

// A class's conditions (クラス), for the entry's class check.
struct ClassConditions {
    QString birthFrom, birthTo;      // 始生年月日, 終生年月日 (trimmed; empty = none)
    QString schoolFrom, schoolTo;    // 始学校, 終学校 (trimmed)
    int gradeFrom = 0, gradeTo = 9;  // 始学年 (Null 0), 終学年 (Null 9)
    std::optional<int> ageFrom, ageTo;
};

// A line of the event picker: the programme's texts as stored.
struct ProgrammeEventLine {
    QString stroke;    // "iSort:種目", empty when the stroke has no mt1100 row
    QString distance;  // "iSort:距離", empty likewise
    QString klass;     // "番号:クラス名称", empty when the class has no name
};

namespace SwimmerStore {

// Every column of a swimmer's row (選手マスター), and a record's values in that order.
const QStringList& recordColumns();
QVariantList recordValues(const SwimmerRecord& record);

// Max(選手番号) + 1; 1 for an empty table.
qint32 nextNumber();
bool exists(qint32 number);
// The swimmer's row as stored, Null and padding included, in the order of
// recordColumns(): the form in which a save compares what it loaded with what it
// reads again; nothing when no swimmer has the number.
std::optional<QVariantList> readStored(qint32 number);
// How a stored row (readStored) reads in the single-swimmer editor: Null texts "",
// Null numbers 0, 主所属 Null or below 1 as 4, 学校 right-trimmed.
SwimmerRecord recordOf(const QVariantList& stored);
// The stored swimmer as the single-swimmer editor reads it (recordOf); nothing when
// no swimmer has the number.
std::optional<SwimmerRecord> read(qint32 number);
// The stored numbers in number order: the first, the last, the one before and
// the one after `number`; nothing when there is none.
std::optional<qint32> firstNumber();
std::optional<qint32> lastNumber();
std::optional<qint32> numberBefore(qint32 number);
std::optional<qint32> numberAfter(qint32 number);
// The characters a text column of 選手マスター holds, as the meet file declares it (0:
// any).
int textColumnSize(const QString& column);
// Whether the regional body (団体) exists; whether the meet has any.
bool regionExists(qint32 number);
bool anyRegion();
// Adds a new swimmer; a number already stored fails with 3022.
void add(const SwimmerRecord& record);
// Writes the named columns (選手マスター's names) of the swimmer stored under
// `storedNumber`: the others keep what is stored, whoever wrote it. A different
// record.number in 選手番号 moves it and its entries to that number; the entries take
// the sex with 性別. A swimmer deleted meanwhile is stored again whole.
void update(qint32 storedNumber, const SwimmerRecord& record, const QStringList& columns);
// Deletes the swimmer and its entries.
void remove(qint32 number);
// Replaces the swimmer's entries by `entries`, in order.
void rewriteEntries(qint32 number, qint16 sex, const std::vector<EntryRecord>& entries);

// The entry grid's texts of a swimmer's entries: per entry the cells 1-5 and 8
// ("iSort:種目", "iSort:距離", "番号:クラス名称", time (right-trimmed; "" for none), 不参加
// "1"/"0", オープン).
std::vector<QStringList> entryRows(qint32 number);

// Name and reading of affiliation `number` (所属); nothing when there is none.
std::optional<std::pair<QString, QString>> affiliation(qint32 number);
// The grades of a school type (mt1300.sGaku, compared right-trimmed): iSt
// (Null 0) to iEd (Null 9); nothing when mt1300 lacks the school type.
std::optional<std::pair<int, int>> gradeRange(const QString& school);
// The same for the grade field of the single-swimmer editor, where a school type
// that states no grade at all (iSt and iEd Null, as 一般) takes none: nothing.
std::optional<std::pair<int, int>> statedGradeRange(const QString& school);
// mt1300.iSort of a school type; nothing when there is none.
std::optional<int> schoolSort(const QString& school);
std::optional<ClassConditions> classConditions(int classNo);

// Combo lists, each item "code:text" with the text right-trimmed.
QStringList regionItems();       // 団体
QStringList memberBodyItems();   // 加盟団体
QStringList affiliationItems();  // 所属
QStringList schoolItems();       // mt1300
QStringList strokeItems();       // mt1100
QStringList distanceItems();     // mt1200
QStringList classItems();        // クラス

// The programme's distinct events of one sex, in stroke, distance and class
// order (every round of an event one line).
std::vector<ProgrammeEventLine> programmeEvents(int sex);

}  // namespace SwimmerStore
