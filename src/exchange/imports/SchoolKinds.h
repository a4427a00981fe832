#pragma once
// The school kinds of the meet (mt1300), read once for a whole import: the code
// (iSort) of each kind, its name as stored and the grades it has.
#include <QString>
#include <map>

struct SchoolKind {
    QString name;        // mt1300.sGaku as stored
    int firstGrade = 0;  // iSt (Null: 0)
    int lastGrade = 9;   // iEd (Null: 9)
};

class SchoolKinds {
public:
    // The rows of mt1300 of the open meet; a database error reaches the caller.
    static SchoolKinds load();
    void add(int code, const SchoolKind& kind) { m_kinds[code] = kind; }

    const SchoolKind* find(qint64 code) const;
    // The name a swimmer or team of that code stores (funGakuName): "一般" for a code
    // that no kind has.
    QString name(qint64 code) const;

private:
    std::map<qint64, SchoolKind> m_kinds;
    QString m_otherName = QStringLiteral("一般");
};
