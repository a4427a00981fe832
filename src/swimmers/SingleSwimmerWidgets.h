#pragma once
// The single-swimmer editor's widgets and their places on its window: the number with
// its stepping buttons, the swimmer's fields (sex, names, affiliations, school, birth
// date, bodies and codes), the entry grid, the message line and the buttons, with the
// coded lists of the drop-downs and the grid. frmMasSensyuKo holds them as its own
// members (the form derives from this).
#include <QDate>
#include <QString>
#include <vector>

#include "swimmers/SwimmerStore.h"

struct SwimmerForm;
class DateBox;
class NumberBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class SpreadGrid;
class TextBox;

struct SingleSwimmerWidgets {
    // The birth date box with nothing typed.
    static inline const QString kBlankBirth = QStringLiteral("____/__/__");
    // A number as the fields show it: blank for 0.
    static QString plainNumber(int n);

    QLineEdit* Text3 = nullptr;  // 登録No. (it moves to a swimmer; stored as the key only)
    QPushButton* SSCommandA = nullptr;
    QPushButton* SSCommandB = nullptr;
    QPushButton* SSCommandC = nullptr;
    QPushButton* SSCommandD = nullptr;
    QRadioButton* Option1[2] = {};
    TextBox* ImText1 = nullptr;
    TextBox* Text5 = nullptr;
    NumberBox* Text11 = nullptr;
    TextBox* ImText2 = nullptr;
    TextBox* Text21 = nullptr;
    NumberBox* Text12 = nullptr;
    TextBox* ImText3 = nullptr;
    TextBox* Text2 = nullptr;
    NumberBox* Text13 = nullptr;
    TextBox* ImText4 = nullptr;
    TextBox* Text1 = nullptr;
    QRadioButton* Option3[5] = {};  // 1-3 the slots, 4 設定値 (index 0 unused)
    QComboBox* Combo2 = nullptr;
    NumberBox* Text16 = nullptr;
    DateBox* Text6 = nullptr;  // 生年月日
    NumberBox* Text15 = nullptr;
    QComboBox* Combo5 = nullptr;
    TextBox* Text4 = nullptr;
    TextBox* Text10 = nullptr;
    TextBox* Text7 = nullptr;
    NumberBox* Text14 = nullptr;
    QComboBox* Combo4 = nullptr;
    TextBox* Text17 = nullptr;
    SpreadGrid* vasData2 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command5 = nullptr;
    QPushButton* Command8 = nullptr;
    QPushButton* Command9 = nullptr;
    QPushButton* Command10 = nullptr;
    QLineEdit* sText = nullptr;  // hidden: takes the input method's reading of a name

    // Builds the widgets on `form` as designed, in their tab order; the fields and
    // choices report their keys and focus to `form` (its event filter). A number field
    // refuses a text that is no number with its message, titled `caption`.
    void buildWidgets(QWidget* form, const QString& caption);
    // ComboSet: the drop-downs' lists (regions, member bodies, schools) and the entry
    // grid's (strokes, distances, classes; the class column shown with classUse). A
    // list that cannot be read is reported and leaves the lists after it as they were;
    // False then.
    bool fillCodedLists(bool classUse);

    // A field that holds a text (a name, a reading, a code): its column of 選手マスター
    // and its name in a message.
    struct TextField {
        TextBox* box = nullptr;
        QString column;
        QString name;
    };
    std::vector<TextField> textFields() const;
    // The name fields, whose text is right-trimmed and cut to their bytes when left.
    bool isNameField(const TextBox* box) const;
    // Disp_Clear: the fields emptied (male, 設定値 as the main affiliation).
    void Disp_Clear();
    // The fields showing swimmer `r`, each holding its stored value; the fields as the
    // record of swimmer `number`, unchecked (see swimmerDiffers): a text the operator did
    // not change is given back as it was stored.
    void showRecord(const SwimmerRecord& r);
    SwimmerRecord fieldsRecord(int number) const;
    // Every number field read for a save as its kind reads it: false after a field refused
    // a text that is no number (said, the field holding the cursor), whichever field had it.
    bool numbersTaken() const;
    void setSex(int sex);
    int sex() const;  // 0: none chosen
    void setMainSlot(int slot);
    int mainSlot() const;  // 0: none chosen
    // The fields the save's checks read (checkSwimmerForm), as of swimmer `number`.
    SwimmerForm checkedFields(int number) const;
    // What a full federation code fills into the fields still blank (federationCodeLeft),
    // with the meet's reference date.
    void fillFromFederationCode(const QDate& referenceDate);
    // The birth date typed, in the stored form when it reads as a date ("20120402" and
    // "2012/4/2" as "2012/04/02"), else as the box shows it ("____/__/__" when empty).
    QString birthText() const;
    // The region (member body) with that number chosen in its list, when listed.
    void Dantai_Select(int number);
    void Kamei_Select(int number);
    // What a field does as the cursor enters it: its text selected whole or trimmed,
    // and its hint shown.
    void enterField(QWidget* w);

private:
    void buildEntryGrid(QWidget* form);
};
