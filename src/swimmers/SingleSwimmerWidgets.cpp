/*
 * Creates the fields, lists and buttons of a window that edits one swimmer, and carries the values
 * between them and a SwimmerRecord. buildWidgets must run first, since the widget pointers are
 * null until then. fillCodedLists comes next, because showRecord can choose a region, member body
 * or school only from a filled list. A swimmer then goes in through showRecord, or Disp_Clear
 * empties the fields; the operator edits them, and fieldsRecord reads them back. numbersTaken and
 * checkedFields serve the checks before a save, and the writing itself is left to the caller.
 */
#include "swimmers/SingleSwimmerWidgets.h"

#include <QComboBox>
#include <algorithm>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>

#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/box/OutOfRoom.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "platform/text/TypedNumber.h"
#include "platform/box/DateBox.h"
#include "platform/db/DbError.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/FormKeys.h"
#include "swimmers/EntryGrid.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerChanges.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerFieldRules.h"
#include "swimmers/SwimmerFormCheck.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerStore.h"

// Qt takes the tab order from the order in which the widgets are created, so moving a block here
// also moves its place in that order.
void SingleSwimmerWidgets::buildWidgets(QWidget* form, const QString& caption) {
    auto place = [form](QLineEdit* e, const char* name, QRect rect) {
        e->setObjectName(QLatin1String(name));
        e->setGeometry(rect);
        e->installEventFilter(form);
    };
    // The limit is in bytes: 30 holds 15 full-width or 30 half-width characters, as the hints in
    // enterField say. Change a size here and its hint there together.
    auto edit = [form, place](const char* name, int maxBytes, QRect rect) {
        auto* e = new TextBox(form, maxBytes);
        place(e, name, rect);
        return e;
    };
    // A number field lets one type as many characters as it has places.
    auto number = [form, place, caption](const char* name, const NumberField& field, QRect rect) {
        auto* e = new NumberBox(
            form, [field, caption] { MsgBox(outOfRangeMessage(field.name), vbExclamation, caption); }, field.places);
        e->setAlignment(Qt::AlignRight);
        place(e, name, rect);
        return e;
    };
    auto button = [form](const char* name, const QString& text, QRect rect) {
        auto* b = new QPushButton(text, form);
        b->setObjectName(QLatin1String(name));
        b->setGeometry(rect);
        return b;
    };
    auto radio = [form](const QString& name, const QString& text, QRect rect) {
        auto* r = new QRadioButton(text, form);
        r->setObjectName(name);
        // Qt would treat the radio buttons under one parent as a single group, and choosing a sex
        // would clear the main affiliation. With that switched off, Qt clears no other button;
        // setSex and setMainSlot therefore set every button of their own group.
        r->setAutoExclusive(false);
        r->setGeometry(rect);
        r->installEventFilter(form);
        return r;
    };
    auto combo = [form](const char* name, QRect rect) {
        auto* c = new QComboBox(form);
        c->setObjectName(QLatin1String(name));
        c->setGeometry(rect);
        c->installEventFilter(form);
        return c;
    };

    twLabel(form, QStringLiteral("登録No."), 120, 160);
    SSCommandA = button("SSCommandA", QString(), twRect(1200, 120, 450, 400));
    SSCommandB = button("SSCommandB", QString(), twRect(1680, 120, 450, 400));
    Text3 = new QLineEdit(form);
    keepToRoom(Text3, 5);
    Text3->setAlignment(Qt::AlignRight);
    place(Text3, "Text3", twRect(2200, 100, 1200, 440));
    QFont big = Text3->font();
    big.setPointSizeF(14.25);
    big.setBold(true);
    Text3->setFont(big);
    SSCommandC = button("SSCommandC", QString(), twRect(3470, 120, 450, 400));
    SSCommandD = button("SSCommandD", QString(), twRect(3950, 120, 450, 400));
    SSCommandA->setIcon(form->style()->standardIcon(QStyle::SP_MediaSkipBackward));
    SSCommandB->setIcon(form->style()->standardIcon(QStyle::SP_MediaSeekBackward));
    SSCommandC->setIcon(form->style()->standardIcon(QStyle::SP_MediaSeekForward));
    SSCommandD->setIcon(form->style()->standardIcon(QStyle::SP_MediaSkipForward));

    // Left half: sex, name, kana, the affiliations and the main affiliation.
    twLabel(form, QStringLiteral("性  別"), 120, 760);
    Option1[0] = radio(QStringLiteral("Option1_0"), QStringLiteral("男子"), twRect(1200, 720, 1000, 300));
    Option1[1] = radio(QStringLiteral("Option1_1"), QStringLiteral("女子"), twRect(2300, 720, 1000, 300));
    twLabel(form, QStringLiteral("氏  名"), 120, 1160);
    ImText1 = edit("ImText1", 30, twRect(1200, 1120, 3600, 330));
    twLabel(form, QStringLiteral("ﾖﾐｶﾞﾅ"), 120, 1560);
    Text5 = edit("Text5", 30, twRect(1200, 1520, 3600, 330));
    // Each row holds the addresses of the member pointers, so that the loop below can assign the
    // members themselves. The readings of slots 1, 2 and 3 are Text21, Text2 and Text1;
    // textFields, showRecord and fieldsRecord repeat this pairing, and a mismatch would put a
    // reading in another slot.
    struct AffRow {
        NumberBox** number;
        TextBox** name;
        TextBox** kana;
        const char* numberName;
        const char* nameName;
        const char* kanaName;
    };
    const AffRow rows[3] = {{&Text11, &ImText2, &Text21, "Text11", "ImText2", "Text21"},
                            {&Text12, &ImText3, &Text2, "Text12", "ImText3", "Text2"},
                            {&Text13, &ImText4, &Text1, "Text13", "ImText4", "Text1"}};
    const QString affLabels[3] = {QStringLiteral("所属１"), QStringLiteral("所属２"), QStringLiteral("所属３")};
    for (int n = 0; n < 3; ++n) {
        // Slot 2 (n = 1) has its number and name at 2760 and its reading at 3120. The fourth radio
        // button, 設定値, sits at 4360, where a fourth row would start.
        const int top = 1960 + n * 800;
        twLabel(form, affLabels[n], 120, top + 40);
        *rows[n].number = number(rows[n].numberName, kAffiliationField, twRect(1200, top, 700, 330));
        *rows[n].name = edit(rows[n].nameName, 16, twRect(1950, top, 2200, 330));
        *rows[n].kana = edit(rows[n].kanaName, 16, twRect(1950, top + 360, 2200, 330));
        Option3[n + 1] = radio(QStringLiteral("Option3_%1").arg(n + 1), QString(), twRect(4250, top, 300, 330));
    }
    Option3[4] = radio(QStringLiteral("Option3_4"), QStringLiteral("設定値"), twRect(4250, 4360, 1000, 330));

    // Right half.
    const int lx = 5600, fx = 6900;
    twLabel(form, QStringLiteral("学校･学年"), lx, 760);
    Combo2 = combo("Combo2", twRect(fx, 720, 1800, 330));
    Text16 = number("Text16", kGradeField, twRect(fx + 1900, 720, 400, 330));
    twLabel(form, QStringLiteral("生年月日"), lx, 1160);
    Text6 = new DateBox(form);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setGeometry(twRect(fx, 1120, 1500, 330));
    Text6->installEventFilter(form);
    twLabel(form, QStringLiteral("加盟団体"), lx, 1560);
    Text15 = number("Text15", kMemberField, twRect(fx, 1520, 500, 330));
    Combo5 = combo("Combo5", twRect(fx + 600, 1520, 2400, 330));
    twLabel(form, QStringLiteral("登録団体"), lx, 1960);
    Text4 = edit("Text4", 5, twRect(fx, 1920, 1000, 330));
    twLabel(form, QStringLiteral("日水連ｺｰﾄﾞ"), lx, 2360);
    Text10 = edit("Text10", 7, twRect(fx, 2320, 1200, 330));
    twLabel(form, QStringLiteral("旧日水連ｺｰﾄﾞ"), lx, 2760);
    Text7 = edit("Text7", 12, twRect(fx, 2720, 1800, 330));
    twLabel(form, QStringLiteral("地域団体No."), lx, 3160);
    Text14 = number("Text14", kRegionField, twRect(fx, 3120, 600, 330));
    Text14->refuseLettersAsTheyCome();
    Combo4 = combo("Combo4", twRect(fx + 700, 3120, 2400, 330));
    twLabel(form, QStringLiteral("検索ｺｰﾄﾞ"), lx, 3560);
    Text17 = edit("Text17", 20, twRect(fx, 3520, 2800, 330));

    Label2 = new QLabel(form);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: blue; border: 1px solid black;"));
    Label2->setGeometry(twRect(60, 6900, 11000, 300));
    Command5 = button("Command5", QStringLiteral("保存(F5)"), twRect(5800, 7300, 1250, 450));
    Command8 = button("Command8", QStringLiteral("削除(F8)"), twRect(7100, 7300, 1250, 450));
    Command9 = button("Command9", QStringLiteral("ｷｬﾝｾﾙ(F9)"), twRect(8400, 7300, 1250, 450));
    Command10 = button("Command10", QStringLiteral("終了(F10)"), twRect(9700, 7300, 1250, 450));
    sText = new QLineEdit(form);
    sText->setObjectName(QStringLiteral("sText"));
    sText->hide();
    buildEntryGrid(form);
}

