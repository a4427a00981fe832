#pragma once
// The single-swimmer editor's rules for a field the cursor leaves (or enters),
// without its screen: the affiliation, region and member body numbers looked up, the
// grade kept within the school type's grades, the birth date a date, a text within
// what its column holds, and what a full federation code fills in. Each answers what
// the field now shows and what to tell; the screen shows it and moves the cursor.
//
// A number field takes a number of as many digits as it has places, or a blank; a text
// that is no number (letters, "1x") or a longer number is refused with the field's
// message (outOfRangeMessage), and the field shows again what it held: it is never
// read as 0 or emptied.
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

struct FieldOutcome {
    std::optional<QString> text;  // what the field now shows; none: left as it is
    QString message;              // what to tell ("" nothing)
    bool warning = false;         // told as a warning, else as information
    bool stay = false;            // the cursor goes back to the field, which keeps its text
    bool refused = false;         // the field shows again what it held, and the cursor goes back
};

// The message of a number field that holds no number it takes: "登録Ｎｏ．" gives
// 「登録Ｎｏ．が入力範囲外です。」.
QString outOfRangeMessage(const QString& field);

// A number field: the name its message gives it, and its places.
struct NumberField {
    QString name;
    int places = 0;
};
inline const NumberField kAffiliationField{QStringLiteral("所属Ｎｏ．"), 4};
inline const NumberField kRegionField{QStringLiteral("地域団体Ｎｏ．"), 3};
inline const NumberField kMemberField{QStringLiteral("加盟団体Ｎｏ．"), 2};
inline const NumberField kGradeField{QStringLiteral("学年"), 1};
// Whether `typed` is a blank or a number of at most the field's places before its point.
bool numberFits(const QString& typed, const NumberField& field);

// The affiliation number field's form of a number typed or shown: right-aligned in
// four characters, "" for none.
QString affiliationNumberText(const QString& typed);

// An affiliation number typed: blank or 0 or less (emptied, the names kept), no number
// of four places (refused), unknown (told; the field goes back to `shownBefore`, the
// number the names beside it came with, and the cursor too), or found and shown with
// the affiliation's name and reading.
struct AffiliationOutcome : FieldOutcome {
    bool found = false;
    QString name;
    QString kana;
};
AffiliationOutcome affiliationLeft(const QString& typed, const QString& shownBefore);

// A region number typed: `region` is the body to choose (0: none). No number of three
// places is refused; an unknown one is told and refused. A meet without regional
// bodies takes any number of three places unchecked.
struct RegionOutcome : FieldOutcome {
    int region = 0;
};
RegionOutcome regionLeft(const QString& typed);

// A member body number typed, the member body list holding the bodies `listed`:
// `member` is the body to choose (0: the blank item, for a blank, 0 or less). No number
// of two places, and a number the list does not hold, are told and refused.
struct MemberOutcome : FieldOutcome {
    int member = 0;
};
MemberOutcome memberLeft(const QString& typed, const QList<int>& listed);

// The grade field entered: emptied without a school type (text), so that a digit typed
// wherever the cursor falls goes in and is asked about on leaving (the blank of no grade
// comes back then, gradeLeft), else the hint of the school type's grades (message, ""
// when it has none).
FieldOutcome gradeEntered(int schoolIndex, const QString& school);
// The grade field left: no number of one place is refused; a grade outside the school
// type's grades is blanked (a school type that states none, as 一般, keeps none).
FieldOutcome gradeLeft(const QString& typed, int schoolIndex, const QString& school);

// The birth date field left: blank or a date, else told and the cursor stays.
FieldOutcome birthLeft(const QString& typed);

// A text of the field called `field`, stored in column `column` of 選手マスター, where
// `stored` was stored before: the message when it is longer than the column holds ("" when
// it fits). A stored text longer than the column declares is held (platform/text/HeldText.h):
// an edit of it fits up to its length.
QString textFitFault(const QString& field, const QString& column, const QString& text, const QString& stored = {});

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
