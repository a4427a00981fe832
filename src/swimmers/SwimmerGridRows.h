#pragma once
// The rows of the swimmer list editor's grids as data: a stored swimmer into a
// grid row and back into a record, the checks of a swimmer row and of the entry
// grid, and the class condition an entry's class sets for its swimmer. Works
// on the grids' cells without a window.
#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "swimmers/SwimmerStore.h"

class Recordset;
class SpreadGrid;

// A check that failed: the message and the cell to correct.
struct CellProblem {
    int col = 0;
    int row = 0;
    QString message;
    explicit operator bool() const { return col != 0; }
};

// The parts of a coded list item "code:text": the code (the whole text without
// a colon), trimmed; the text after the first colon ("" without one).
QString codePart(const QString& item);
QString textPart(const QString& item);

// The fixed items of the sex and main-slot cells.
QStringList sexItems();
QStringList mainSlotItems();
// The item the school cell shows for a school type mt1300 does not hold.
QString defaultSchoolItem();

// Headers and cell types of the swimmer grid (the screen fills the coded lists
// from the meet), the hidden cut-mark column; one blank row.
void setUpSwimmerGrid(SpreadGrid& grid);

// Writes columns 1-24 of row `row` from a record of the search query
// (swimmerSearchQuery): the forms the swimmer-list reports read.
void putSwimmerRow(SpreadGrid& grid, int row, const Recordset& rs, const QDate& referenceDate);

// The 選手マスター column a swimmer grid column is written to; empty for 年齢 and
// the cut mark, which are not stored.
QString swimmerGridField(int col);
// The fields of columns 1 to 検索ｺｰﾄﾞ, in order (empty for 年齢).
QStringList swimmerGridFields();
// The columns of row `row` that show a default in place of a stored value the
// grid cannot show (a school type mt1300 does not hold): written with the row
// as if typed. `rs` is the search query's record the row was filled from.
std::vector<int> swimmerDefaultCells(const Recordset& rs);

// A typed sex, birth date or club composes the row's federation code (the age shown
// again, the member body chosen from the club); a typed code fills the club, the
// birth date (and age), the sex and the member body it holds.
void composeFederationCodeCells(SpreadGrid& grid, int row, const QDate& referenceDate);
void splitFederationCodeCells(SpreadGrid& grid, int row, const QDate& referenceDate);
// The member body with that number (its code) chosen in the row's member cell, when listed.
void selectMemberBodyCell(SpreadGrid& grid, int row, int number);
// A typed affiliation number (or "code:text" item) kept as its code, with the
// affiliation's name and reading in the two cells after it when it is stored (a
// database error reaches the caller as DbError).
void lookUpAffiliationCells(SpreadGrid& grid, int col, int row);
// Whether another swimmer holds `number`: a number whose swimmer the save deletes
// (a hidden row's) is free again.
bool swimmerNumberTaken(const SpreadGrid& grid, qint32 number);

// "登録番号12の選手は既に登録されています。正しく設定してください。"
QString swimmerNumberTakenText(qint32 number);
// The number in cell 1: 0 when blank.
qint32 swimmerNumberOf(const SpreadGrid& grid, int row);
// The record a row is written as (number from cell 1, 0 when blank).
SwimmerRecord swimmerRecordOf(const SpreadGrid& grid, int row);

// Checks one visible swimmer row: required cells, numbers, the grade range of
// the school type, and a number that is new to the row (a new swimmer's typed
// number, or a stored swimmer's changed one) against the other rows and against
// the table (`numberTaken`). A numeric cell holding 0 is emptied.
CellProblem checkSwimmerRow(SpreadGrid& grid, int row, const std::function<bool(qint32)>& numberTaken);

// The last row of the entry grid whose event or time cells hold text (the
// check boxes, the button captions and the cut marks do not make a row hold an
// entry); 0 when none does.
int lastEntryRow(const SpreadGrid& grid);

// Checks the visible rows of the entry grid (hidden columns not required) and
// rewrites valid times in their cells.
CellProblem checkEntryGrid(SpreadGrid& grid);
// The entries the visible rows of the entry grid stand for.
std::vector<EntryRecord> entryRecordsOf(const SpreadGrid& grid);
// The entry a row of the entry grid stands for, given its cells 1-5 and 8 as
// SwimmerStore::entryRows gives them; the class read only when `classShown`.
EntryRecord entryRecordOf(const QStringList& cells, bool classShown);

// What the class check reads of a swimmer.
struct SwimmerClassValues {
    QString birth;                  // 生年月日 as stored or typed ("2012/04/02", "2012/4/2"; empty when not given)
    std::optional<int> schoolSort;  // mt1300.iSort of the school type
    int grade = 0;                  // 学年, 0 when blank
    std::optional<int> age;         // nothing without a birth date
};

// The warning an entry's class gives for the swimmer under entry-check mode
// `mode` (2 birth date, 3 school grade, 4 age); empty when the swimmer fits or
// the mode checks nothing. School grades compare as (school type order, grade).
// A swimmer without a birth date is not tested by modes 2 and 4. Birth dates compare
// as the dates they stand for, in every stored form; a class start date that is no
// date tests nothing, an end date that is no date sets no upper bound.
QString classConditionWarning(int mode, const ClassConditions& klass, const SwimmerClassValues& swimmer,
                              const std::function<std::optional<int>(const QString&)>& schoolSortOf);

// The warning when the swimmer of list row `owner` does not fit the conditions of
// the class in entry row `entryRow` under `mode` (classConditionWarning); "" when
// it fits, or there is no class, no condition or no swimmer row. A database error
// reaches the caller as DbError.
QString entryClassWarning(int mode, const SpreadGrid& entries, int entryRow, const SpreadGrid& list, int owner);