void SingleSwimmerWidgets::buildEntryGrid(QWidget* form) {
    vasData2 = new SpreadGrid(form);
    vasData2->setObjectName(QStringLiteral("vasData2"));
    vasData2->setGeometry(twRect(60, 4800, 11000, 2050));
    setUpEntryGrid(*vasData2);
}

bool SingleSwimmerWidgets::fillCodedLists(bool classUse) {
    auto fillList = [](QComboBox* list, const QStringList& items, bool withData) {
        // Signals are held back while the list is rebuilt, or clear and the first addItem would
        // report index changes as if the operator had chosen something.
        list->blockSignals(true);
        list->clear();
        // A blank first item with the number 0 stands for no choice. fieldsRecord, showRecord and
        // Disp_Clear count on it being at index 0.
        list->addItem(QString(), 0);
        for (const QString& item : items) {
            // The code becomes the item's data, by which Dantai_Select and Kamei_Select find it.
            // Schools carry no data, since a swimmer's school is matched by name.
            if (withData) list->addItem(textPart(item), funCInt(codePart(item)));
            else list->addItem(item);
        }
        list->setCurrentIndex(0);
        list->blockSignals(false);
    };
    try {
        // The items are read before fillList clears anything, so a failed read leaves its own list
        // intact too. Lists already filled by then keep their new items.
        fillList(Combo4, SwimmerStore::regionItems(), true);
        fillList(Combo5, SwimmerStore::memberBodyItems(), true);
        fillList(Combo2, SwimmerStore::schoolItems(), false);
        vasData2->setCellType(entrycol::Stroke, -1, CellType::comboBox(SwimmerStore::strokeItems()));
        vasData2->setCellType(entrycol::Distance, -1, CellType::comboBox(SwimmerStore::distanceItems()));
        // Hidden, not removed, so the column numbers hold. The classes are read even when the
        // column is hidden, so a failure there gives false in either case.
        vasData2->setColHidden(entrycol::Class, !classUse);
        vasData2->setCellType(entrycol::Class, -1, CellType::comboBox(SwimmerStore::classItems()));
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("ComboSet"), e.number(), e.description());
        return false;
    }
}

