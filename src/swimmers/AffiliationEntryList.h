#pragma once
// The entry lists per affiliation as data: the affiliations, the swimmers (by their
// first affiliation 所属１) and relay teams of one, and the lines of the entry list
// file of an affiliation. Reads the open meet database only; a database failure
// reaches the caller as DbError.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

struct GameSetting;

struct AffiliationListRow {
    qint32 number = 0;  // 所属番号
    QString name;       // 所属名, trimmed
    QString kana;       // ヨミガナ, trimmed
};

struct AffiliationSwimmerRow {
    qint32 number = 0;
    QString name;    // 氏名, trimmed
    QString sex;     // "男子", "女子", "混合" or ""
    QString school;  // the age, or the school type and grade (affiliationSchoolCell)
    QString kana;    // カナ, trimmed
};

struct AffiliationTeamRow {
    qint32 number = 0;
    QString name;    // チーム名, trimmed
    QString school;  // 学校 as stored
    QString kana;    // ヨミガナ, trimmed
};

// Every affiliation in number order.
std::vector<AffiliationListRow> affiliationRows();
// The swimmers whose 所属１ is `number`, in number order; the school column as the
// print option 学校 asks (3: the age at `referenceDate`, empty without a birth date;
// otherwise 学校 followed by 学年, empty without a school).
std::vector<AffiliationSwimmerRow> affiliationSwimmers(qint32 number, qint16 schoolOption, const QDate& referenceDate);
// The relay teams of the affiliation, in number order.
std::vector<AffiliationTeamRow> affiliationTeams(qint32 number);

// "Entry007_A／B_250402.txt": "Entry", the number with at least three digits, the name
// with every character a file name cannot hold made its full-width twin, the date.
QString affiliationEntryFileName(qint32 number, const QString& name, const QDate& date);

// The file's text without line ends. `swimmers` and `teams` are the numbers listed
// (the sections are written when the affiliation has swimmers or teams at all:
// `hasSwimmers`, `hasTeams`), each swimmer with its school column as shown.
struct AffiliationEntryFile {
    qint32 number = 0;
    QString name;  // as the list shows it
    bool hasSwimmers = false;
    bool hasTeams = false;
    std::vector<std::pair<qint32, QString>> swimmers;  // number, school column
    std::vector<qint32> teams;
};
QStringList affiliationEntryFileLines(const AffiliationEntryFile& file, const GameSetting& gs);
