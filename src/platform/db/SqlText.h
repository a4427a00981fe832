#pragma once
// The layer's handling of SQL and criteria texts before SQLite sees them:
// the PARAMETERS declaration of the old query texts, [bracketed] and named
// parameters, identifier folding (case and width) and the criteria texts of
// FindFirst and its kin.
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/FieldType.h"

namespace sqltext {

struct Token {
    enum Kind { Space, Comment, String, QuotedName, BracketName, Word, Number, Parameter, Symbol };
    Kind kind;
    QString text;
};

// Splits SQL into tokens; joining their texts gives the input back.
QList<Token> tokenize(const QString& sql);

struct ParameterDecl {
    QString name;
    FieldType type = dbUnknownType;
};

// Splits a leading "PARAMETERS a Long, [b c] Text;" off a query text.
// Returns the declarations; *body receives the rest.
QList<ParameterDecl> splitParameters(const QString& sql, QString* body);

// The name when the text is one name alone (a word, [name] or "name"), unquoted; else "".
QString loneName(const QString& sql);

// True when the text from offset on holds nothing but blanks, comments and ";".
bool onlySeparatorsFrom(const QString& sql, qsizetype offset);

// Looks a name up: the canonical spelling of a table or column, or "" when the
// name is unknown. The qualifier is the table name before a dot, or "".
using NameLookup = std::function<QString(const QString& qualifier, const QString& name)>;

struct Rewritten {
    QString sql;
    QStringList parameters;  // the folded parameter name of ?1, ?2, ...
};

// Rewrites a query text for SQLite: [x] and :x / @x name parameters when x is
// one of paramNames (folded), else [x] is a quoted name; a bare word that is a
// parameter and no known name becomes a parameter too; names are respelled to
// their canonical spelling; "DELETE * FROM" becomes "DELETE FROM".
Rewritten rewriteSql(const QString& sql, const QStringList& paramNames, const NameLookup& lookup);

// Where the rows of bare parameter marks that end a text begin: for "INSERT INTO t (a, b)
// VALUES (?, ?), (?, ?)" the offset of " (?, ?), (?, ?)", which rewriteSql leaves as it
// is whatever comes before it; -1 when the text does not end so.
qsizetype rowsOfMarksFrom(const QString& sql);

// The names of the parameters a query text uses ([x] not known as a name, :x, @x),
// folded, in order of first use; declared ones first.
QStringList parameterNames(const QString& sql, const NameLookup& lookup);

// Rewrites a criteria text ("番号=1001 and lUID=0 and 組=0", "名前 = 'O''Brien'",
// "カナ Like \"ア*\"") into an SQLite expression: a name that fieldRef knows
// becomes the text fieldRef gives for it (a parameter), strings in double quotes
// become literals, the wildcards * and ? of a Like pattern become % and _, and
// #date# becomes an ISO date text. Unknown names are left for SQLite to refuse.
QString rewriteCriteria(const QString& criteria, const std::function<QString(const QString&)>& fieldRef);

// A user's text as the pattern of "LIKE ? ESCAPE '\\'" that finds the texts
// starting with it: %, _ and \ are escaped, % is appended.
QString likePrefix(const QString& text);

// SQL that a dynaset can write back through: one SELECT without grouping,
// DISTINCT or compound parts. Returns the text with "rowid AS alias" as its first
// column, or "" when the text is of another kind.
QString withRowidFirst(const QString& sql, const QString& alias);

}  // namespace sqltext