QString SingleSwimmerWidgets::plainNumber(int n) { return n == 0 ? QString() : QString::number(n); }

void SingleSwimmerWidgets::setSex(int sex) {
    Option1[0]->setChecked(sex == FederationCode::kMale);
    Option1[1]->setChecked(sex == FederationCode::kFemale);
}

int SingleSwimmerWidgets::sex() const {
    if (Option1[0]->isChecked()) return FederationCode::kMale;
    if (Option1[1]->isChecked()) return FederationCode::kFemale;
    return 0;
}

// A slot outside 1 to 4 turns all four off, which mainSlot reads back as 0. The loops start at 1
// because Option3[0] is null.
void SingleSwimmerWidgets::setMainSlot(int slot) {
    for (int i = 1; i <= 4; ++i) Option3[i]->setChecked(i == slot);
}

int SingleSwimmerWidgets::mainSlot() const {
    for (int i = 1; i <= 4; ++i)
        if (Option3[i]->isChecked()) return i;
    return 0;
}

QString SingleSwimmerWidgets::birthText() const { return Text6->typedDate(); }

// findData gives -1 for a number the list lacks, and the choice then stays as it was. A caller
// that shows another swimmer must set index 0 first, as showRecord does, or the former region
// would remain.
void SingleSwimmerWidgets::Dantai_Select(int number) {
    const int index = Combo4->findData(number);
    if (index >= 0) Combo4->setCurrentIndex(index);
}

