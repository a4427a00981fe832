/*
 * Converts between code numbers and texts from three sources: fixed label arrays, packed
 * fixed-width strings and the mt tables of the open meet database. funGet_CtoS and funGet_StoC
 * share one code-text cache, and a look-up in either direction can fill it for the other.
 * funCodeName keeps a separate store per thread. Where a function returns an optional, a missing
 * value means the error has already been shown; funGakuName instead passes a DbError on.
 */
#include "common/CodeTables.h"

#include <QHash>

#include <array>
#include <cmath>
#include <limits>

#include "common/Messages.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/IdentifierFold.h"

namespace {

// ---- Fixed labels ----

struct Label {
    int code;
    const char16_t* text;
};

const std::array<Label, 3> kSexLabels = {{{1, u"男子"}, {2, u"女子"}, {3, u"混合"}}};
const std::array<Label, 3> kSideLabels = {{{0, u"なし"}, {1, u"A面"}, {2, u"B面"}}};
const std::array<Label, 3> kHalfDayLabels = {{{0, u"なし"}, {1, u"午前"}, {2, u"午後"}}};

// A null result also steers funMojiCov, which then goes on to the kinds that are not fixed labels.
const std::array<Label, 3>* labelsOf(const QString& kind) {
    if (kind == u"性別") return &kSexLabels;
    if (kind == u"競技面") return &kSideLabels;
    if (kind == u"午前午後") return &kHalfDayLabels;
    return nullptr;
}

// ---- Fixed-width names of the exchange files ----

struct PackedNames {
    int width;   // bytes of one name
    int count;   // codes 1..count
    const char16_t* packed;
};

// Kinds 1 and 2 fill their names with full-width blanks, the others are exact.
const PackedNames* packedNamesOf(int kind) {
    // Names are cut by byte position, so each must fill its width exactly: five full-width
    // characters make 10 bytes here. One character too few would shift every later name.
    static const PackedNames kRound{10, 6,
                                    u"予選　　　タイム決勝Ｂ決勝　　Ａ決勝　　決勝　　　スイムオフ"};
    static const PackedNames kStroke{
        14, 7,
        u"自由形　　　　背泳ぎ　　　　平泳ぎ　　　　バタフライ　　個人メドレー　リレー　　　　メドレーリレー"};
    static const PackedNames kSex{4, 3, u"男子女子混合"};
    static const PackedNames kSchool{4, 6, u"学童中学高校大学一般高専"};
    static const PackedNames kSchool6{4, 6, u"小学中学高校大学一般高専"};
    switch (kind) {
    case 1: return &kRound;
    case 2: return &kStroke;
    case 3: return &kSex;
    case 5: return &kSchool;
    case 6: return &kSchool6;
    default: return nullptr;
    }
}

// Four characters for each of codes 1 to 8, right-aligned. 1500 fills its field, which is why it
// follows 800 without a blank.
const char16_t kDistances[] = u"  25  50 100 200 400 8001500 300";

// The part of a "code:label" item before the first colon as a 32-bit integer (rounded
// as the old conversion did); nothing when it is not a number or does not fit.
std::optional<qint32> comboCode(const QString& item) {
    // An item without a colon is taken whole, so "3:平泳ぎ" and "3" both give 3.
    const QString part = item.section(u':', 0, 0);
    const std::optional<double> value = numericValue(part);
    if (!value) return std::nullopt;
    return toInt32Rounded(*value);
}

}  // namespace

QString funMojiOut(const QString& kind, const QVariant& code) {
    if (isNullValue(code) || isBlankText(vbCStr(code))) return QString();
    const auto* labels = labelsOf(kind);
    if (!labels) return QString();
    // The code is compared as a double and not rounded, so 1.5 matches no label and gives "".
    const std::optional<double> number = numericValue(vbCStr(code));
    if (!number) return QString();
    for (const Label& label : *labels)
        if (*number == label.code) return QString::fromUtf16(label.text);
    return QString();
}

namespace {

QString codeNameOf(qint16 kind, qint16 code) {
    if (kind == 4) {
        if (code < 1 || code > 8) return QStringLiteral("    m");
        // Code 2 starts at character 4 and gives "  50m"; code 7 starts at 24 and gives "1500m".
        return QString::fromUtf16(kDistances).mid((code - 1) * 4, 4) + u'm';
    }
    const PackedNames* names = packedNamesOf(kind);
    if (!names) return QString();
    if (code < 1 || code > names->count) return vbSpace(names->width);
    // The start is a byte position counted from 1. Stroke code 3 starts at (3 - 1) * 14 + 1 = 29,
    // after two names of 14 bytes.
    return funMidB(QString::fromUtf16(names->packed), (code - 1) * names->width + 1, names->width);
}

}  // namespace

