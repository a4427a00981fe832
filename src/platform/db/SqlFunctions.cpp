/*
 * Gives a SQLite connection a Japanese text ordering and a handful of scalar functions, and offers
 * the same ordering to C++ callers. registerSqlFunctions must run on a connection before its SQL
 * uses these names; SQLite then calls back into the static functions here for each evaluation.
 * Text arguments come in as UTF-16 through textArg and computed text goes back through resultText.
 * The one piece of shared state is the collator, created on first use and kept for the life of the
 * process.
 */
#include "platform/db/SqlFunctions.h"

#include <sqlite3.h>
#include <unicode/ucol.h>

#include <QString>
#include <cmath>

#include "platform/text/TypedDate.h"

namespace {

UCollator* japaneseCollator() {
    static UCollator* collator = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCollator* c = ucol_open("ja", &status);
        if (U_FAILURE(status)) {
            // ICU calls return at once when handed a failed status, so it is cleared before the
            // second open.
            status = U_ZERO_ERROR;
            c = ucol_open("", &status);
        }
        // Secondary strength ignores tertiary differences, so "abc" and "ABC" compare equal, also
        // in UNIQUE indexes and GROUP BY using this collation.
        ucol_setStrength(c, UCOL_SECONDARY);
        return c;
    }();
    return collator;
}

int collateJapanese(void*, int lenA, const void* a, int lenB, const void* b) {
    // SQLite passes lengths in bytes while ICU counts UTF-16 units: "ABC" arrives as 6 and is
    // compared as 3.
    UCollationResult r = ucol_strcoll(japaneseCollator(), static_cast<const UChar*>(a), lenA / 2,
                                      static_cast<const UChar*>(b), lenB / 2);
    return r == UCOL_LESS ? -1 : (r == UCOL_GREATER ? 1 : 0);
}

QString textArg(sqlite3_value* v) {
    const void* p = sqlite3_value_text16(v);
    // Asked for after the text16 call, which may convert the value; the byte count then belongs to
    // that UTF-16 form.
    int n = sqlite3_value_bytes16(v);
    return p ? QString(static_cast<const QChar*>(p), n / 2) : QString();
}

void resultText(sqlite3_context* ctx, const QString& s) {
    // SQLITE_TRANSIENT makes SQLite copy the text, as the QString's buffer may be gone once the
    // callback returns.
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

// The leading number of a text, as the old Val read it: blanks are skipped
// anywhere, digits, one sign at the start, one decimal point.
double valueOfText(const QString& text) {
    QString digits;
    bool seenPoint = false;
    for (QChar ch : text) {
        if (ch == QLatin1Char(' ') || ch == QLatin1Char('\t')) continue;
        // Full-width digits also pass isDigit, so the ASCII limit makes them end the number.
        if (ch.isDigit() && ch.unicode() < 128) {
            digits += ch;
        } else if ((ch == QLatin1Char('-') || ch == QLatin1Char('+')) && digits.isEmpty()) {
            digits += ch;
        } else if (ch == QLatin1Char('.') && !seenPoint) {
            seenPoint = true;
            digits += ch;
        } else {
            // Stops at the first character that doesn't fit: "1-2" gives 1 and "1.5.2" gives 1.5.
            break;
        }
    }
    bool ok = false;
    double d = digits.toDouble(&ok);
    // A lone sign or point, or no digits at all, fails to convert and gives 0.
    return ok ? d : 0.0;
}

void fnIif2(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL && sqlite3_value_double(argv[0]) != 0.0)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_null(ctx);
}

void fnVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(argv[0])); return;
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    double d = valueOfText(textArg(argv[0]));
    // Whole results become integers, so "12" yields 12 and not 12.0; the bound stays below 2^53,
    // up to which doubles hold every integer exactly.
    if (d == std::floor(d) && std::fabs(d) < 9.0e15) sqlite3_result_int64(ctx, qint64(d));
    else sqlite3_result_double(ctx, d);
}

void fnRound(sqlite3_context* ctx, sqlite3_value* v) {
    switch (sqlite3_value_type(v)) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: sqlite3_result_int64(ctx, sqlite3_value_int64(v)); return;
    // nearbyint follows the current rounding mode, by default half to even: 2.5 gives 2, 3.5 gives
    // 4.
    case SQLITE_FLOAT: sqlite3_result_int64(ctx, qint64(std::nearbyint(sqlite3_value_double(v)))); return;
    default: {
        bool ok = false;
        // The whole trimmed text must be a number, so "12ab" gives 0 here although val gives 12.
        double d = textArg(v).trimmed().toDouble(&ok);
        sqlite3_result_int64(ctx, ok ? qint64(std::nearbyint(d)) : 0);
    }
    }
}

void fnCint(sqlite3_context* ctx, int, sqlite3_value** argv) { fnRound(ctx, argv[0]); }

void fnNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL) sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1) sqlite3_result_value(ctx, argv[1]);
    else sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

void fnRtrimBlanks(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Tested first because textArg turns Null into an empty string, which would go back as text.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    QString s = textArg(argv[0]);
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    resultText(ctx, s.left(n));
}

void fnStoredDate(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_TEXT)
        if (const auto date = readTypedDate(textArg(argv[0]))) {
            // Zero-padded fixed width makes text order match date order: "2026/8/1" sorts after
            // "2026/10/1", but "2026/08/01" sorts before "2026/10/01".
            resultText(ctx, date->toString(QStringLiteral("yyyy/MM/dd")));
            return;
        }
    sqlite3_result_value(ctx, argv[0]);
}

}  // namespace

// Goes through the SQL callback itself, doubling the sizes to bytes, so sorting in memory agrees
// with ORDER BY.
int compareJapanese(const QString& a, const QString& b) {
    return collateJapanese(nullptr, int(a.size() * 2), a.utf16(), int(b.size() * 2), b.utf16());
}

void registerSqlFunctions(sqlite3* db) {
    sqlite3_create_collation(db, "JAPANESE", SQLITE_UTF16, nullptr, collateJapanese);
    // SQLITE_DETERMINISTIC promises equal results for equal arguments, so a function added with
    // these flags must not depend on changing state.
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "iif", 2, flags, nullptr, fnIif2, nullptr, nullptr);
    sqlite3_create_function(db, "val", 1, flags, nullptr, fnVal, nullptr, nullptr);
    sqlite3_create_function(db, "cint", 1, flags, nullptr, fnCint, nullptr, nullptr);
    sqlite3_create_function(db, "clng", 1, flags, nullptr, fnCint, nullptr, nullptr);
    // SQLite tells functions apart by name and argument count, hence one registration per form of
    // nz.
    sqlite3_create_function(db, "nz", 1, flags, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(db, "nz", 2, flags, nullptr, fnNz, nullptr, nullptr);
    sqlite3_create_function(db, "rtrimb", 1, flags, nullptr, fnRtrimBlanks, nullptr, nullptr);
    sqlite3_create_function(db, "storeddate", 1, flags, nullptr, fnStoredDate, nullptr, nullptr);
}