void SingleSwimmerWidgets::Kamei_Select(int number) {
    const int index = Combo5->findData(number);
    if (index >= 0) Combo5->setCurrentIndex(index);
}

void SingleSwimmerWidgets::Disp_Clear() {
    Text3->clear();
    setSex(FederationCode::kMale);
    // textFields holds every TextBox of the window, so a box added there is cleared here without
    // more work; showRecord and fieldsRecord name their boxes one by one and need their own line.
    for (const TextField& f : textFields()) f.box->showStored(QString());
    setMainSlot(4);
    for (NumberBox* e : {Text11, Text12, Text13}) e->showStored(QString());
    Combo2->setCurrentIndex(0);
    Text16->showStored(QStringLiteral(" "));
    Text6->showStored(QString());
    Text14->showStored(QString());
    Combo4->setCurrentIndex(0);
    Combo5->setCurrentIndex(0);
    Text15->showStored(QString());
}

std::vector<SingleSwimmerWidgets::TextField> SingleSwimmerWidgets::textFields() const {
    return {
        {ImText1, QStringLiteral("氏名"), QStringLiteral("氏名")},
        {Text5, QStringLiteral("カナ"), QStringLiteral("ﾖﾐｶﾞﾅ")},
        {ImText2, QStringLiteral("所属名称１"), QStringLiteral("所属１の名称")},
        {ImText3, QStringLiteral("所属名称２"), QStringLiteral("所属２の名称")},
        {ImText4, QStringLiteral("所属名称３"), QStringLiteral("所属３の名称")},
        {Text21, QStringLiteral("所属名称１カナ"), QStringLiteral("所属１のﾖﾐｶﾞﾅ")},
        {Text2, QStringLiteral("所属名称２カナ"), QStringLiteral("所属２のﾖﾐｶﾞﾅ")},
        {Text1, QStringLiteral("所属名称３カナ"), QStringLiteral("所属３のﾖﾐｶﾞﾅ")},
        {Text4, QStringLiteral("登録団体"), QStringLiteral("登録団体")},
        {Text10, QStringLiteral("新日水連コード"), QStringLiteral("日水連ｺｰﾄﾞ")},
        {Text7, QStringLiteral("日水連コード"), QStringLiteral("旧日水連ｺｰﾄﾞ")},
        {Text17, QStringLiteral("検索コード"), QStringLiteral("検索ｺｰﾄﾞ")},
    };
}

bool SingleSwimmerWidgets::isNameField(const TextBox* box) const {
    return box == ImText1 || box == ImText2 || box == ImText3 || box == ImText4 || box == Text17;
}