QString funCodeName(qint16 kind, qint16 code) {
    // The names are constant: each is cut from its packed text once (a whole meet's
    // swimmers and results are named here when they are restored or exported).
    thread_local QHash<quint32, QString> known;
    // The kind fills the upper 16 bits and the code the lower, so kind 2 with code 3 becomes
    // 131075. The step through quint16 keeps the sign bits of a negative code out of the kind's
    // half.
    const quint32 key = quint32(quint16(kind)) << 16 | quint16(code);
    const auto found = known.constFind(key);
    if (found != known.constEnd()) return *found;
    // Blank results for codes out of range are kept as well. Being one per thread, the hash needs
    // no lock.
    return *known.insert(key, codeNameOf(kind, code));
}

namespace {

// The mt1100 / mt1200 code of a stroke or distance text: the iSort of the first row
// whose right-trimmed text equals the text as passed; Null when there is none.
QVariant codeOfStoredText(const QString& table, const QString& textColumn, const QString& text) {
    Recordset rs = gdbMain.OpenRecordset(
        QStringLiteral("SELECT iSort FROM %1 WHERE RTRIM(%2) = ?").arg(quoteIdentifier(table), textColumn), {text},
        dbOpenForwardOnly);
    // Null here means "not found". funMojiCov passes it on as a valid answer, distinct from the
    // missing value it returns after an error.
    if (rs.Eof()) return QVariant();
    return rs.value(QStringLiteral("iSort"));
}

QVariant labelCode(const std::array<Label, 3>& labels, const QString& text) {
    // The comparison is exact, so a label with surrounding blanks does not match. Unlike the table
    // look-up, a miss gives an empty string and not Null.
    for (const Label& label : labels)
        if (text == label.text) return label.code;
    return QString();
}

}  // namespace

QString comboLabelPart(const QString& item) {
    // Later colons belong to the label: "2:A:B" gives "A:B".
    const qsizetype colon = item.indexOf(u':');
    return colon < 0 ? QString() : item.mid(colon + 1);
}

std::optional<QVariant> funMojiCov(const QString& kind, const QVariant& text) {
    const QString value = vbCStr(text);
    // Blank text is settled before the kinds are told apart. That is why a blank "ComboSplit" item
    // gives 0 and does not end in the type error below.
    if (isNullValue(text) || isBlankText(value)) {
        if (kind == u"性別" || kind == u"種目" || kind == u"距離") return 1;
        if (kind == u"ComboSplit" || kind == u"競技面" || kind == u"午前午後") return 0;
        return QString();
    }
    // Returns even when the label is unknown, so the fixed kinds never reach the database.
    if (const auto* labels = labelsOf(kind)) return labelCode(*labels, value);
    try {
        if (kind == u"種目") return codeOfStoredText(QStringLiteral("mt1100"), QStringLiteral("sKind"), value);
        if (kind == u"距離") return codeOfStoredText(QStringLiteral("mt1200"), QStringLiteral("sDis"), value);
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funMojiCov"), e.number(), e.description());
        return std::nullopt;
    }
    if (kind == u"ComboSplit") {
        // Text before the colon that is no number, or one too large for 32 bits, is reported as a
        // type mismatch.
        const std::optional<qint32> code = comboCode(value);
        if (!code) {
            showTrappedError(QStringLiteral("funMojiCov"), 13, QStringLiteral("型が一致しません。"));
            return std::nullopt;
        }
        return *code;
    }
    if (kind == u"ComboSplit2") return comboLabelPart(value);
    return QString();
}

// ---- The code tables and the program-wide cache ----

