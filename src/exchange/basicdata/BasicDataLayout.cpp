/*
 * Describes the basic-data files as one table in memory: small builders set the flags of a column,
 * file builders line the columns up by position, and makeKinds joins files, screen texts and write
 * marks into seven kinds. The table is built at the first call of basicKinds and handed out by
 * const reference after that. The order of the columns in a builder is also the order of the names
 * in basicHeaderLine, so moving an entry changes the file format.
 */
#include "exchange/basicdata/BasicDataLayout.h"

#include <QStringList>

namespace {

// The table column takes the header's name unless a second one is given, as for 所属名称１, whose digit
// is full-width in the file and half-width in the table.
BasicColumn col(const char16_t* header, const char16_t* column = nullptr) {
    BasicColumn c;
    c.header = QString::fromUtf16(header);
    c.column = column ? QString::fromUtf16(column) : c.header;
    return c;
}
// Sets only the demand for a value. That no two lines may share it comes from BasicFile::key,
// which the file builder names separately.
BasicColumn key(const char16_t* header) {
    BasicColumn c = col(header);
    c.required = true;
    return c;
}
BasicColumn zeroWhenNull(const char16_t* header, const char16_t* column) {
    BasicColumn c = col(header, column);
    c.zeroWhenNull = true;
    return c;
}
// Takes and returns a column by value, so that flags can be stacked:
// swimmer(zeroWhenEmpty(col(...))) carries both.
BasicColumn zeroWhenEmpty(BasicColumn c) {
    c.zeroWhenEmpty = true;
    return c;
}
BasicColumn zeroUnlessNumber(const char16_t* header) {
    BasicColumn c = col(header);
    c.zeroUnlessNumber = true;
    return c;
}
BasicColumn swimmer(BasicColumn c) {
    c.swimmer = true;
    return c;
}
BasicColumn entryTime() {
    BasicColumn c = col(u"エントリータイム");
    c.time = true;
    return c;
}

// The UID is the key, so two lines may carry the same 競技番号. In the last two columns a text that is
// no number counts as 0 and not as a fault.
BasicFile programmeFile() {
    return {QStringLiteral("R5Prog.txt"), QStringLiteral("プログラム"),
            {key(u"UID"), col(u"競技番号"), col(u"印刷用番号"), col(u"組"), col(u"種目"), col(u"距離"), col(u"クラス番号"),
             col(u"性別"), col(u"予決"), col(u"lYosenUID"), zeroUnlessNumber(u"競技面"), zeroUnlessNumber(u"午前午後")},
            QStringLiteral("UID")};
}

// The three 所属 numbers and the two 団体 numbers are the five columns written as 0 when Null.
BasicFile swimmerFile() {
    return {QStringLiteral("R5Sensyu.txt"), QStringLiteral("選手マスター"),
            {key(u"選手番号"), col(u"性別"), col(u"氏名"), col(u"カナ"), col(u"主所属"),
             zeroWhenNull(u"所属１", u"所属1"), col(u"所属名称１", u"所属名称1"), col(u"所属名称１カナ", u"所属名称1カナ"),
             zeroWhenNull(u"所属２", u"所属2"), col(u"所属名称２", u"所属名称2"), col(u"所属名称２カナ", u"所属名称2カナ"),
             zeroWhenNull(u"所属３", u"所属3"), col(u"所属名称３", u"所属名称3"), col(u"所属名称３カナ", u"所属名称3カナ"),
             col(u"学校"), col(u"学年"), col(u"生年月日"), zeroWhenNull(u"団体番号", u"団体番号"), col(u"日水連コード"),
             col(u"検索コード"), zeroWhenNull(u"加盟団体番号", u"加盟団体番号"), col(u"新日水連コード"), col(u"登録団体")},
            QStringLiteral("選手番号")};
}

// There is no key, since one swimmer may stand on several lines, one for each entry. The swimmer
// number is required and must also belong to a swimmer of the meet.
BasicFile entryFile() {
    BasicColumn number = swimmer(col(u"選手番号"));
    number.required = true;
    return {QStringLiteral("R5Entry.txt"), QStringLiteral("エントリー"),
            {col(u"種目番号", u"種目"), col(u"距離"), col(u"クラス番号"), number, col(u"性別"), entryTime(), col(u"不参加")},
            QString()};
}

// The four legs carry two flags: an empty leg stands for 0, a filled one is a swimmer's number.
BasicFile teamFile() {
    BasicColumn number = zeroWhenEmpty(col(u"チーム番号"));
    number.required = true;
    return {QStringLiteral("R5Team.txt"), QStringLiteral("チームマスター"),
            {number, col(u"チーム名"), zeroWhenEmpty(col(u"所属番号")), swimmer(zeroWhenEmpty(col(u"第１泳者", u"第1泳者"))),
             swimmer(zeroWhenEmpty(col(u"第２泳者", u"第2泳者"))), swimmer(zeroWhenEmpty(col(u"第３泳者", u"第3泳者"))),
             swimmer(zeroWhenEmpty(col(u"第４泳者", u"第4泳者"))), zeroWhenEmpty(col(u"加盟団体番号")), col(u"学校"),
             zeroWhenEmpty(col(u"クラス番号")), col(u"ヨミガナ"), col(u"種目"), col(u"距離"), col(u"性別"), entryTime(),
             col(u"不参加"), col(u"登録団体")},
            QStringLiteral("チーム番号")};
}

// The three-column shape of kinds 4, 5 and 6. One argument names both the required column and the
// unique key, so the two cannot drift apart.
BasicFile namedFile(const QString& name, const QString& table, const char16_t* number, const char16_t* text,
                    const char16_t* kana) {
    return {name, table, {key(number), col(text), col(kana)}, QString::fromUtf16(number)};
}

BasicFile pointFile() {
    BasicFile f{QStringLiteral("R5Point.txt"), QStringLiteral("SWPNT"), {}, QStringLiteral("FLDA")};
    // The letters A to V follow one another in UTF-16, so the loop yields 22 columns, FLDA to
    // FLDV; only FLDA, the key, is required.
    for (char16_t c = u'A'; c <= u'V'; ++c) {
        BasicColumn column;
        column.header = column.column = QStringLiteral("FLD") + QChar(c);
        column.required = c == u'A';
        f.columns.push_back(column);
    }
    return f;
}

std::vector<BasicKind> makeKinds() {
    auto kind = [](int index, const char16_t* caption, const char16_t* overwrite, const char16_t* data,
                   const char16_t* failure, const char16_t* importData, std::vector<BasicFile> files,
                   std::vector<qint16> marks) {
        BasicKind k;
        k.index = index;
        k.caption = QString::fromUtf16(caption);
        k.overwriteName = QString::fromUtf16(overwrite);
        k.exportRunning = QString::fromUtf16(data) + QStringLiteral("を出力中…");
        k.exportFailure = QString::fromUtf16(failure);
        k.importRunning = QString::fromUtf16(importData) + QStringLiteral("を取込中…");
        // Kind 1 ends without the ellipsis, "プログラムデータの取込に失敗しました"; kinds 2 to 7 end in "…".
        k.importFailure = QString::fromUtf16(importData) + QStringLiteral("の取込に失敗しました") +
                          (index == 1 ? QString() : QStringLiteral("…"));
        k.files = std::move(files);
        k.marks = std::move(marks);
        return k;
    };
    // Each kind must stand at its index minus one, because basicKind goes by position and does not
    // look at the index field.
    return {
        // The programme as its screen holds it: events, heats and set-up.
        kind(1, u"大会プログラムデータ", u"大会プログラムデータ", u"プログラムデータ", u"プログラム出力", u"プログラムデータ",
             {programmeFile()}, {1013, 1016, 1001}),
        kind(2, u"選手・エントリーデータ", u"選手名・エントリー情報", u"選手・エントリーデータ", u"選手名・エントリー出力",
             u"選手・エントリーデータ", {swimmerFile(), entryFile()}, {1020, 1009}),
        // The relay teams are the swimmers' data: no mark of their own.
        kind(3, u"チーム", u"チーム名", u"チームデータ", u"チーム名出力", u"チームデータ", {teamFile()}, {1020}),
        kind(4, u"地域団体名", u"地域団体名", u"地域団体名データ", u"地域団体名出力", u"地域団体データ",
             {namedFile(QStringLiteral("R5AriaDantai.txt"), QStringLiteral("団体"), u"団体番号", u"団体名", u"カナ")}, {1022}),
        kind(5, u"所属名", u"所属名", u"所属名データ", u"所属名出力", u"所属名データ",
             {namedFile(QStringLiteral("R5Syozoku.txt"), QStringLiteral("所属"), u"所属番号", u"所属名", u"ヨミガナ")}, {1017}),
        kind(6, u"クラス", u"クラスデータ", u"クラスデータ", u"クラス出力", u"クラスデータ",
             {namedFile(QStringLiteral("R5Class.txt"), QStringLiteral("クラス"), u"番号", u"クラス名称", u"カナ")}, {1010}),
        kind(7, u"ポイント", u"ポイントデータ", u"ポイントデータ", u"ポイント出力", u"ポイントデータ", {pointFile()}, {1006}),
    };
}

}  // namespace

// The static is built once and lives until the program ends, so a pointer to one of its files
// stays valid.
const std::vector<BasicKind>& basicKinds() {
    static const std::vector<BasicKind> kinds = makeKinds();
    return kinds;
}

// Index 1 is element 0. An index of 0 or 8 throws std::out_of_range through at(), the 0 because
// the subtraction wraps to a huge size_t.
const BasicKind& basicKind(int index) { return basicKinds().at(size_t(index - 1)); }

// The names have no comma after the last one, unlike the values of the data lines: the class file
// gives "番号,クラス名称,カナ". The line end is left to the caller.
QString basicHeaderLine(const BasicFile& file) {
    QStringList names;
    for (const BasicColumn& c : file.columns) names << c.header;
    return names.join(u',');
}