// showStored hands each box the stored value to keep, so that fieldsRecord can give an untouched
// text back exactly as stored.
void SingleSwimmerWidgets::showRecord(const SwimmerRecord& r) {
    Text3->setText(plainNumber(r.number));
    setSex(r.sex);
    // The texts show whole as stored, also one longer than its field lets one type.
    ImText1->showStored(r.name);
    Text5->showStored(r.kana);
    NumberBox* numbers[3] = {Text11, Text12, Text13};
    TextBox* names[3] = {ImText2, ImText3, ImText4};
    TextBox* kanas[3] = {Text21, Text2, Text1};
    for (size_t n = 0; n < 3; ++n) {
        numbers[n]->showStored(rightAlignedNumber(r.aff[n], 4));
        names[n]->showStored(r.affName[n]);
    }
    for (size_t n = 0; n < 3; ++n) kanas[n]->showStored(r.affKana[n]);
    setMainSlot(r.mainSlot);
    Combo2->setCurrentIndex(0);
    // The school is matched by name, starting at 1 to skip the blank item; the first match wins. A
    // name the list lacks leaves the blank item chosen.
    for (int i = 1; i < Combo2->count(); ++i)
        if (textPart(Combo2->itemText(i)) == r.school.trimmed() && !r.school.trimmed().isEmpty()) {
            Combo2->setCurrentIndex(i);
            break;
        }
    Text16->showStored(plainNumber(r.grade));
    Text6->showStored(r.birth);
    Text14->showStored(rightAlignedNumber(r.region, 3));
    // Back to the blank item first, because Dantai_Select changes nothing for an unlisted number.
    // With region 12 not in the list, Combo4 is blank while Text14 still shows the number, and
    // fieldsRecord reads Text14, so the region is kept.
    Combo4->setCurrentIndex(0);
    if (r.region != 0) Dantai_Select(r.region);
    Text7->showStored(r.fedCode);
    Text17->showStored(r.searchCode);
    Combo5->setCurrentIndex(0);
    if (r.member != 0) Kamei_Select(r.member);
    Text15->showStored(plainNumber(r.member));
    Text10->showStored(r.newFedCode);
    Text4->showStored(r.club);
}

namespace {

// The whole number a number field holds, as its kind reads it (0 for a blank). Its checks
// keep it to the places of its column.
qint16 wholeNumber(const NumberBox* box) { return qint16(box->number().whole().value_or(0)); }

}  // namespace

// Mirrors showRecord box by box: a field added to one needs adding to the other. Region and member
// body come from their number boxes, not from the drop-downs.
SwimmerRecord SingleSwimmerWidgets::fieldsRecord(int number) const {
    // A text the operator left alone is its stored text, as it is stored.
    SwimmerRecord r;
    r.number = number;
    r.sex = qint16(sex());
    r.name = ImText1->value();
    r.kana = Text5->value();
    const NumberBox* numbers[3] = {Text11, Text12, Text13};
    const TextBox* names[3] = {ImText2, ImText3, ImText4};
    const TextBox* kanas[3] = {Text21, Text2, Text1};
    for (size_t n = 0; n < 3; ++n) {
        r.aff[n] = wholeNumber(numbers[n]);
        r.affName[n] = names[n]->value();
        r.affKana[n] = kanas[n]->value();
    }
    r.mainSlot = qint16(mainSlot());
    // Covers both index 0, the blank item, and -1, which Qt gives for an empty list.
    r.school = Combo2->currentIndex() < 1 ? QString() : textPart(Combo2->currentText());
    r.grade = wholeNumber(Text16);
    // A date left as stored is the stored text, also one stored in another form ("2012/4/2").
    const QString birth = Text6->value();
    // storedDate only tests the text, which goes into the record unconverted. One that is no date
    // gives an empty birth.
    r.birth = storedDate(birth).isValid() ? birth : QString();
    r.region = wholeNumber(Text14);
    r.member = wholeNumber(Text15);
    r.club = Text4->value();
    r.fedCode = Text7->value();
    r.newFedCode = Text10->value();
    r.searchCode = Text17->value();
    return r;
}

