/*
 * Moves swimmers and their entries between database records, the two editor grids and plain
 * records, and checks the grids before a save. putSwimmerRow fills a row and swimmerRecordOf reads
 * it back; coded cells hold "code:text" items, which codePart and textPart take apart. The checks
 * also tidy the cells they pass, so they belong before the reading of records. A hidden row stands
 * for a deleted one: the entry checks skip it, and its swimmer number counts as free.
 */
#include "swimmers/SwimmerGridRows.h"

#include "common/CodeTables.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "common/WidestTexts.h"
#include "common/TimeText.h"
#include "meet/StoredDate.h"
#include "meet/TypedCells.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerRules.h"

namespace {

const QString kWide[] = {QStringLiteral("１"), QStringLiteral("２"), QStringLiteral("３")};

bool blank(const SpreadGrid& g, int col, int row) { return g.text(col, row).trimmed().isEmpty(); }

bool isNumeric(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

QString required(const QString& header) { return header + QStringLiteral("が入力されていません。入力してください。"); }

}  // namespace

int lastEntryRow(const SpreadGrid& g) {
    // Searches upwards and looks only at stroke to time, so a row with nothing but a withdrawn or
    // open mark is not an entry. Hidden rows count too, and callers have to skip them; 0 means the
    // grid has no entries.
    for (int r = g.maxRows(); r >= 1; --r)
        for (int c = entrycol::Stroke; c <= entrycol::Time; ++c)
            if (!blank(g, c, r)) return r;
    return 0;
}

QString codePart(const QString& item) {
    // "1:男子" gives "1", and an item without a colon is taken whole as the code, so a bare typed
    // "12" gives "12".
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    return (colon < 0 ? item : item.left(colon)).trimmed();
}

QString textPart(const QString& item) {
    const qsizetype colon = item.indexOf(QLatin1Char(':'));
    // Cuts at the first colon only, so a name that contains one stays whole; an item without a
    // colon has no text part.
    return colon < 0 ? QString() : item.mid(colon + 1);
}

QStringList sexItems() { return {QStringLiteral("1:男子"), QStringLiteral("2:女子")}; }

QStringList mainSlotItems() {
    // The order is binding: a slot is its item's position plus one, both when a row is filled and
    // when it is read back.
    return {QStringLiteral("1:所属１"), QStringLiteral("2:所属２"), QStringLiteral("3:所属３"),
            QStringLiteral("4:設定値")};
}

QString defaultSchoolItem() { return QStringLiteral("5:一般"); }

void putSwimmerRow(SpreadGrid& g, int row, const Recordset& rs, const QDate& referenceDate) {
    using namespace swimmercol;
    auto v = [&](const QString& col) { return rs.value(col); };
    // A stored 0 means no number here, and shows as an empty cell just as null does.
    auto numberOrBlank = [](const QVariant& n) { return n.isNull() || n.toInt() == 0 ? QString() : n.toString(); };
    g.setText(Number, row, v(QStringLiteral("選手番号")).toString());
    g.setText(Name, row, vbRTrim(v(QStringLiteral("氏名")).toString()));
    g.setText(Kana, row, vbRTrim(v(QStringLiteral("カナ")).toString()));
    const QVariant sex = v(QStringLiteral("性別"));
    g.setText(Sex, row, sex.isNull() || sex.toInt() == 0 ? QString()
                                                        : sex.toString() + QLatin1Char(':') + funMojiOut(QStringLiteral("性別"), sex));
    const int slot = v(QStringLiteral("主所属")).toInt();
    // A slot outside 1 to 4 leaves the cell blank, which checkSwimmerRow later refuses until one
    // is chosen.
    g.setText(MainSlot, row, slot >= 1 && slot <= 4 ? mainSlotItems().at(slot - 1) : QString());
    for (int n = 0; n < 3; ++n) {
        // Each affiliation takes three columns, number, name and kana, so n = 2 lands in columns
        // 12, 13 and 14.
        g.setText(Aff1 + 3 * n, row, numberOrBlank(v(QStringLiteral("所属") + kWide[n])));
        g.setText(AffName1 + 3 * n, row, vbRTrim(v(QStringLiteral("所属名称") + kWide[n]).toString()));
        g.setText(AffKana1 + 3 * n, row, vbRTrim(v(QStringLiteral("所属名称") + kWide[n] + QStringLiteral("カナ")).toString()));
    }
    const QVariant schoolSort = v(QStringLiteral("iGakuSort"));
    // A null sort number shows the default item although the record does not hold it.
    // swimmerDefaultCells reports the cell under the same condition, so the two have to change
    // together.
    g.setText(School, row, schoolSort.isNull() ? defaultSchoolItem()
                                               : schoolSort.toString() + QLatin1Char(':') + vbRTrim(v(QStringLiteral("学校")).toString()));
    const QVariant grade = v(QStringLiteral("学年"));
    g.setText(Grade, row, isNumeric(grade.toString()) ? grade.toString() : QString());
    const QString birth = v(QStringLiteral("生年月日")).toString();
    g.setText(Birth, row, birth);
    // The age is worked out from the birth date and the reference date, not read from the record.
    g.setText(Age, row, swimmerAgeText(birth, referenceDate));
    const QVariant region = v(QStringLiteral("団体番号"));
    g.setText(Region, row, numberOrBlank(region).isEmpty()
                               ? QString()
                               : region.toString() + QLatin1Char(':') + vbRTrim(v(QStringLiteral("団体名")).toString()));
    const QVariant member = v(QStringLiteral("加盟団体番号"));
    g.setText(Member, row, numberOrBlank(member).isEmpty()
                               ? QString()
                               : member.toString() + QLatin1Char(':') + vbRTrim(v(QStringLiteral("加盟団体名称")).toString()));
    g.setText(Club, row, v(QStringLiteral("登録団体")).toString());
    g.setText(FedCode, row, vbRTrim(v(QStringLiteral("日水連コード")).toString()));
    g.setText(NewFedCode, row, vbRTrim(v(QStringLiteral("新日水連コード")).toString()));
    g.setText(SearchCode, row, vbRTrim(v(QStringLiteral("検索コード")).toString()));
}

QString swimmerGridField(int col) {
    using namespace swimmercol;
    switch (col) {
    case Number: return QStringLiteral("選手番号");
    case Name: return QStringLiteral("氏名");
    case Kana: return QStringLiteral("カナ");
    case Sex: return QStringLiteral("性別");
    case MainSlot: return QStringLiteral("主所属");
    case Aff1:
    case Aff2:
    // Columns of one kind lie three apart: 所属２ is column 9, (9 - 6) / 3 is 1, and kWide[1] is "２".
    case Aff3: return QStringLiteral("所属") + kWide[(col - Aff1) / 3];
    case AffName1:
    case AffName2:
    case AffName3: return QStringLiteral("所属名称") + kWide[(col - AffName1) / 3];
    case AffKana1:
    case AffKana2:
    case AffKana3: return QStringLiteral("所属名称") + kWide[(col - AffKana1) / 3] + QStringLiteral("カナ");
    case School: return QStringLiteral("学校");
    case Grade: return QStringLiteral("学年");
    case Birth: return QStringLiteral("生年月日");
    case Region: return QStringLiteral("団体番号");
    case Member: return QStringLiteral("加盟団体番号");
    case Club: return QStringLiteral("登録団体");
    case FedCode: return QStringLiteral("日水連コード");
    case NewFedCode: return QStringLiteral("新日水連コード");
    case SearchCode: return QStringLiteral("検索コード");
    // Columns without a field of their own, such as the computed age and the cut mark, give an
    // empty name.
    default: return QString();
    }
}

std::vector<int> swimmerDefaultCells(const Recordset& rs) {
    if (rs.value(QStringLiteral("iGakuSort")).isNull()) return {swimmercol::School};
    return {};
}

QString swimmerNumberTakenText(qint32 number) {
    return QStringLiteral("登録番号") + QString::number(number) +
           QStringLiteral("の選手は既に登録されています。正しく設定してください。");
}

qint32 swimmerNumberOf(const SpreadGrid& g, int row) {
    // A blank number cell gives 0, which checkSwimmerRow takes as no number yet.
    return blank(g, swimmercol::Number, row) ? 0 : funCLng(g.text(swimmercol::Number, row).trimmed());
}

SwimmerRecord swimmerRecordOf(const SpreadGrid& g, int row) {
    using namespace swimmercol;
    SwimmerRecord r;
    auto t = [&](int col) { return vbRTrim(g.text(col, row)); };
    r.number = swimmerNumberOf(g, row);
    r.name = t(Name);
    r.kana = t(Kana);
    r.sex = qint16(funCInt(codePart(g.text(Sex, row))));
    // indexOf gives -1 for a text that is not one of the items, so such a cell becomes slot 0;
    // "3:所属３" is at position 2 and becomes 3.
    r.mainSlot = qint16(mainSlotItems().indexOf(g.text(MainSlot, row)) + 1);
    for (int n = 0; n < 3; ++n) {
        r.aff[size_t(n)] = qint16(funCInt(g.text(Aff1 + 3 * n, row).trimmed()));
        r.affName[size_t(n)] = t(AffName1 + 3 * n);
        r.affKana[size_t(n)] = t(AffKana1 + 3 * n);
    }
    // Only the text after the colon goes into the record; the sort number in front serves the
    // display and the ordering.
    r.school = vbRTrim(textPart(g.text(School, row)));
    r.grade = funCInt(g.text(Grade, row).trimmed());
    r.birth = t(Birth);
    r.region = qint16(funCInt(codePart(g.text(Region, row))));
    r.member = qint16(funCInt(codePart(g.text(Member, row))));
    r.club = g.text(Club, row).trimmed();
    r.fedCode = t(FedCode);
    r.newFedCode = t(NewFedCode);
    r.searchCode = t(SearchCode);
    return r;
}

// Goes through the columns from left to right and returns the first problem, with the cell to go
// to; an empty result means none. The number is compared with other rows only after every cell has
// passed. The grid is not const because a zero typed into a number cell is blanked on the way.
CellProblem checkSwimmerRow(SpreadGrid& g, int row, const std::function<bool(qint32)>& numberTaken) {
    using namespace swimmercol;
    auto header = [&](int col) { return g.text(col, 0); };
    for (int col = 1; col <= SearchCode; ++col) {
        // Only these three cells are compulsory; a blank number passes, since a row may still be
        // without one.
        if ((col == Sex || col == MainSlot || col == School) && blank(g, col, row))
            return {col, row, required(header(col))};
        if (col == Number || col == Aff1 || col == Aff2 || col == Aff3 || col == Grade) {
            if (!blank(g, col, row)) {
                if (!isNumeric(g.text(col, row)))
                    return {col, row, header(col) + QStringLiteral("は数値を入力してください。")};
                // A zero means none and is blanked, as putSwimmerRow shows it; the grade's range
                // check below reads the cell after this.
                if (funCLng(g.text(col, row).trimmed()) == 0) g.setText(col, row, QString());
            }
        }
        if (col == Grade) {
            // The school column lies before the grade, so it is known to be filled by now. A
            // school type without a range takes any grade.
            if (const auto range = SwimmerStore::gradeRange(textPart(g.text(School, row)))) {
                const int grade = funCInt(g.text(Grade, row).trimmed());
                if (grade < range->first || grade > range->second)
                    return {col, row,
                            header(col) + QStringLiteral("は、") + QString::number(range->first) + QStringLiteral("～") +
                                QString::number(range->second) + QStringLiteral("の範囲で入力してください。")};
            }
        }
    }
    // A number the row did not have before: new to the grid and to the table.
    const qint32 number = swimmerNumberOf(g, row);
    const qint32 stored = g.rowItemData(row);
    // A row keeping its stored number needs no search, which would find the swimmer itself in the
    // table. Row data of 0 or less marks a row that is not stored.
    if (number == 0 || (stored > 0 && number == stored)) return {};
    const int last = g.dataRowCount();
    for (int j = 1; j <= last; ++j) {
        // Hidden rows are passed over, so the number of a deleted row can be given to another one
        // in the same save.
        if (j == row || g.rowHidden(j) || blank(g, Number, j)) continue;
        if (swimmerNumberOf(g, j) == number)
            return {Number, row, QString::number(j) + QStringLiteral("行目で番号が重複しています。正しく設定してください。")};
    }
    // The grid is searched first because two new rows with the same number are both unknown to the
    // table. An empty numberTaken skips the table.
    if (numberTaken && numberTaken(number)) return {Number, row, swimmerNumberTakenText(number)};
    return {};
}

CellProblem checkEntryGrid(SpreadGrid& g) {
    using namespace entrycol;
    const int last = lastEntryRow(g);
    auto key = [&](int r) {
        // The tab keeps the parts apart, so that "1" with "12" does not equal "11" with "2". The
        // class is part of the key: the same stroke and distance in two classes are two entries.
        return vbRTrim(g.text(Stroke, r)) + QLatin1Char('\t') + vbRTrim(g.text(Distance, r)) + QLatin1Char('\t') +
               vbRTrim(g.text(Class, r));
    };
    for (int r = 1; r <= last; ++r) {
        if (g.rowHidden(r)) continue;
        for (int c = Stroke; c <= Time; ++c) {
            // A hidden class column is not asked for, or no entry could pass in a meet without
            // classes.
            if (g.colHidden(c)) continue;
            if (c != Time) {
                if (blank(g, c, r)) return {c, r, required(g.text(c, 0))};
                continue;
            }
            QString time = g.text(Time, r);
            const qint16 result = funTimeCheck(time);
            if (result == kTimeInvalid)
                return {c, r, g.text(c, 0) + QStringLiteral("が正しく入力されていません。確認して下さい。")};
            // The valid time goes back into the cell as funTimeCheck left it. A result that is
            // neither valid nor invalid passes with the cell unchanged.
            if (result == kTimeValid) g.setText(Time, r, time);
        }
        // Looking only at later rows is enough, as earlier pairs were compared already. For equal
        // rows 2 and 5 the cursor goes to row 2 and the message names row 5.
        for (int k = r + 1; k <= last; ++k) {
            if (g.rowHidden(k)) continue;
            if (key(k) == key(r))
                return {Stroke, r,
                        QString::number(k) + QStringLiteral("行目でエントリーが重複しています。正しく設定してください。")};
        }
    }
    return {};
}

// Expects the cells as stroke, distance, class, time, withdrawn, open; entryRecordsOf builds them
// in this order, and shownEntryRows uses the same one.
EntryRecord entryRecordOf(const QStringList& cells, bool classShown) {
    EntryRecord e;
    e.stroke = textPart(cells.value(0));
    e.distance = textPart(cells.value(1));
    e.classNo = classShown ? qint16(funCInt(codePart(cells.value(2)))) : 0;
    QString time = cells.value(3);
    // A time that is not valid does not stop the record: it is kept as 99:99.99.
    e.time = funTimeCheck(time) == kTimeValid ? time : QStringLiteral("99:99.99");
    e.withdrawn = cells.value(4) == QLatin1String("1");
    e.open = cells.value(5) == QLatin1String("1");
    return e;
}

std::vector<EntryRecord> entryRecordsOf(const SpreadGrid& g) {
    using namespace entrycol;
    std::vector<EntryRecord> out;
    const int last = lastEntryRow(g);
    for (int r = 1; r <= last; ++r) {
        if (g.rowHidden(r)) continue;
        out.push_back(entryRecordOf({g.text(Stroke, r), g.text(Distance, r), g.text(Class, r), g.text(Time, r),
                                     g.text(Withdrawn, r), g.text(Open, r)},
                                    !g.colHidden(Class)));
    }
    return out;
}

QString classConditionWarning(int mode, const ClassConditions& k, const SwimmerClassValues& s,
                              const std::function<std::optional<int>(const QString&)>& schoolSortOf) {
    switch (mode) {
    case 2: {
        // Dates, not texts: "2012/4/2" comes before "2012/12/31".
        const QDate birth = storedDate(s.birth);
        const QDate from = storedDate(k.birthFrom);
        // Without a readable lower date or birth date there is nothing to compare and no warning.
        // A missing upper date leaves the range open at that end; both ends belong to the range.
        if (!from.isValid() || !birth.isValid()) return {};
        const QDate to = storedDate(k.birthTo);
        if (birth < from || (to.isValid() && birth > to))
            return QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された生年月日の範囲と条件が違います。");
        return {};
    }
    case 3: {
        if (k.schoolFrom.isEmpty() || !s.schoolSort) return {};
        const auto from = schoolSortOf(k.schoolFrom);
        if (!from) return {};
        const std::pair<int, int> me{*s.schoolSort, s.grade};
        // Pairs compare by school first and by grade only within the same school. With a lower end
        // of school 2, grade 3, a swimmer at (2, 1) is outside and one at (3, 1) is inside.
        bool outside = me < std::make_pair(*from, k.gradeFrom);
        // An upper school that is empty or unknown leaves only the lower end in force.
        if (!k.schoolTo.isEmpty())
            if (const auto to = schoolSortOf(k.schoolTo)) outside = outside || me > std::make_pair(*to, k.gradeTo);
        return outside ? QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された学年の範囲と条件が違います。") : QString();
    }
    case 4:
        // The lower age switches the whole condition on: without it an upper age alone is not
        // tested.
        if (!k.ageFrom || !s.age) return {};
        if (*s.age < *k.ageFrom || (k.ageTo && *s.age > *k.ageTo))
            return QStringLiteral("入力されたｴﾝﾄﾘｰはｸﾗｽで指定された年齢の範囲と条件が違います。");
        return {};
    default: return {};
    }
}

void setUpSwimmerGrid(SpreadGrid& grid) {
    using namespace swimmercol;
    grid.setMaxCols(Count);
    const QStringList headers{
        QStringLiteral("№"),        QStringLiteral("氏名"),       QStringLiteral("カナ"),       QStringLiteral("性別"),
        QStringLiteral("主所属"),    QStringLiteral("所属１"),      QStringLiteral("所属名１"),    QStringLiteral("所属名ｶﾅ１"),
        QStringLiteral("所属２"),    QStringLiteral("所属名２"),    QStringLiteral("所属名ｶﾅ２"),  QStringLiteral("所属３"),
        QStringLiteral("所属名３"),  QStringLiteral("所属名ｶﾅ３"),  QStringLiteral("学種"),       QStringLiteral("学年"),
        QStringLiteral("生年月日"),  QStringLiteral("年齢"),       QStringLiteral("地域団体"),    QStringLiteral("加盟団体"),
        QStringLiteral("登録団体"),  QStringLiteral("日水連ｺｰﾄﾞ"), QStringLiteral("新日水連ｺｰﾄﾞ"), QStringLiteral("検索ｺｰﾄﾞ"),
        QString()};
    // Row 0 holds the headers, which the checks quote in their messages. The list has to stay in
    // column order with Count texts, the last one empty for the cut mark.
    for (int c = 1; c <= Count; ++c) grid.setText(c, 0, headers[c - 1]);
    grid.setCellType(Number, -1, CellType::edit(5));
    grid.setCellType(Name, -1, CellType::edit(60));
    grid.setCellType(Kana, -1, CellType::edit(30));
    grid.setCellType(Sex, -1, CellType::comboBox(sexItems()));
    grid.setCellType(MainSlot, -1, CellType::comboBox(mainSlotItems()));
    for (int n = 0; n < 3; ++n) {
        grid.setCellType(AffName1 + 3 * n, -1, CellType::edit(n == 0 ? 32 : 16));
        grid.setCellType(AffKana1 + 3 * n, -1, CellType::edit(16));
    }
    grid.setCellType(Grade, -1, CellType::edit(1));
    grid.setCellType(Birth, -1, typedDateCell());
    grid.setCellType(Age, -1, CellType::staticText());
    // The age follows from the birth date, so it cannot be typed over.
    grid.setLock(Age, -1, true);
    grid.setBackColor(Age, -1, QColor(Qt::lightGray));
    grid.setCellType(Club, -1, CellType::edit(5));
    grid.setCellType(FedCode, -1, CellType::edit(12));
    grid.setCellType(NewFedCode, -1, CellType::edit(7));
    grid.setCellType(SearchCode, -1, CellType::edit(0));
    grid.setColHidden(CutMark, true);
    grid.setColWidth(CutMark, 0);
    // Names and the bodies' coded items whole.
    grid.fitColWidth(Name, widest::wide(widest::kName));
    for (int n = 0; n < 3; ++n) grid.fitColWidth(AffName1 + 3 * n, widest::wide(widest::kName));
    grid.fitColWidth(Region, widest::coded(widest::kName));
    grid.fitColWidth(Member, widest::coded(widest::kName));
    grid.setMaxRows(1);
}

QStringList swimmerGridFields() {
    QStringList fields;
    // Fields without a name stay in as "", so that column c is at position c - 1, matching cells
    // given for columns 1 to n.
    for (int c = 1; c <= swimmercol::SearchCode; ++c) fields << swimmerGridField(c);
    return fields;
}

// Builds the federation code from club, birth date and sex, refreshing the age on the way. Without
// a valid birth date the age is emptied and nothing else is touched; a club number not of full
// length stops after the age.
void composeFederationCodeCells(SpreadGrid& grid, int row, const QDate& referenceDate) {
    using namespace swimmercol;
    const QDate birth = storedDate(grid.text(Birth, row));
    if (!birth.isValid()) {
        grid.setText(Age, row, QString());
        return;
    }
    grid.setText(Age, row, swimmerAgeText(grid.text(Birth, row), referenceDate));
    const QString club = grid.text(Club, row).trimmed();
    if (club.size() != FederationCode::kClubLength) return;
    selectMemberBodyCell(grid, row, FederationCode::memberBodyOfClub(club));
    const QString code = FederationCode::compose(club, birth, funCInt(codePart(grid.text(Sex, row))));
    // An empty result leaves the code already in the cell.
    if (!code.isEmpty()) grid.setText(FedCode, row, code);
}

void splitFederationCodeCells(SpreadGrid& grid, int row, const QDate& referenceDate) {
    using namespace swimmercol;
    // The reverse of composeFederationCodeCells. A part that could not be read leaves its cell
    // alone, while one that was read replaces what the cell held, filled or not.
    const FederationCode::Parts parts = FederationCode::split(grid.text(FedCode, row), referenceDate);
    if (parts.memberBody) selectMemberBodyCell(grid, row, *parts.memberBody);
    if (parts.club) grid.setText(Club, row, *parts.club);
    if (parts.birthDate) {
        const QString birth = parts.birthDate->toString(QStringLiteral("yyyy/MM/dd"));
        grid.setText(Birth, row, birth);
        grid.setText(Age, row, swimmerAgeText(birth, referenceDate));
    }
    // The sex is counted from 1 and the items from 0, so 2 takes the second item.
    if (parts.sex) grid.setText(Sex, row, sexItems().at(*parts.sex - 1));
}

void selectMemberBodyCell(SpreadGrid& grid, int row, int number) {
    // By the body's number (its code), whatever gaps the numbering has.
    for (const QString& item : grid.cellType(swimmercol::Member, row).items)
        if (funCLng(codePart(item)) == number) grid.setText(swimmercol::Member, row, item);
}

bool swimmerNumberTaken(const SpreadGrid& grid, qint32 number) {
    // A number whose swimmer this save deletes is free again.
    for (int r = 1; r <= grid.maxRows(); ++r)
        if (grid.rowHidden(r) && grid.rowItemData(r) == number) return false;
    // Reached only when no hidden row was loaded under this number.
    return SwimmerStore::exists(number);
}


// `col` has to be one of the affiliation number columns, as the name and kana are written to the
// two cells right of it.
void lookUpAffiliationCells(SpreadGrid& grid, int col, int row) {
    const QString text = grid.text(col, row).trimmed();
    if (text.isEmpty()) {
        // Emptying the number keeps the name and kana beside it; a cell of blanks only becomes
        // really empty.
        grid.setText(col, row, QString());
        return;
    }
    const QString code = codePart(text);
    grid.setText(col, row, code);
    // An unknown number stays in its cell, and the name and kana keep their former texts.
    if (const auto found = SwimmerStore::affiliation(funCLng(code))) {
        grid.setText(col + 1, row, found->first);
        grid.setText(col + 2, row, found->second);
    }
}

QString entryClassWarning(int mode, const SpreadGrid& entries, int entryRow, const SpreadGrid& list, int owner) {
    using namespace swimmercol;
    const QString cell = entries.text(entrycol::Class, entryRow).trimmed();
    if (cell.isEmpty()) return {};
    const auto klass = SwimmerStore::classConditions(funCInt(codePart(cell)));
    // An owner below 1 means that no list row belongs to the entries, so there are no values to
    // compare.
    if (!klass || owner < 1) return {};
    SwimmerClassValues me;
    me.birth = list.text(Birth, owner).trimmed();
    const QString school = list.text(School, owner);
    // A blank school or age stays unset instead of becoming 0, so that classConditionWarning gives
    // no warning for a value the swimmer lacks.
    if (!school.trimmed().isEmpty()) me.schoolSort = funCInt(codePart(school));
    me.grade = funCInt(list.text(Grade, owner).trimmed());
    if (!list.text(Age, owner).trimmed().isEmpty()) me.age = funCInt(list.text(Age, owner).trimmed());
    return classConditionWarning(mode, *klass, me, SwimmerStore::schoolSort);
}
