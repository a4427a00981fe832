#pragma once
// The single-swimmer editor's rules for a field the cursor leaves (or enters),
// without its screen: the affiliation and region numbers looked up, the grade kept
// within the school type's grades, the birth date a date, and what a full federation
// code fills in. Each answers what the field now shows and what to tell; the screen
// shows it and moves the cursor.
#include <QDate>
#include <QString>
#include <optional>

struct FieldOutcome {
    std::optional<QString> text;  // what the field now shows; none: left as it is
    QString message;              // what to tell ("" nothing)
    bool warning = false;         // told as a warning, else as information
    bool stay = false;            // the cursor goes back to the field
};

// The affiliation number field's form of a number typed or shown: right-aligned in
// four characters, "" for none.
QString affiliationNumberText(const QString& typed);

// An affiliation number typed: blank (not a number), unknown (told; the field goes
// back to `shownBefore`, the number the names beside it came with), or found and
// shown with the affiliation's name and reading.
struct AffiliationOutcome : FieldOutcome {
    bool found = false;
    QString name;
    QString kana;
};
AffiliationOutcome affiliationLeft(const QString& typed, const QString& shownBefore);

// A region number typed: `region` is the body to choose (0: none). A meet without
// regional bodies takes any number unchecked.
struct RegionOutcome : FieldOutcome {
    int region = 0;
};
RegionOutcome regionLeft(const QString& typed);

// The grade field entered: blanked without a school type (text), else the hint of
// the school type's grades (message, "" when it has none).
FieldOutcome gradeEntered(int schoolIndex, const QString& school);
// The grade field left: a grade outside the school type's grades is blanked (a school
// type that states none, as 一般, keeps none).
FieldOutcome gradeLeft(const QString& typed, int schoolIndex, const QString& school);

// The birth date field left: blank or a date, else told and the cursor stays.
FieldOutcome birthLeft(const QString& typed);

// What a full federation code fills into the fields still blank.
struct FederationFill {
    std::optional<QString> birth;  // "yyyy/MM/dd"
    std::optional<int> sex;
    std::optional<QString> member;  // the member body's number as shown
    std::optional<int> memberBody;  // the member body to choose
    std::optional<QString> club;
};
FederationFill federationCodeLeft(const QString& code, const QDate& referenceDate, bool birthBlank,
                                  bool memberBlank, bool clubBlank);

// The message for a number outside the editor's range ("" when in range).
QString swimmerNumberRangeFault(qint32 number);
