#pragma once
// The check of the single-swimmer editor before a save, without its screen: the
// number in range, a sex and a main affiliation chosen, a school type chosen, the
// grade within the school type's grades, the birth date blank or a date. The fault
// says which field is wrong and what to tell; the screen shows it and puts the cursor
// there.
#include <QString>

// What the editor's fields hold.
struct SwimmerForm {
    qint32 number = 0;
    int sex = 0;          // 0: none chosen
    int schoolIndex = 0;  // the school list's index: 0 the blank item, -1 none
    QString school;       // the chosen school type's text
    QString grade;        // as typed
    int mainSlot = 0;     // 0: none chosen
    QString birth;        // as typed, "____/__/__" when blank
};

struct SwimmerFormFault {
    enum Field { None, Number, Sex, School, Grade, MainSlot, Birth } field = None;
    QString message;  // "" for the cursor only (the blank school item)
    bool information = false;  // told as information, else as a warning
    explicit operator bool() const { return field != None; }
};

// The largest number the editor gives.
constexpr qint32 kMaxSwimmerNumber = 29999;

// The first fault of `form`; a database error reaches the caller as DbError.
SwimmerFormFault checkSwimmerForm(const SwimmerForm& form);
