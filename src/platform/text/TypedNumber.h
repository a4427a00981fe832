#pragma once
// A number the operator typed into a box, read one way for every box that takes a number:
// ASCII or full-width digits, sign and point ("２", "－３", "１．５"), with blanks
// (single- or double-byte) around it. The input methods of this desktop give full-width
// digits as readily as ASCII ones, so both are the same number.
//
// A blank box is told apart from one that cannot be read: a box may take blank as its
// default, but a text that is no number is refused by the box with its own message,
// never taken as a default ("everything").
#include <QString>

#include <optional>

struct TypedNumber {
    enum class Kind { Blank, Number, Unreadable };
    Kind kind = Kind::Blank;
    double value = 0;  // the number, for Kind::Number

    bool blank() const { return kind == Kind::Blank; }
    bool unreadable() const { return kind == Kind::Unreadable; }
    // The whole number, read as the program reads every whole number typed into a box:
    // the digits after the point dropped ("2.9" gives 2, "-2.9" gives -2), as funCInt
    // drops them; nothing for a blank or unreadable box, or one beyond 32 bits.
    std::optional<qint32> whole() const;
};

// The box's text read.
TypedNumber readTypedNumber(const QString& typed);

// Whether every character of the text is one a typed number is made of: a digit, a sign,
// the point or a blank, single- or double-byte. A text of others (a letter) can never
// become a number, however it goes on.
bool madeOfNumberCharacters(const QString& typed);

// The whole number typed (TypedNumber::whole), 0 for a blank or unreadable text or one
// beyond 32 bits: for a box whose 0 stands for none, as funCInt reads it.
qint32 typedWholeNumber(const QString& typed);

// The box's text as the number conversions read it: full-width digits, sign, point and
// blanks made ASCII, the blanks around it removed ("　２ " gives "2"). For a box whose
// text goes on to funCInt, funCLng or isNumeric.
QString typedNumberText(const QString& typed);
