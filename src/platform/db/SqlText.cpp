/*
 * Turns query and criteria texts of the old engine into SQL for SQLite and answers a few questions
 * about such texts. tokenize cuts a text into pieces without losing a character; the rewriters
 * walk that list by index, look past blanks at the neighbouring tokens, and copy a token as it
 * stands unless a rule replaces it. parameterNames and rewriteSql first take the PARAMETERS head
 * off through splitParameters. What is a table, column or field is known only to the callbacks
 * passed in, and nothing but a constant word list is kept between calls.
 */
#include "platform/db/SqlText.h"

#include <sqlite3.h>

#include <QDate>

#include "platform/db/IdentifierFold.h"

namespace sqltext {

namespace {

// Characters from 0x80 up all count, so Japanese names and both halves of a surrogate pair stay
// inside one word. The wide space U+3000 lies in that range too, so tokenize has to test for a
// space before it tests for a word.
bool isWordChar(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$') || c.unicode() >= 0x80;
}

bool isBlankToken(const Token& t) { return t.kind == Token::Space || t.kind == Token::Comment; }

// The answer follows the keyword list built into the linked SQLite and ignores case. The length
// passed is that of the UTF-8 bytes, not of the QString.
bool isKeyword(const QString& word) {
    QByteArray w = word.toUtf8();
    return sqlite3_keyword_check(w.constData(), int(w.size())) != 0;
}

// SQLite itself matches names ignoring ASCII case only.
bool sameForSqlite(const QString& a, const QString& b) {
    if (a.size() != b.size()) return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        QChar x = a.at(i), y = b.at(i);
        if (x == y) continue;
        // Only ASCII letters may differ in case: "id" matches "ID", but full-width "ａ" and "Ａ" lie
        // above 127 and count as different names.
        if (x.unicode() < 128 && y.unicode() < 128 && x.toLower() == y.toLower()) continue;
        return false;
    }
    return true;
}

// O'Brien comes back as 'O''Brien'; without the doubling the literal would end at the inner
// apostrophe.
QString quoteString(const QString& s) {
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

// A name is written bare when SQLite reads it back as the same identifier.
QString writeName(const QString& name) {
    // A leading digit forces quotes, so "1組" is never written bare, although tokenize reads it as
    // a word.
    bool bare = !name.isEmpty() && !name.at(0).isDigit();
    // A dollar sign counts as a word character when reading but still forces quotes when writing.
    for (QChar c : name)
        if (!isWordChar(c) || c == QLatin1Char('$')) bare = false;
    static const QStringList reserved = {u"select"_qs, u"from"_qs, u"where"_qs, u"order"_qs, u"group"_qs,
                                         u"by"_qs, u"and"_qs, u"or"_qs, u"not"_qs, u"in"_qs, u"is"_qs,
                                         u"null"_qs, u"as"_qs, u"on"_qs, u"join"_qs, u"table"_qs,
                                         u"index"_qs, u"values"_qs, u"set"_qs, u"like"_qs, u"between"_qs};
    // The list holds lower-case words, so the name is lowered for the test: a column called Order
    // is quoted.
    if (bare && reserved.contains(name.toLower())) bare = false;
    return bare ? name : quoteIdentifier(name);
}

QString unquote(const Token& t) {
    if (t.kind == Token::BracketName) return t.text.mid(1, t.text.size() - 2);
    if (t.kind == Token::QuotedName) {
        QString inner = t.text.mid(1, t.text.size() - 2);
        QChar q = t.text.at(0);
        // A doubled quote character inside stands for one. The character is taken from the token
        // itself, so this serves both double quotes and backticks.
        inner.replace(QString(2, q), QString(q));
        return inner;
    }
    return t.text;
}

// Expects the type words of one declaration, trimmed. Names not listed here go on to
// fieldTypeFromDeclared in their original case.
FieldType typeOfDeclaration(const QString& word) {
    QString w = word.toUpper();
    if (w == u"TEXT" || w == u"STRING" || w == u"CHAR" || w == u"VARCHAR") return dbText;
    if (w == u"MEMO") return dbMemo;
    if (w == u"LONG") return dbLong;
    if (w == u"INTEGER" || w == u"SHORT") return dbInteger;
    if (w == u"BYTE") return dbByte;
    if (w == u"BIT" || w == u"YESNO" || w == u"BOOLEAN") return dbBoolean;
    if (w == u"SINGLE") return dbSingle;
    if (w == u"DOUBLE" || w == u"IEEEDOUBLE" || w == u"FLOAT") return dbDouble;
    if (w == u"CURRENCY") return dbCurrency;
    if (w == u"DATETIME" || w == u"DATE") return dbDate;
    return fieldTypeFromDeclared(word);
}

}  // namespace

// The order of the branches matters: comments are tried before the symbols - and /, and numbers
// before words. Each branch moves i on by at least one character, so the loop ends on any input,
// and the pieces lie end to end.
QList<Token> tokenize(const QString& sql) {
    QList<Token> out;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    auto push = [&](Token::Kind k, qsizetype from, qsizetype to) { out.append({k, sql.mid(from, to - from)}); };
    while (i < n) {
        QChar c = sql.at(i);
        qsizetype start = i;
        if (c.isSpace()) {
            while (i < n && sql.at(i).isSpace()) ++i;
            push(Token::Space, start, i);
        } else if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            while (i < n && sql.at(i) != QLatin1Char('\n')) ++i;
            push(Token::Comment, start, i);
        } else if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
            // An unclosed comment runs to the end of the text instead of failing; quotes and
            // brackets below do the same.
            i = end < 0 ? n : end + 2;
            push(Token::Comment, start, i);
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            ++i;
            while (i < n) {
                if (sql.at(i) == c) {
                    // Two quote characters in a row are one quoted character, not the end:
                    // 'O''Brien' is a single String token.
                    if (i + 1 < n && sql.at(i + 1) == c) {
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            push(c == QLatin1Char('\'') ? Token::String : Token::QuotedName, start, i);
        } else if (c == QLatin1Char('[')) {
            qsizetype end = sql.indexOf(QLatin1Char(']'), i + 1);
            i = end < 0 ? n : end + 1;
            push(Token::BracketName, start, i);
        } else if (c == QLatin1Char('?')) {
            // A bare ? and a numbered ?12 are both one token; rewriteSql tells them from named
            // parameters by this first character.
            ++i;
            while (i < n && sql.at(i).isDigit()) ++i;
            push(Token::Parameter, start, i);
        } else if ((c == QLatin1Char(':') || c == QLatin1Char('@')) && i + 1 < n && isWordChar(sql.at(i + 1))) {
            ++i;
            while (i < n && isWordChar(sql.at(i))) ++i;
            push(Token::Parameter, start, i);
        } else if (c.isDigit() && c.unicode() < 128) {
            while (i < n && (sql.at(i).isDigit() || sql.at(i) == QLatin1Char('.')) && sql.at(i).unicode() < 128) ++i;
            if (i < n && (sql.at(i) == QLatin1Char('e') || sql.at(i) == QLatin1Char('E'))) {
                qsizetype j = i + 1;
                if (j < n && (sql.at(j) == QLatin1Char('+') || sql.at(j) == QLatin1Char('-'))) ++j;
                // The e belongs to the number only when digits follow, with or without a sign.
                // "1e5" is a Number, while in "2em" i stays on the e and the test below makes the
                // whole a Word.
                if (j < n && sql.at(j).isDigit()) {
                    i = j;
                    while (i < n && sql.at(i).isDigit()) ++i;
                }
            }
            // A word that starts with digits ("1組") is a word.
            if (i < n && isWordChar(sql.at(i)) && !sql.at(i).isDigit()) {
                while (i < n && isWordChar(sql.at(i))) ++i;
                push(Token::Word, start, i);
            } else {
                push(Token::Number, start, i);
            }
        } else if (isWordChar(c)) {
            while (i < n && isWordChar(sql.at(i))) ++i;
            push(Token::Word, start, i);
        } else {
            ++i;
            // Two-character operators stay one symbol.
            if (i < n) {
                // For "<>" start is on < and i already past it; a match moves i once more, so both
                // characters land in one token. Otherwise the symbol is a single character, also
                // for characters SQL does not know.
                QString two = sql.mid(start, 2);
                if (two == u"<>" || two == u"<=" || two == u">=" || two == u"!=" || two == u"==" || two == u"||")
                    ++i;
            }
            push(Token::Symbol, start, i);
        }
    }
    return out;
}

// Plain words take a short path with one scan; quoted or bracketed names, texts with outer blanks
// and texts starting with a digit go through tokenize. The word SELECT alone is refused on both
// paths, since it begins a statement and names nothing.
QString loneName(const QString& sql) {
    // A text that starts with a word (not a number) is one name only when it is all
    // word: decided without tokenizing a whole statement.
    if (!sql.isEmpty() && isWordChar(sql.front()) && !sql.front().isSpace() &&
        !(sql.front().isDigit() && sql.front().unicode() < 128) && !sql.back().isSpace()) {
        for (QChar c : sql)
            if (!isWordChar(c)) return QString();
        return sql.compare(u"select", Qt::CaseInsensitive) == 0 ? QString() : sql;
    }
    QList<Token> tokens = tokenize(sql.trimmed());
    // An empty text gives no tokens and "a b" gives three, so both return an empty name.
    if (tokens.size() != 1) return QString();
    const Token& t = tokens.first();
    if (t.kind != Token::Word && t.kind != Token::BracketName && t.kind != Token::QuotedName) return QString();
    if (t.kind == Token::Word && t.text.compare(u"select", Qt::CaseInsensitive) == 0) return QString();
    return unquote(t);
}

// The offset must lie between tokens. From inside a string or comment the rest would be cut
// differently and the answer would be wrong.
bool onlySeparatorsFrom(const QString& sql, qsizetype offset) {
    for (const Token& t : tokenize(sql.mid(offset))) {
        if (t.kind == Token::Space || t.kind == Token::Comment) continue;
        if (t.kind == Token::Symbol && t.text == u";") continue;
        return false;
    }
    return true;
}

// Scans backwards over marks, commas, parentheses and plain spaces, so a long list of rows costs
// no tokens. Numbered marks such as ?1 or a line break among the rows stop the scan early, and the
// answer is -1.
qsizetype rowsOfMarksFrom(const QString& sql) {
    if (!sql.endsWith(QLatin1Char(')'))) return -1;
    qsizetype from = sql.size();
    for (; from > 0; --from) {
        const char16_t c = sql.at(from - 1).unicode();
        if (c != u'?' && c != u',' && c != u'(' && c != u')' && c != u' ') break;
    }
    // The marks follow the word VALUES, and the word is no part of a string, name or comment.
    const QStringView head = QStringView(sql).first(from);
    // This cheap test comes first, so that only texts which can match are tokenized. It also
    // ensures that the token list below is not empty.
    if (!head.endsWith(u"VALUES", Qt::CaseInsensitive)) return -1;
    const QList<Token> tokens = tokenize(head.toString());
    // The last token decides: "MYVALUES" is one longer word and "-- VALUES" is a comment, and
    // neither counts.
    if (tokens.last().kind != Token::Word || tokens.last().text.compare(u"VALUES", Qt::CaseInsensitive) != 0) return -1;
    return from;
}

// For "PARAMETERS a Long, [b c] Text; SELECT 1" this returns a as dbLong and "b c" as dbText, and
// sets *body to "SELECT 1". Without the leading word the text goes to *body unchanged, not even
// trimmed. body must not be null.
QList<ParameterDecl> splitParameters(const QString& sql, QString* body) {
    QList<ParameterDecl> decls;
    QList<Token> tokens = tokenize(sql);
    int i = 0;
    while (i < tokens.size() && isBlankToken(tokens[i])) ++i;
    if (i >= tokens.size() || tokens[i].kind != Token::Word ||
        tokens[i].text.compare(u"PARAMETERS", Qt::CaseInsensitive) != 0) {
        *body = sql;
        return decls;
    }
    ++i;
    ParameterDecl current;
    bool haveName = false;
    QString typeWords;
    // Closes one declaration and resets the state for the next. With no name read, as between two
    // commas, nothing is added.
    auto finish = [&] {
        if (haveName) {
            current.type = typeOfDeclaration(typeWords.trimmed());
            decls.append(current);
        }
        current = ParameterDecl();
        haveName = false;
        typeWords.clear();
    };
    for (; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (isBlankToken(t)) continue;
        if (t.kind == Token::Symbol && t.text == u";") {
            finish();
            // Steps past the semicolon by hand, since break skips the loop's own increment; the
            // body is collected from this index on.
            ++i;
            break;
        }
        if (t.kind == Token::Symbol && t.text == u",") {
            finish();
            continue;
        }
        if (!haveName) {
            current.name = unquote(t);
            // Only words count towards the type, so a size is dropped: "Text(50)" yields "Text".
            haveName = true;
        } else if (t.kind == Token::Word) {
            typeWords += t.text + QLatin1Char(' ');
        }
    }
    QString rest;
    for (; i < tokens.size(); ++i) rest += tokens[i].text;
    *body = rest.trimmed();
    return decls;
}

namespace {

// The index of the previous non-blank token, or -1.
int previousToken(const QList<Token>& tokens, int i) {
    for (int j = i - 1; j >= 0; --j)
        if (!isBlankToken(tokens[j])) return j;
    return -1;
}

int nextToken(const QList<Token>& tokens, int i) {
    for (int j = i + 1; j < tokens.size(); ++j)
        if (!isBlankToken(tokens[j])) return j;
    return -1;
}

bool isNameToken(const Token& t) {
    return t.kind == Token::Word || t.kind == Token::BracketName || t.kind == Token::QuotedName;
}

// The qualifier before "name" when the text reads "qualifier.name".
QString qualifierOf(const QList<Token>& tokens, int i) {
    int dot = previousToken(tokens, i);
    if (dot < 0 || tokens[dot].kind != Token::Symbol || tokens[dot].text != u".") return QString();
    int q = previousToken(tokens, dot);
    if (q < 0 || !isNameToken(tokens[q])) return QString();
    return unquote(tokens[q]);
}

bool followedByParenthesis(const QList<Token>& tokens, int i) {
    int j = nextToken(tokens, i);
    return j >= 0 && tokens[j].kind == Token::Symbol && tokens[j].text == u"(";
}

}  // namespace

QStringList parameterNames(const QString& sql, const NameLookup& lookup) {
    QString body;
    QStringList names;
    // This call also fills body, which the scan below needs, so that the declarations are not read
    // a second time as uses.
    for (const ParameterDecl& d : splitParameters(sql, &body)) names.append(foldIdentifier(d.name));
    QList<Token> tokens = tokenize(body);
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        QString name;
        // Marks with ? carry no name and are left out.
        if (t.kind == Token::Parameter && t.text.size() > 1 && t.text.at(0) != QLatin1Char('?')) {
            name = t.text.mid(1);
        } else if (t.kind == Token::BracketName && lookup(QString(), unquote(t)).isEmpty()) {
            // "AS [name]" names a column or table; "x.[name]" is a qualified name.
            int p = previousToken(tokens, i);
            bool alias = p >= 0 && ((tokens[p].kind == Token::Word && tokens[p].text.compare(u"AS", Qt::CaseInsensitive) == 0) ||
                                    (tokens[p].kind == Token::Symbol && tokens[p].text == u"."));
            if (!alias) name = unquote(t);
        }
        if (name.isEmpty()) continue;
        QString f = foldIdentifier(name);
        // Names are compared folded, so :ID and @id are one parameter and keep the place of the
        // first use.
        if (!names.contains(f)) names.append(f);
    }
    return names;
}

// Within the switch, continue means the token has been replaced or dropped, while break leads to
// the line at the end that copies it unchanged.
Rewritten rewriteSql(const QString& sql, const QStringList& paramNames, const NameLookup& lookup) {
    Rewritten out;
    QString body;
    splitParameters(sql, &body);
    QList<Token> tokens = tokenize(body);
    // Numbers parameters by first use and gives a repeated name its old number: "a = :x OR b = :x
    // OR c = :y" becomes ?1, ?1 and ?2, with parameters holding x and y. Values must be bound in
    // that order, not in the order of paramNames.
    auto parameterRef = [&](const QString& folded) {
        qsizetype idx = out.parameters.indexOf(folded);
        if (idx < 0) {
            out.parameters.append(folded);
            idx = out.parameters.size() - 1;
        }
        return QStringLiteral("?%1").arg(idx + 1);
    };
    for (int i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        switch (t.kind) {
        case Token::Parameter:
            // A :x or @x becomes a parameter without a look at paramNames; ? and ?3 are copied as
            // they are.
            if (t.text.size() > 1 && t.text.at(0) != QLatin1Char('?')) {
                out.sql += parameterRef(foldIdentifier(t.text.mid(1)));
                continue;
            }
            break;
        case Token::Symbol:
            if (t.text == u"*") {
                // "DELETE * FROM t" is the old engine's spelling of "DELETE FROM t".
                int p = previousToken(tokens, i);
                // Only the star goes and the blanks on both sides stay. A star after another word,
                // as in SELECT *, is kept.
                if (p >= 0 && tokens[p].kind == Token::Word &&
                    tokens[p].text.compare(u"DELETE", Qt::CaseInsensitive) == 0)
                    continue;
            }
            break;
        case Token::BracketName:
        case Token::QuotedName:
        case Token::Word: {
            if (t.kind == Token::Word && followedByParenthesis(tokens, i)) break;  // a function
            // Keywords are copied before any lookup, so a column or parameter that bears the name
            // of one is recognised only in brackets or quotes.
            if (t.kind == Token::Word && isKeyword(t.text)) break;
            QString name = unquote(t);
            QString folded = foldIdentifier(name);
            QString qualifier = qualifierOf(tokens, i);
            QString canonical = lookup(qualifier, name);
            bool isParam = paramNames.contains(folded) && qualifier.isEmpty();
            // Brackets let the parameter win over a column of the same name; without them the
            // known name wins. A qualified name such as t.[x] is never a parameter.
            if (isParam && (t.kind == Token::BracketName || canonical.isEmpty())) {
                out.sql += parameterRef(folded);
                continue;
            }
            // Names that SQLite would match anyway keep their spelling. Respelling is for
            // differences it does not ignore, such as full-width letters.
            if (!canonical.isEmpty() && !sameForSqlite(canonical, name)) {
                out.sql += writeName(canonical);
                continue;
            }
            if (t.kind == Token::BracketName) {
                out.sql += quoteIdentifier(name);
                continue;
            }
            break;
        }
        default: break;
        }
        out.sql += t.text;
    }
    return out;
}

QString rewriteCriteria(const QString& criteria, const std::function<QString(const QString&)>& fieldRef) {
    QList<Token> tokens = tokenize(criteria);
    QString out;
    // True while the last token other than a blank was LIKE, since only then do * and ? in a
    // string act as wildcards.
    bool afterLike = false;
    for (int i = 0; i < tokens.size(); ++i) {
        // A copy, because kind and text may change below; the look-ahead goes on reading the
        // unchanged list.
        Token t = tokens[i];
        if (isBlankToken(t)) {
            out += t.text;
            continue;
        }
        bool likeNext = t.kind == Token::Word && t.text.compare(u"LIKE", Qt::CaseInsensitive) == 0;
        // Has to come before the Like step, so that a pattern in double quotes gets its wildcards
        // too: Like "ア*" becomes 'ア*' here and 'ア%' below.
        if (t.kind == Token::QuotedName && t.text.at(0) == QLatin1Char('"')) {
            t.text = quoteString(unquote(t));
            t.kind = Token::String;
        }
        if (t.kind == Token::String && afterLike) {
            QString pattern = t.text.mid(1, t.text.size() - 2);
            pattern.replace(QLatin1Char('*'), QLatin1Char('%')).replace(QLatin1Char('?'), QLatin1Char('_'));
            // Apostrophes inside are still doubled from the source, so the quotes are put back by
            // hand; quoteString would double them again.
            t.text = QLatin1Char('\'') + pattern + QLatin1Char('\'');
        }
        if (t.kind == Token::Symbol && t.text == u"#") {
            // #yyyy/mm/dd# : a date constant.
            int close = -1;
            QString inside;
            for (int j = i + 1; j < tokens.size(); ++j) {
                if (tokens[j].kind == Token::Symbol && tokens[j].text == u"#") {
                    close = j;
                    break;
                }
                inside += tokens[j].text;
            }
            // With no closing # the sign is copied as an ordinary symbol.
            if (close > 0) {
                QDate d = QDate::fromString(inside.trimmed(), QStringLiteral("yyyy/M/d"));
                // Year first is tried before month first: #3/5/2024# fails the first format and
                // becomes '2024-03-05' with this one. A text that fits no format is passed on as a
                // plain string.
                if (!d.isValid()) d = QDate::fromString(inside.trimmed(), QStringLiteral("M/d/yyyy"));
                if (!d.isValid()) d = QDate::fromString(inside.trimmed(), Qt::ISODate);
                out += quoteString(d.isValid() ? d.toString(Qt::ISODate) : inside.trimmed());
                i = close;
                afterLike = false;
                continue;
            }
        }
        // Operators such as AND and LIKE pass through here as well. fieldRef must return an empty
        // text for them, or they would be replaced and a Like pattern would keep its * and ?.
        if (isNameToken(t) && !(t.kind == Token::Word && followedByParenthesis(tokens, i))) {
            QString name = unquote(t);
            // "table.column": drop the qualifier, the field name is the column's.
            int n = nextToken(tokens, i);
            if (n >= 0 && tokens[n].kind == Token::Symbol && tokens[n].text == u"." && n + 1 < tokens.size() &&
                isNameToken(tokens[n + 1])) {
                // The full "table.column" is asked for first, then the column alone. A hit jumps
                // over the dot and the column; with no hit the first name is tried by itself.
                QString ref = fieldRef(name + QLatin1Char('.') + unquote(tokens[n + 1]));
                if (ref.isEmpty()) ref = fieldRef(unquote(tokens[n + 1]));
                if (!ref.isEmpty()) {
                    out += ref;
                    i = n + 1;
                    afterLike = false;
                    continue;
                }
            }
            QString ref = fieldRef(name);
            if (!ref.isEmpty()) {
                out += ref;
                afterLike = false;
                continue;
            }
            if (t.kind == Token::BracketName) {
                out += quoteIdentifier(name);
                afterLike = likeNext;
                continue;
            }
        }
        out += t.text;
        afterLike = likeNext;
    }
    return out;
}

// The text 50%_a becomes 50\%\_a%. The backslash is escaped as well, since it is the escape
// character itself. An empty text gives %, which fits any text. No quotes are added, so the result
// is a value to bind.
QString likePrefix(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) out += QLatin1Char('\\');
        out += c;
    }
    return out + QLatin1Char('%');
}