// Unlike fieldsRecord, this passes the grade as text and the birth date even when it is no date,
// so the check sees what was typed. schoolIndex lets it tell the blank item from a school.
SwimmerForm SingleSwimmerWidgets::checkedFields(int number) const {
    SwimmerForm form;
    form.number = number;
    form.sex = sex();
    form.schoolIndex = Combo2->currentIndex();
    form.school = textPart(Combo2->currentText());
    form.grade = Text16->text();
    form.mainSlot = mainSlot();
    form.birth = birthText();
    return form;
}

void SingleSwimmerWidgets::fillFromFederationCode(const QDate& referenceDate) {
    // The birth date, member body and club on screen are passed only as blank or not; a half-typed
    // date counts as filled. Nothing is said about the sex already chosen, so a sex in the result
    // replaces it.
    const FederationFill fill = federationCodeLeft(Text7->text(), referenceDate, birthText() == kBlankBirth,
                                                   Text15->text().trimmed().isEmpty(), Text4->text().trimmed().isEmpty());
    if (fill.birth) Text6->setDate(*fill.birth);
    if (fill.sex) setSex(*fill.sex);
    if (fill.member) Text15->setText(*fill.member);
    if (fill.memberBody) Kamei_Select(*fill.memberBody);
    if (fill.club) Text4->setText(*fill.club);
}

// taken() itself reports a refusal, so the loop stops at the first one: the operator gets one
// message, and the boxes after it are not asked. Every NumberBox that fieldsRecord reads must be
// in this list.
bool SingleSwimmerWidgets::numbersTaken() const {
    for (NumberBox* box : {Text11, Text12, Text13, Text16, Text14, Text15})
        if (!box->taken()) return false;
    return true;
}

void SingleSwimmerWidgets::enterField(QWidget* w) {
    enum Entry { Select, Trim, Nothing };
    const QString affHint = QStringLiteral("所属No.(1～9999)を入力してください");
    // Built anew on each call because it holds this window's widget pointers; a static table would
    // keep those of the first window. A widget in none of the rules, such as Text16 or Text6, is
    // left alone and the last hint stays in Label2.
    const struct {
        std::initializer_list<QWidget*> fields;
        Entry entry;
        QString hint;
    } rules[] = {
        {{ImText1}, Select, QStringLiteral("全角１５文字までです")},
        {{ImText2, ImText3, ImText4}, Select, QStringLiteral("全角８文字までです")},
        {{Text5}, Select, QStringLiteral("半角３０文字までです")},
        {{Text21, Text2, Text1}, Select, QStringLiteral("半角１６文字までです")},
        {{Text11}, Select, affHint},
        {{Text12, Text13}, Trim, affHint},
        {{Text15}, Trim, QString()},
        {{Text14}, Trim, QStringLiteral("地域団体No.(1～999)を入力してください")},
        {{Text4}, Select, QStringLiteral("半角５文字までです")},
        {{Text10}, Select, QStringLiteral("半角７文字までです")},
        {{Text7}, Select, QStringLiteral("日水連ｺｰﾄﾞ(半角12文字)を入力してください")},
        {{Text17}, Select, QStringLiteral("半角２０文字までです")},
        {{Combo2}, Nothing, QStringLiteral("学校を選択してください")},
        {{Combo4}, Nothing, QStringLiteral("団体名称を選択してください。")},
        {{Option1[0], Option1[1]}, Nothing, QStringLiteral("性別を選択して下さい。")},
        {{Option3[1], Option3[2], Option3[3], Option3[4]}, Nothing, QStringLiteral("通常の出力所属を選択してください。")},
    };
    for (const auto& rule : rules) {
        if (std::find(rule.fields.begin(), rule.fields.end(), w) == rule.fields.end()) continue;
        if (rule.entry == Select) subTextSelect(w);
        else if (rule.entry == Trim) subTextTrim(w);
        // Text15 has no hint, so the one shown before remains.
        if (!rule.hint.isEmpty()) Label2->setText(rule.hint);
    }
}
