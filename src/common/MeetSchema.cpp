/*
 * Describes the program's tables, with their columns, defaults and indexes, as plain data; nothing
 * here touches a database. Small functions each fill one Table, three build functions collect them
 * by home, and the public functions hand out lists that are built on first use and then shared.
 * Lookups compare names through foldName and return pointers into those lists. Order carries
 * meaning: the older layout's columns come first in a table and its tables come first in the meet
 * list, with oldColumnCount marking the boundary, so additions belong behind it.
 */
#include "common/MeetSchema.h"

#include "platform/db/IdentifierFold.h"

namespace schema {
namespace {

// Column makers. txt: names, readings and free texts (Japanese order);
// code: times, dates, laps, marks and fixed-width codes (byte order).
Column txt(const QString& name, int size, const QVariant& def = {}) {
    return {name, ColumnType::Text, size, def, Collation::Japanese};
}
Column code(const QString& name, int size, const QVariant& def = {}) {
    return {name, ColumnType::Text, size, def, Collation::Binary};
}
Column memo(const QString& name, const QVariant& def = {}) {
    return {name, ColumnType::Memo, 0, def, Collation::Japanese};
}
// With def left out the column gets an invalid QVariant, which is not a default of 0: in プログラム, 組
// has no default while 競技面 starts at 0.
Column i16(const QString& name, const QVariant& def = {}) {
    return {name, ColumnType::Integer, 0, def};
}
Column i32(const QString& name, const QVariant& def = {}) {
    return {name, ColumnType::Long, 0, def};
}
Column f32(const QString& name, const QVariant& def = {}) {
    return {name, ColumnType::Single, 0, def};
}
Column f64(const QString& name, const QVariant& def = {}) {
    return {name, ColumnType::Double, 0, def};
}
// Takes a bool rather than a QVariant, so a yes/no column always carries a default, false unless
// the caller says otherwise.
Column yesNo(const QString& name, bool def = false) {
    return {name, ColumnType::YesNo, 0, def};
}

// The two flags are primary and unique, in that order. The name is fixed, so a primary key with
// another name has to be written out, as buildWorkTables does.
Index primaryKey(const QStringList& columns) {
    return {QStringLiteral("PrimaryKey"), columns, true, true};
}
Index plainIndex(const QString& name, const QStringList& columns) {
    return {name, columns, false, false};
}
Index uniqueIndex(const QString& name, const QStringList& columns) {
    return {name, columns, false, true};
}

// A default of empty text is a valid QVariant and so differs from giving none; in 大会設定 most texts
// use this one, while 基準日 has no default.
const QString kEmpty = QStringLiteral("");

// Sets only the name and the home. oldColumnCount stays 0 until a table function sets it, and
// buildMeetTables and oldTableCount both test for that 0.
Table named(const QString& name, Home home = Home::Meet) {
    Table t;
    t.name = name;
    t.home = home;
    return t;
}

// Numbered column names: numbered("第", "泳者", 1, 4) gives 第１泳者..第４泳者
// (full-width digits, the defining spelling).
QString wideDigits(int n) {
    QString s = QString::number(n);
    // Moves each character by the distance between '0' and '０', so 12 becomes "１２". n must not be
    // negative, since a minus sign would be moved too.
    for (QChar& c : s) c = QChar(c.unicode() - u'0' + u'０');
    return s;
}

// ---- The Ver4.6 tables ------------------------------------------------------------

Table taikaiSettei() {
    // The order in which the data initialisation writes the row, then the four columns it leaves to
    // their defaults. Defaults are the values of a freshly initialised meet.
    Table t = named(QStringLiteral("大会設定"));
    t.columns = {
        txt("大会名1", 70, kEmpty), txt("大会名2", 60, kEmpty), txt("開催地", 60, kEmpty),
        code("始期間", 10, kEmpty), code("終期間", 10, kEmpty), memo("備考", kEmpty),
        yesNo("クラス分け", false), i16("プール", 1), i16("タッチ板", 1),
        i16("使用水路予選", 8), i16("使用水路タイム決勝", 8), i16("使用水路決勝", 8),
        i16("組内最少人数", 3), i16("選手使用所属", 1), i16("選手エントリーチェック", 1),
        i16("大会名印刷", 1), i16("備考欄", 1), i16("プールコンディション", 1),
        i16("新記録上段", 0), txt("新記録上段カナ", 2, kEmpty), i16("新記録下段", 0),
        txt("新記録下段カナ", 2, kEmpty), i16("団体名", 1), i16("学校", 1), i16("ラップ", 1),
        i16("印刷用競技番号", 2),
        // -- end of the Ver4.6 columns (26) --
        txt("sKaijo", 50, kEmpty), i16("使用水路準決勝", 8), i16("iHan", 1), i16("iHan1", 1),
        i16("iHan2", 1), i16("iHan3", 1), yesNo("bAve", false), yesNo("bMultiClass", false),
        i16("iMultiClass2", 1), yesNo("bStartList", true), i16("iStartListPrint", 1),
        i16("iUseDantai", 2), i16("FLDB", 1), i16("FLDC", 1), i16("FLDD", 1), i16("FLDE", 1),
        i16("FLDF", 1), i16("iLMode1", 1), i16("iLMode2", 1), i16("iLSecond", 5), i16("iLSet", 1),
        i16("iLCount", 1),
        code("基準日", 10), yesNo("bNew", false), i16("iBaseAge"), yesNo("P4Relay", false),
    };
    // Has to agree with the marker in the column list: the first 26 columns are the older layout.
    // A new column goes behind them; one put among them would push 印刷用競技番号 out of the counted
    // part.
    t.oldColumnCount = 26;
    t.keepTemplateRows = true;
    return t;
}

Table program() {
    Table t = named(QStringLiteral("プログラム"));
    t.columns = {
        i32("UID"), i32("競技番号"), i16("印刷用番号"), i16("組"), txt("種目", 14),
        code("距離", 5), i16("性別"), i16("クラス番号"), txt("予決", 10), code("日付", 10),
        code("時間", 8), i16("競技面", 0), i16("午前午後", 0),
        // -- end of the Ver4.6 columns (13): Point and 計算 lived in SWPSET --
        i16("Point", 0), yesNo("計算", false), i32("lYosenUID", 0),
    };
    t.indexes = {primaryKey({"UID"}), plainIndex("競技番号", {"競技番号"})};
    t.oldColumnCount = 13;
    // Stated separately because the older layout differs from the present one: it has the 競技番号
    // index but no primary key on UID.
    t.oldIndexes = std::vector<Index>{plainIndex("競技番号", {"競技番号"})};
    return t;
}

Table kirokuMaster() {
    // The order of the heat editor's save map: exactly 36 columns before 標準１.
    Table t = named(QStringLiteral("記録マスター"));
    t.columns = {i32("UID"), i16("組"), i16("水路"), i16("競技番号"), i32("選手番号"), i16("クラス番号")};
    for (int n = 1; n <= 4; ++n) t.columns.push_back(i32("第" + wideDigits(n) + "泳者", 0));
    // ラップ１ to ラップ３ are one lap text cut into pieces of 180 characters, 20 slots of 9 each. ラップ１
    // therefore ends with slot 20, the lap at 500 metres, and ラップ２ begins with the one at 525.
    const std::vector<Column> rest = {
        i16("事由入力ステータス", 0), txt("棄権印刷マーク", 10), code("棄権電光マーク", 10),
        i16("事由表示", 0), code("ゴール", 9), code("引継タイム１", 9), code("中間記録", 9),
        txt("新記録印刷マーク", 30), code("新記録電光マーク", 30), code("エントリータイム", 9),
        code("予選タイム", 9), i16("失格泳者", 0), code("ラップ１", 180), code("ラップ２", 180),
        code("ラップ３", 180), txt("中間新記録マーク", 30), code("引継タイム２", 9),
        code("引継タイム３", 9), txt("予備", 50),
        // -- end of the Ver4.6 columns (29) --
        code("リアクション", 5), code("引継ぎ１", 6), code("引継ぎ２", 6), code("引継ぎ３", 6),
        i16("LapCount", 0), txt("事由予備", 50), code("資格級", 4),
    };
    t.columns.insert(t.columns.end(), rest.begin(), rest.end());
    // 標準１ lands at index 36: 6 columns, 4 swimmers and the 26 of rest come before it. A column
    // added to any of those groups would shift it and break the count that the save map relies on,
    // so new columns belong after the standards.
    for (int n = 1; n <= 5; ++n) t.columns.push_back(txt("標準" + wideDigits(n), 12));
    for (int n = 1; n <= 5; ++n) t.columns.push_back(txt("中間標準" + wideDigits(n), 12));
    t.indexes = {primaryKey({"UID", "組", "水路"})};
    t.oldColumnCount = 29;
    // The older index goes by 競技番号 instead of UID and is not unique, so the older layout does not
    // itself rule out two rows for the same heat and lane, which the present key refuses.
    t.oldIndexes = std::vector<Index>{plainIndex("競技番号", {"競技番号", "組", "水路"})};
    return t;
}

Table sensyuMaster() {
    Table t = named(QStringLiteral("選手マスター"));
    t.columns = {i32("選手番号"), i16("性別"), txt("氏名", 60), txt("カナ", 30)};
    // Three numbered sets are laid out by kind, not by set: 所属１ to 所属３ first, then the three
    // names, then the three readings (所属名称１カナ and so on).
    for (int n = 1; n <= 3; ++n) t.columns.push_back(i16("所属" + wideDigits(n)));
    for (int n = 1; n <= 3; ++n) t.columns.push_back(txt("所属名称" + wideDigits(n), 32));
    for (int n = 1; n <= 3; ++n) t.columns.push_back(txt("所属名称" + wideDigits(n) + "カナ", 16));
    const std::vector<Column> rest = {
        i16("主所属"), txt("学校", 4), i16("学年"), code("生年月日", 10), i16("団体番号"),
        code("日水連コード", 12), code("検索コード", 20), i16("加盟団体番号"), code("新日水連コード", 7),
        // -- end of the Ver4.6 columns (22): the upgrade derives 登録団体 --
        code("登録団体", 5),
    };
    t.columns.insert(t.columns.end(), rest.begin(), rest.end());
    t.indexes = {primaryKey({"選手番号"})};
    // 4 leading columns, 9 from the loops and 9 from rest make 22, which leaves 登録団体 as the only
    // newer column.
    t.oldColumnCount = 22;
    return t;
}

Table entry() {
    Table t = named(QStringLiteral("エントリー"));
    t.columns = {i32("選手番号"), i16("性別"), txt("種目", 14), code("距離", 5), i16("クラス番号"),
                 code("エントリータイム", 9), yesNo("不参加"), yesNo("オープン")};
    // A swimmer may have several entries, so this index is not unique. The table has no primary
    // key, and the schema does not stop a repeated entry.
    t.indexes = {plainIndex("選手番号", {"選手番号"})};
    return t;
}

Table teamMaster() {
    Table t = named(QStringLiteral("チームマスター"));
    t.columns = {
        i32("チーム番号"), txt("チーム名", 30), txt("ヨミガナ", 14), i32("所属番号"), i16("加盟団体番号"),
        i16("団体番号"), txt("学校", 4), i16("性別"), txt("種目", 14), code("距離", 5), i16("クラス番号"),
        code("登録団体", 5), code("エントリータイム", 9), yesNo("不参加"), yesNo("オープン"),
        yesNo("ポイント対象外"),
    };
    for (int n = 1; n <= 4; ++n) t.columns.push_back(i32("第" + wideDigits(n) + "泳者", 0));
    // oldColumnCount is not set here, so buildMeetTables takes all 20 columns as the older layout.
    // Adding a column means setting it to 20 in this function first. The same goes for the other
    // older tables that leave it out.
    t.indexes = {primaryKey({"チーム番号"})};
    return t;
}

Table shozoku() {
    Table t = named(QStringLiteral("所属"));
    t.columns = {i32("所属番号"), txt("所属名", 32), txt("ヨミガナ", 16)};
    t.indexes = {primaryKey({"所属番号"})};
    return t;
}

Table dantai() {
    Table t = named(QStringLiteral("団体"));
    t.columns = {i32("団体番号"), txt("団体名", 20), txt("カナ", 20)};
    t.indexes = {primaryKey({"団体番号"})};
    return t;
}

Table kameiDantai() {
    Table t = named(QStringLiteral("加盟団体"));
    t.columns = {i16("加盟団体番号"), txt("加盟団体名称", 24)};
    t.indexes = {primaryKey({"加盟団体番号"})};
    return t;
}

Table classTable() {
    Table t = named(QStringLiteral("クラス"));
    t.columns = {i16("番号"), txt("クラス名称", 64), txt("カナ", 20), code("始生年月日", 10),
                 code("終生年月日", 10), txt("始学校", 4), i16("始学年"), txt("終学校", 4),
                 i16("終学年"), i16("始年齢"), i16("終年齢")};
    t.indexes = {primaryKey({"番号"})};
    return t;
}

Table laneBox() {
    Table t = named(QStringLiteral("レーンボックス"));
    t.columns = {i16("番号"), i16("レーンボックス"), yesNo("班組使用水路")};
    t.indexes = {primaryKey({"番号"})};
    return t;
}

Table poolCondition() {
    Table t = named(QStringLiteral("プールコンディション"));
    Column uid = i32("lUID");
    // i32 has no argument for this, so the flag is set on a named column before it is copied into
    // the list.
    uid.autoNumber = true;
    t.columns = {uid, code("日付", 10), code("時刻", 5), txt("天気", 10), f32("室温"), f32("水温"),
                 f32("湿度")};
    t.indexes = {primaryKey({"lUID"})};
    return t;
}

Table sinkirokuMeisho() {
    Table t = named(QStringLiteral("新記録名称"));
    t.columns = {i32("記録区分番号"), i32("記録名称番号"), txt("記録名称", 6), txt("カナ", 2), txt("対象", 4)};
    t.indexes = {primaryKey({"記録区分番号", "記録名称番号"})};
    return t;
}

Table sinkiroku() {
    Table t = named(QStringLiteral("新記録"));
    t.columns = {i32("記録区分番号"), i32("記録名称番号"), i16("性別"), txt("種目", 14), code("距離", 5),
                 code("記録", 8), code("日付", 10), txt("記録保持者", 60), txt("所属", 60), txt("会場", 60)};
    // The key spans category, name, sex, stroke and distance, so each combination holds one
    // record; a second holder with an equal time cannot have a row of its own.
    t.indexes = {primaryKey({"記録区分番号", "記録名称番号", "性別", "種目", "距離"})};
    return t;
}

QString fld(char letter) {
    return QStringLiteral("FLD") + QChar(letter);
}

Table swpnt() {
    Table t = named(QStringLiteral("SWPNT"));
    t.columns = {i32("FLDA")};
    // Place n sits in the letter n after A: place 1 in FLDB, place 20 in FLDU.
    for (char c = 'B'; c <= 'U'; ++c) t.columns.push_back(f32(fld(c)));  // points of places 1..20
    t.columns.push_back(txt("FLDV", 50));
    t.indexes = {primaryKey({"FLDA"})};
    return t;
}

Table swrstn() {
    Table t = named(QStringLiteral("SWRSTN"));
    t.columns = {i16("FLDA"), code("FLDB", 2), code("FLDC", 20), i16("FLDD"), code("FLDE", 6),
                 code("FLDSex", 1), code("FLDRelay", 6), i32("FLDNyu", 0)};
    // The number is padded to two ASCII digits, FLDNo01 to FLDNo10, unlike the full-width digits
    // wideDigits makes.
    for (int n = 1; n <= 10; ++n) t.columns.push_back(i16(QStringLiteral("FLDNo%1").arg(n, 2, 10, QChar('0')), 0));
    t.indexes = {plainIndex("メインキー", {"FLDA", "FLDB", "FLDC"})};
    return t;
}

Table swptot() {
    Table t = named(QStringLiteral("SWPTOT"));
    t.columns = {code("FLDA", 2), code("FLDB", 20), code("FLDC", 1), i16("FLDD"), code("FLDE", 6),
                 i32("FLDF", 0), i32("FLDNyu"), code("FLDRelay", 6)};
    // The same ten names as in SWRSTN, but 32-bit and without a default, so the schema supplies no
    // 0 for a column that an insert leaves out.
    for (int n = 1; n <= 10; ++n) t.columns.push_back(i32(QStringLiteral("FLDNo%1").arg(n, 2, 10, QChar('0'))));
    t.indexes = {plainIndex("メインキー", {"FLDA", "FLDC", "FLDD"})};
    return t;
}

Table swpsys() {
    Table t = named(QStringLiteral("SWPSYS"));
    for (char c = 'B'; c <= 'F'; ++c) t.columns.push_back(i16(fld(c)));
    return t;
}

Table swpset() {
    Table t = named(QStringLiteral("SWPSET"));
    t.columns = {i32("FLDA"), i16("FLDB")};
    // Twelve flags, FLDC to FLDN, which start as false through yesNo.
    for (char c = 'C'; c <= 'N'; ++c) t.columns.push_back(yesNo(fld(c)));  // calculated flag per key
    t.indexes = {primaryKey({"FLDA"})};
    return t;
}

Table mt1000() {
    Table t = named(QStringLiteral("mt1000"));
    t.columns = {i32("D0150", 0)};
    return t;
}

Table mt1100() {
    Table t = named(QStringLiteral("mt1100"));
    t.columns = {txt("sKind", 14), i16("iSort"), i16("iTable")};
    // The sort position is the key, as in mt1200, mt1300 and mt1400. Two rows can never share a
    // position, so swapping two of them needs a free number in between.
    t.indexes = {primaryKey({"iSort"})};
    return t;
}

Table mt1200() {
    Table t = named(QStringLiteral("mt1200"));
    t.columns = {code("sDis", 5), i16("iSort"), i16("iTable")};
    t.indexes = {primaryKey({"iSort"})};
    return t;
}

Table mt1300() {
    Table t = named(QStringLiteral("mt1300"));
    t.columns = {txt("sGaku", 4), txt("sGakuR", 4), i16("iSort"), i16("iSt"), i16("iEd")};
    t.indexes = {primaryKey({"iSort"})};
    return t;
}

Table mt1400() {
    Table t = named(QStringLiteral("mt1400"));
    t.columns = {txt("sYoketu", 10), i16("iSort")};
    t.indexes = {primaryKey({"iSort"})};
    return t;
}

// ---- Newer template tables ----------------------------------------------------------

Table gakusyuNenrei() {
    Table t = named(QStringLiteral("学種年齢"));
    t.columns = {txt("学種", 4), i16("学年"), i16("年齢")};
    t.indexes = {primaryKey({"学種", "学年"})};
    t.keepTemplateRows = true;
    return t;
}

Table qualifyClass() {
    Table t = named(QStringLiteral("CLASS"));
    // 種目 and 距離 are numbers here, while エントリー, プログラム and 新記録 hold them as text, so the columns
    // cannot be compared directly.
    t.columns = {i16("性別"), i16("クラス年齢"), i16("種目"), i16("距離"), i16("クラス"), code("タイム", 8)};
    t.indexes = {primaryKey({"性別", "クラス年齢", "種目", "距離", "クラス"})};
    t.keepTemplateRows = true;
    return t;
}

Table qualifyClassAge() {
    Table t = named(QStringLiteral("CLASSAGE"));
    t.columns = {i16("性別"), i16("クラス年齢"), i16("年齢")};
    // Keyed by sex and age, not by クラス年齢: an age belongs to one class age per sex, while one class
    // age may cover several ages.
    t.indexes = {primaryKey({"性別", "年齢"})};
    t.keepTemplateRows = true;
    return t;
}

Table multiClass() {
    Table t = named(kMultiClassTable);
    t.columns = {i32("番号")};
    t.indexes = {primaryKey({"番号"})};
    return t;
}

// ---- Created when a file is found current ------------------------------------------

Table accessTable() {
    Table t = named(kAccessTable);
    // lUID holds an event UID: 32-bit like every UID. The key is unique: a mark is one
    // row, which a take or release finds through the key alone.
    t.columns = {i32("番号"), i32("lUID"), i16("組"), yesNo("フラグ"), txt("予備", 50)};
    t.indexes = {uniqueIndex("メインキー", {"番号", "lUID", "組"})};
    return t;
}

// ---- Created when a terminal first saves a record of its receive journal ------------

// The saved records of the terminals' receive journals: written in the intake save's
// own transaction, so that a terminal started again after a crash knows the records of
// its journal that were saved and takes none of them twice. A record is its journal's
// identity, its number and its receive time (numbers of a journal come again on a
// later day). A terminal's rows go once its journal has marked the records done.
Table savedReceipts() {
    Table t = named(kSavedReceiptsTable);
    t.columns = {code("受信記録ファイル", 38), i32("番号"), code("受信日時", 23)};
    t.indexes = {primaryKey({"受信記録ファイル", "番号", "受信日時"})};
    return t;
}

// ---- Created when a meet is first opened ------------------------------------------

// The meet's own identity (StoredMeetIdentity.h): one row, the identity and the name of
// the file it was made for. Never in the template, so that no two meets share one.
Table meetIdentity() {
    Table t = named(kMeetIdentityTable);
    t.columns = {code("識別", 38), code("ファイル名", 255)};
    t.indexes = {primaryKey({"識別"})};
    return t;
}

std::vector<Table> buildMeetTables() {
    std::vector<Table> old = {
        taikaiSettei(), program(), kirokuMaster(), sensyuMaster(), entry(), teamMaster(),
        shozoku(), dantai(), kameiDantai(), classTable(), laneBox(), poolCondition(),
        sinkirokuMeisho(), sinkiroku(), swpnt(), swrstn(), swptot(), swpsys(), swpset(),
        mt1000(), mt1100(), mt1200(), mt1300(), mt1400(),
    };
    for (Table& t : old) {
        t.inTemplate = true;
        // A table that names no count has not grown, so all its columns are old: 所属 gets 3, while
        // プログラム keeps its own 13.
        if (t.oldColumnCount == 0) t.oldColumnCount = int(t.columns.size());
    }
    std::vector<Table> tables = old;
    // The loop variable is a copy because the elements of a braced list are const. oldColumnCount
    // is left at 0 on purpose: it marks these as newer than the older layout, and oldTableCount
    // stops at the first of them.
    for (Table t : {gakusyuNenrei(), qualifyClass(), qualifyClassAge(), multiClass()}) {
        t.inTemplate = true;
        tables.push_back(t);
    }
    // These three are created later, not taken from the template, so inTemplate stays unset:
    // templateTables passes them over, but findTable still finds them.
    tables.push_back(accessTable());
    tables.push_back(savedReceipts());
    tables.push_back(meetIdentity());
    return tables;
}

// ---- Per-connection work tables ----------------------------------------------------

std::vector<Table> buildConnectionTables() {
    auto entryTemp = [](const QString& name, bool withClass) {
        Table t = named(name, Home::Connection);
        t.columns = {txt("種目", 255), code("距離", 255)};
        // The class number goes in third place, so later columns differ by one between the two
        // tables: エントリータイム has index 3 in EntryTemp1 and 2 in EntryTemp. Access by position has to
        // allow for that.
        if (withClass) t.columns.push_back(i32("クラス番号"));
        const std::vector<Column> rest = {code("エントリータイム", 255), i32("Reson"), i32("選手番号"),
                                          i32("性別"), txt("氏名", 255), txt("所属名称１", 255)};
        t.columns.insert(t.columns.end(), rest.begin(), rest.end());
        return t;
    };
    Table programTemp = named(QStringLiteral("tblProgramtempt"), Home::Connection);
    // The numbers are doubles here but integers in プログラム; a double holds every 32-bit integer
    // exactly, so equal values still match.
    programTemp.columns = {f64("競技番号"), f64("性別"), txt("種目", 255), code("距離", 255),
                           f64("クラス番号"), code("エントリー番号", 255)};
    return {entryTemp(QStringLiteral("EntryTemp1"), true), entryTemp(QStringLiteral("EntryTemp"), false),
            programTemp};
}

// ---- TEMP.MDB ----------------------------------------------------------------------

std::vector<Table> buildWorkTables() {
    Table scmsys = named(QStringLiteral("ＳＣＭＳＹＳ出"), Home::Work);
    scmsys.columns = {code("選手番号", 5), code("種目", 1), code("距離", 1), code("クラス", 2),
                      code("タイム", 8), code("性別", 1), yesNo("特殊")};
    // Covers all seven columns. It reads them back from scmsys, so the columns have to be assigned
    // before this line.
    scmsys.indexes = {plainIndex("メインキー", scmsys.columnNames())};

    Table out = named(QStringLiteral("システム間出"), Home::Work);
    out.columns = {code("キー", 7), code("データ", 255)};
    out.indexes = {{QStringLiteral("メインキー"), {"キー"}, true, true}};

    Table in = named(QStringLiteral("システム間入"), Home::Work);
    in.columns = {code("キー", 7), code("データ", 255), code("データ2", 255)};
    in.indexes = {{QStringLiteral("メインキー"), {"キー"}, true, true}};
    return {scmsys, out, in};
}

}  // namespace

int Table::columnIndex(const QString& columnName) const {
    const QString key = foldName(columnName);
    // The first match wins, so two columns of a table must not have names that fold to the same
    // key. No match gives -1, which column turns into a null pointer.
    for (size_t i = 0; i < columns.size(); ++i)
        if (foldName(columns[i].name) == key) return int(i);
    return -1;
}

const Column* Table::column(const QString& columnName) const {
    const int i = columnIndex(columnName);
    // Points into this table's own vector, so it stays valid for the shared lists but not after a
    // copied Table is changed or destroyed.
    return i < 0 ? nullptr : &columns[size_t(i)];
}

const Index* Table::index(const QString& indexName) const {
    const QString key = foldName(indexName);
    for (const Index& ix : indexes)
        if (foldName(ix.name) == key) return &ix;
    return nullptr;
}

QStringList Table::columnNames() const {
    QStringList names;
    for (const Column& c : columns) names << c.name;
    return names;
}

QString foldName(const QString& name) {
    return foldIdentifier(name);
}

const std::vector<Table>& meetTables() {
    // Built on the first call and never changed afterwards, so references and pointers into the
    // list hold for the rest of the run. connectionTables and workTables work the same way.
    static const std::vector<Table> tables = buildMeetTables();
    return tables;
}

std::vector<const Table*> templateTables() {
    std::vector<const Table*> list;
    for (const Table& t : meetTables())
        if (t.inTemplate) list.push_back(&t);
    return list;
}

int oldTableCount() {
    int n = 0;
    for (const Table* t : templateTables()) {
        // Relies on the older tables standing first in buildMeetTables: it counts 24 and stops at
        // 学種年齢. An older table placed after that one would not be counted.
        if (t->oldColumnCount == 0) break;
        ++n;
    }
    return n;
}

const std::vector<Table>& connectionTables() {
    static const std::vector<Table> tables = buildConnectionTables();
    return tables;
}

const std::vector<Table>& workTables() {
    static const std::vector<Table> tables = buildWorkTables();
    return tables;
}

const Table* findTable(const QString& tableName) {
    const QString key = foldName(tableName);
    // Meet tables are searched first, then the connection's, then the work tables, so a name used
    // in two homes would give the meet's table. An unknown name gives null, which callers have to
    // check.
    for (const auto* list : {&meetTables(), &connectionTables(), &workTables()})
        for (const Table& t : *list)
            if (foldName(t.name) == key) return &t;
    return nullptr;
}

}  // namespace schema