QString withRowidFirst(const QString& sql, const QString& alias) {
    QList<Token> tokens = tokenize(sql);
    int depth = 0;
    int selectAt = -1;
    for (int i = 0; i < tokens.size(); ++i) {
        const auto& t = tokens[i];
        if (t.kind == Token::Symbol) {
            if (t.text == u"(") ++depth;
            else if (t.text == u")") --depth;
            continue;
        }
        // Words inside parentheses are skipped, so a subquery with its own SELECT or GROUP does no
        // harm. Bracketed or quoted names are not words, so a column [count] passes while a bare
        // count is refused.
        if (t.kind != Token::Word || depth != 0) continue;
        QString w = t.text.toUpper();
        if (w == u"SELECT") {
            if (selectAt >= 0) return QString();
            selectAt = i;
        } else if (w == u"DISTINCT" || w == u"GROUP" || w == u"UNION" || w == u"INTERSECT" || w == u"EXCEPT" ||
                   w == u"HAVING" || w == u"WITH" || w == u"COUNT" || w == u"SUM" || w == u"MIN" || w == u"MAX" ||
                   w == u"AVG" || w == u"TOTAL" || w == u"GROUP_CONCAT") {
            return QString();
        }
    }
    if (selectAt < 0) return QString();
    QString out;
    for (int i = 0; i < tokens.size(); ++i) {
        out += tokens[i].text;
        // "SELECT a FROM t" with alias r becomes "SELECT rowid AS r, a FROM t". The alias goes in
        // as given, so it must be a valid bare name.
        if (i == selectAt) out += QStringLiteral(" rowid AS %1,").arg(alias);
    }
    return out;
}

}  // namespace sqltext