namespace {

constexpr int kCacheSize = 11;  // kinds and codes 0 to 10

using CodeTextCache = std::array<std::array<QString, kCacheSize>, kCacheSize>;

CodeTextCache& codeTextCache() {
    static CodeTextCache cache;
    return cache;
}

struct CodeTable {
    const char* table;
    const char* textColumn;
};

// The table of kinds 1 to 4; nullptr for any other kind.
const CodeTable* codeTableOf(int kind) {
    // The order is the mapping: kind 1 is the first entry, kind 3 the third (mt1300). Inserting a
    // row would renumber the kinds after it.
    static const CodeTable kTables[] = {
        {"mt1100", "sKind"}, {"mt1200", "sDis"}, {"mt1300", "sGaku"}, {"mt1400", "sYoketu"}};
    return kind >= 1 && kind <= 4 ? &kTables[kind - 1] : nullptr;
}

// Has to be asked before a kind or code is used as a subscript, as the arrays do no range check of
// their own.
bool inCache(int index) { return index >= 0 && index < kCacheSize; }

// The rows of the table whose code (byCode) or trimmed text equals value.
Recordset openCodeTable(const CodeTable& t, bool byCode, const QVariant& value) {
    const QString text = QLatin1String(t.textColumn);
    const QString condition = byCode ? QStringLiteral("iSort = ?") : QStringLiteral("TRIM(") + text + QStringLiteral(") = ?");
    // The alias fld1 lets callers read the text without knowing which column the kind uses. The
    // searched value is bound, while the names come from the fixed table above.
    const QString sql = QStringLiteral("SELECT ") + text + QStringLiteral(" AS fld1, iSort FROM ") +
                        quoteIdentifier(QLatin1String(t.table)) + QStringLiteral(" WHERE ") + condition;
    return gdbMain.OpenRecordset(sql, {value}, dbOpenSnapshot);
}

}  // namespace

void clearCodeTextCache() {
    for (auto& row : codeTextCache()) row.fill(QString());
}

std::optional<QString> funGet_CtoS(qint16 kind, qint16 code) {
    const CodeTable* table = codeTableOf(kind);
    // A code above 10 gives "" without a query, even if the table has a row for it.
    if (!table || !inCache(code)) return QString();
    // A reference, so the assignment further down fills the shared cache itself.
    QString& cached = codeTextCache()[kind][code];
    // A blank entry means "not loaded yet". A code whose stored text is blank, or which has no
    // row, is therefore queried again on every call.
    if (!isBlankText(cached)) return vbTrim(cached);
    try {
        Recordset rs = openCodeTable(*table, true, code);
        if (rs.Eof()) return QString();
        cached = vbTrim(vbCStr(rs.value(QStringLiteral("fld1"))));
        return cached;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funGet_CtoS"), e.number(), e.description());
        return std::nullopt;
    }
}

std::optional<qint16> funGet_StoC(qint16 kind, const QString& text) {
    const QString trimmed = vbTrim(text);
    // Has to come before the cache search: unfilled entries are empty and would all equal a blank
    // text.
    if (trimmed.isEmpty()) return 99;
    if (!inCache(kind)) {
        // The cache has no row for such a kind.
        showSubscriptError(QStringLiteral("funGet_StoC"));
        return std::nullopt;
    }
    int fromCache = 0;
    // There is no early exit, so the highest matching code wins. Code 0 cannot be told from "not
    // found" and goes on to the table query.
    for (int code = 0; code < kCacheSize; ++code)
        if (vbTrim(codeTextCache()[kind][code]) == trimmed) fromCache = code;
    if (fromCache != 0) return static_cast<qint16>(fromCache);

    // Kinds 0 and 5 to 10 have a cache row but no table. Nothing fills those rows, so every
    // non-blank text ends here with -1.
    const CodeTable* table = codeTableOf(kind);
    if (!table) return -1;
    try {
        Recordset rs = openCodeTable(*table, false, trimmed);
        if (rs.Eof()) return kind == 3 && trimmed == u"学童" ? 1 : 99;
        const QVariant sort = rs.value(QStringLiteral("iSort"));
        // A row without a code is treated like a text that was not found.
        if (isNullValue(sort)) return 99;
        const qint16 code = static_cast<qint16>(sort.toInt());
        // Codes beyond the cache are returned without being kept.
        if (inCache(code)) codeTextCache()[kind][code] = vbTrim(vbCStr(rs.value(QStringLiteral("fld1"))));
        return code;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funGet_StoC"), e.number(), e.description());
        return std::nullopt;
    }
}

QString funGakuName(const QVariant& code) {
    const QString text = vbTrim(vbCStr(code));
    if (text.isEmpty()) return QStringLiteral("一般");
    const std::optional<double> number = numericValue(text);
    // Numeric text is bound as a number to compare with iSort by value; other text is bound as it
    // stands.
    const QVariant key = number ? QVariant(*number) : QVariant(text);
    // Asks the table each time and bypasses the code-text cache, so codes above 10 are found too.
    Recordset rs = gdbMain.OpenRecordset(QStringLiteral("SELECT sGaku FROM mt1300 WHERE iSort = ?"), {key},
                                         dbOpenSnapshot);
    if (rs.Eof()) return QStringLiteral("一般");
    return vbCStr(rs.value(QStringLiteral("sGaku")));
}
