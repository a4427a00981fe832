/*
 * Shows and edits the meet information, fills it from the meet's database or from the file saved
 * before, checks it and writes that file. Reading the controls into a MeetInfo and showing one are
 * a pair, used by saving and by loading the file. Two flags steer the rest: m_changed decides
 * whether closing has to ask, and bSaved must be true before the output screen opens; an edit sets
 * the first and clears the second. The meet code is shown twice, whole in Text1 and as its four
 * parts, so a button composes it from the parts and leaving Text1 splits it again.
 */
#include "exchange/jpnsys/frmDataJPNSYS.h"

#include <functional>
#include <optional>

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

#include "common/FuncOstra.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "common/VbText.h"
#include "exchange/ExchangeForms.h"
#include "exchange/jpnsys/JpnsysView.h"
#include "exchange/jpnsys/MeetCode.h"
#include "exchange/jpnsys/MeetSystemData.h"
#include "exchange/jpnsys/frmDataJPNSysGame.h"
#include "meet/TypedCells.h"
#include "platform/box/DateBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "platform/text/TypedDate.h"
#include "platform/text/TypedNumber.h"
#include "platform/db/DbError.h"
#include "platform/db/MeetConnection.h"
#include "platform/db/Recordset.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormActivation.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/frmMain.h"
#include "platform/box/FocusMove.h"

namespace {

const QString kSystemUnread = QStringLiteral("システムデータが読み込めません。");
// What a new meet lacks for this screen, and where it comes from.
const QString kNoMemberBodies =
    QStringLiteral("加盟団体が登録されていません。\r\n帳票条件で「使用加盟団体」を選んで保存すると、プログラムフォルダの"
                   "NEWNO.txt（新番号）またはOLDNO.txt（旧番号）から加盟団体が登録されます。");
const QString kChoose = QStringLiteral("選択して下さい。");
const QString kPoolHint = QStringLiteral("プールコンディションは２０設定まで登録できます。");
// The limits are bytes, not characters: 50 bytes take 25 full-width characters, as the hint in
// enterField says.
constexpr int kNameBytes = 50;
constexpr int kClassNameBytes = 64;
constexpr int kCodeBytes = 7;
// What a date box shows while no date is typed into it.
const QString kNoDate = QStringLiteral("____/__/__");

QLabel* caption(QWidget* parent, const QString& text, int left, int top) {
    return placed(new QLabel(text, parent), left, top, 0, 240);
}

// A box of the screen: named as its member, at its place.
template <class Box>
Box* fieldBox(Box* box, const char* name, int left, int top, int width, bool centred = false) {
    box->setObjectName(QLatin1String(name));
    placed(box, left, top, width, 330);
    if (centred) box->setAlignment(Qt::AlignCenter);
    return box;
}

// A number typed into a box that is no number, told as the file's check tells it.
std::function<void()> tellNoNumber(const char16_t* message) {
    // The lambda keeps only the pointer, so the message must be a literal or other text that lives
    // as long as the box.
    return [message] { MsgBox(QString::fromUtf16(message), vbExclamation, kJpnsysInfoCaption); };
}

QComboBox* listBox(QWidget* parent, int left, int top, int width) {
    return placed(new QComboBox(parent), left, top, width, 330);
}

// Each item carries its code as data. The form reads and selects by this code and not by position,
// as "その他" is the last item but has the code 0.
void addItems(QComboBox* box, std::initializer_list<std::pair<const char16_t*, int>> items) {
    for (const auto& [text, code] : items) subComboAddItem(box, QString::fromUtf16(text), code);
}

// The item at index 0 is day 1, so code that goes between a day and this list adds or takes off 1.
QStringList dayItems() {
    QStringList items;
    for (int d = 1; d <= kMeetInfoMostDays; ++d) items << funToWide(QString::number(d)) + QStringLiteral("日目");
    return items;
}

// The time of a pool row as the grid shows it: the time right-aligned in five places.
QString poolTimeText(const QString& time) { return (vbSpace(4) + time).right(5); }

// An empty cell is kept apart from a temperature of 0, which is a valid value.
std::optional<double> temperatureCell(const SpreadGrid* grid, int col, int row) {
    const QVariant v = grid->value(col, row);
    if (!v.isValid() || v.isNull()) return std::nullopt;
    return v.toDouble();
}

}  // namespace

frmDataJPNSYS::frmDataJPNSYS(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmDataJPNSYS"));
    setWindowTitle(kJpnsysInfoCaption);
    setFont(QFont(kExchangeGothic, 9));
    // The window is 10560 x 8985 twips with its border and title bar.
    setFixedSize(tw(10560 - 120), tw(8985 - 450));
    buildCodeRows();
    buildListRows();
    buildGrids();
    buildButtons();
    // Has to follow the build steps, because findChildren returns only the widgets that exist by
    // now. The filter gives each field its hint when it is entered.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F1, Qt::Key_F2, Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F10, Qt::Key_Return,
                  Qt::Key_Enter});
    // Comes last, as it fills and focuses widgets that the build steps create.
    Form_Load();
}

void frmDataJPNSYS::buildCodeRows() {
    caption(this, QStringLiteral("大会ｺｰﾄﾞ"), 240, 285);
    Text1 = fieldBox(new TextBox(this, kCodeBytes), "Text1", 1320, 240, 1200);
    // The checks given to the boxes return true when the text may stand and false when it is
    // refused.
    Text1->setCheck([this] { return Text1_LostFocus(); });
    Command7 = placedButton(this, QStringLiteral("大会ｺｰﾄﾞｾｯﾄ(F7)"), 2640, 210, 1920, 390);
    caption(this, QStringLiteral("加盟団体"), 240, 765);
    Combo1 = listBox(this, 1320, 720, 2880);
    caption(this, QStringLiteral("年度"), 4380, 765);
    Text2 = fieldBox(new NumberBox(this, tellNoNumber(u"年度は２桁です。"), 2), "Text2", 4920, 720, 480);
    caption(this, QStringLiteral("大会区分"), 5640, 765);
    Combo2 = listBox(this, 6600, 720, 1320);
    caption(this, QStringLiteral("連番"), 8160, 765);
    Text3 = fieldBox(new NumberBox(this, tellNoNumber(u"連番は２桁です。"), 2), "Text3", 8700, 720, 480);
    caption(this, QStringLiteral("開催年月日"), 240, 1245);
    Text5 = fieldBox(new DateBox(this), "Text5", 1320, 1200, 1440, true);
    Text5->setCheck([this] { return firstDayLostFocus(); });
    caption(this, QStringLiteral("開催年度"), 3000, 1245);
    Text4 = fieldBox(new NumberBox(this, tellNoNumber(u"開催年度は西暦４桁で設定して下さい。"), 4), "Text4", 3960, 1200,
                     840, true);
    caption(this, QStringLiteral("大会日数"), 5040, 1245);
    Text6 = fieldBox(new NumberBox(this, tellNoNumber(u"大会日数は１～１０日で設定して下さい。"), 2), "Text6", 6000, 1200, 480);
    // The lambda copies the pointer, so each check keeps its own box after the loop has moved on.
    for (NumberBox* box : {Text4, Text6}) box->setCheck([this, box] { return numberLostFocus(box); });
    for (NumberBox* box : {Text2, Text3}) box->setCheck([this, box] { return twoDigitLostFocus(box); });
}

void frmDataJPNSYS::buildListRows() {
    caption(this, QStringLiteral("使用水路"), 240, 1725);
    Combo3 = listBox(this, 1320, 1680, 1320);
    caption(this, QStringLiteral("会場施設"), 2820, 1725);
    Combo4 = listBox(this, 3780, 1680, 1200);
    caption(this, QStringLiteral("計時ｻｲﾄﾞ"), 5160, 1725);
    Combo5 = listBox(this, 6120, 1680, 1200);
    caption(this, QStringLiteral("計時ｼｽﾃﾑ"), 7500, 1725);
    Combo6 = listBox(this, 8460, 1680, 1560);
    caption(this, QStringLiteral("大会名１"), 240, 2205);
    Text7 = fieldBox(new TextBox(this, kNameBytes), "Text7", 1320, 2160, 6600);
    caption(this, QStringLiteral("大会名２"), 240, 2625);
    Text8 = fieldBox(new TextBox(this, kNameBytes), "Text8", 1320, 2580, 6600);
    caption(this, QStringLiteral("会場名"), 240, 3045);
    Text9 = fieldBox(new TextBox(this, kNameBytes), "Text9", 1320, 3000, 6600);
    for (TextBox* box : {Text7, Text8, Text9}) box->setCheck([this, box] { return nameLostFocus(box); });
}

void frmDataJPNSYS::buildGrids() {
    Frame1 = placed(new QGroupBox(QStringLiteral("クラス名称"), this), 240, 3480, 4200, 3960);
    auto* note = new QLabel(QStringLiteral("クラスの追加は行なえません。名称の修正は可能です。"
                                           "但し、システムデータへの更新は致しません。"),
                            Frame1);
    note->setWordWrap(true);  // before it is placed: wrapped, it needs only the box's width
    placed(note, 120, 300, 3960, 720);
    vaSpread2 = placed(new SpreadGrid(Frame1), 120, 1080, 3960, 2760);
    vaSpread2->setMaxCols(2);
    // Starts without rows; they are made when data is loaded, one for each class.
    vaSpread2->setMaxRows(0);
    vaSpread2->setText(1, 0, QStringLiteral("番号"));
    vaSpread2->setText(2, 0, QStringLiteral("名称"));
    // The number ties a row to its class when the names are read back in meetInfo(), so this
    // column is locked and only the name can be edited.
    vaSpread2->setCellType(1, -1, CellType::staticText());
    vaSpread2->setLock(1, -1, true);
    vaSpread2->setCellType(2, -1, CellType::edit(kClassNameBytes));
    vaSpread2->setColWidth(1, 4);
    vaSpread2->setColWidth(2, 28);

    Frame2 = placed(new QGroupBox(QStringLiteral("プールコンディション"), this), 4560, 3480, 5760, 3960);
    vaSpread1 = placed(new SpreadGrid(Frame2), 120, 300, 5520, 3540);
    vaSpread1->setMaxCols(4);
    vaSpread1->setMaxRows(kMeetInfoPoolRows);
    const char16_t* headers[] = {u"日", u"時刻", u"水温", u"室温"};
    // Row 0 of the grid is the heading and the columns count from 1, hence the index c - 1.
    for (int c = kPoolDay; c <= kPoolRoom; ++c) vaSpread1->setText(c, 0, QString::fromUtf16(headers[c - 1]));
    vaSpread1->setCellType(kPoolDay, -1, CellType::comboBox(dayItems()));
    vaSpread1->setCellType(kPoolTime, -1, typedTimeOfDayCell());
    for (int c : {int(kPoolWater), int(kPoolRoom)}) {
        vaSpread1->setCellType(c, -1, CellType::floating(-99.99, 99.99, 2));
        vaSpread1->setColWidth(c, 7);
    }
    vaSpread1->setColWidth(kPoolDay, 10);
    vaSpread1->setColWidth(kPoolTime, 6);

    for (SpreadGrid* grid : {vaSpread1, vaSpread2})
        connect(grid, &SpreadGrid::Change, this, [this] { edited(); });
}

void frmDataJPNSYS::buildButtons() {
    Label2 = placed(new QLabel(this), 240, 7560, 9960, 240);
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    Label2->setPalette(blue);
    Label6 = placed(new QLabel(QStringLiteral("大会情報登録後、競技データの出力を行なって下さい"), this), 240, 7860, 9960, 240);
    Command1 = placedButton(this, QStringLiteral("ｼｽﾃﾑﾃﾞｰﾀ読込 (F1)"), 240, 8100, 2040, 420);
    Command2 = placedButton(this, QStringLiteral("前回設定データ読込 (F2)"), 2340, 8100, 2400, 420);
    Command5 = placedButton(this, QStringLiteral("保存 (F5)"), 4800, 8100, 1500, 420);
    Command6 = placedButton(this, QStringLiteral("競技ﾃﾞｰﾀ出力 (F6)"), 6360, 8100, 2040, 420);
    Command10 = placedButton(this, QStringLiteral("終了 (F10)"), 8760, 8100, 1560, 420);

    connect(Command1, &QPushButton::clicked, this, &frmDataJPNSYS::subSystemDataLoad);
    connect(Command2, &QPushButton::clicked, this, &frmDataJPNSYS::Command2_Click);
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, &frmDataJPNSYS::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &frmDataJPNSYS::Command7_Click);
    connect(Command10, &QPushButton::clicked, this, &frmDataJPNSYS::Command10_Click);
    // textEdited comes only from typing, not from setText, so filling the boxes from code does not
    // count as a change. Code that changes them on the operator's behalf calls edited() itself.
    for (QLineEdit* box : std::initializer_list<QLineEdit*>{Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9})
        connect(box, &QLineEdit::textEdited, this, [this] { edited(); });
    // Like textEdited above, activated is raised only by the operator's choice and not by
    // setCurrentIndex.
    for (QComboBox* box : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6})
        connect(box, qOverload<int>(&QComboBox::activated), this, [this] { edited(); });
}

// ---------------------------------------------------------------- opening

void frmDataJPNSYS::Form_Load() {
    gsDbPath = jpnsysDatabaseFolder();
    subComboListSet();
    // Without the class setting the file would be saved without the meet's class names: the
    // screen cannot be used and closes once it is shown (the error has been told).
    const std::optional<bool> classUse = readClassUse();
    if (!classUse) {
        // Being disabled also marks the screen as closing: showStoredMemberBodies returns at once
        // when it finds it so.
        setEnabled(false);
        // The constructor is still running here, so the close is queued and carried out once the
        // event loop runs again.
        QMetaObject::invokeMethod(this, [this] { closeScreen(this); }, Qt::QueuedConnection);
        return;
    }
    // The frame's enabled state is also the form's record of whether the meet uses classes:
    // meetInfo, showMeetInfo and subSystemDataLoad all ask it. Disabling the frame for another
    // reason would drop the class names from the saved file.
    if (!*classUse) Frame1->setEnabled(false);
    // A file saved in an earlier session does not count: the output screen opens only after a save
    // on this screen.
    bSaved = false;
    m_changed = false;
    Text1->setFocus();
    subTextSelect(Text1);
    Label2->setText(QStringLiteral("各項目を入力してください"));
}

// Returns nothing when the table cannot be read, and an empty list when it has no rows.
// subComboListSet tells the two apart in its message. Each entry is the name first and then the
// number, the reverse of the SELECT.
std::optional<frmDataJPNSYS::MemberBodies> frmDataJPNSYS::readMemberBodies() {
    try {
        MemberBodies bodies;
        Recordset rs = gdbMain.OpenRecordset(
            QStringLiteral("SELECT 加盟団体番号, 加盟団体名称 FROM 加盟団体 ORDER BY 加盟団体番号"), dbOpenSnapshot, dbReadOnly);
        for (; !rs.Eof(); rs.MoveNext())
            bodies.push_back({vbTrim(vbCStr(rs.Fields(1).Value())), rs.Fields(0).Value().toInt()});
        return bodies;
    } catch (const DbError&) {
        // The error is not shown here; what a failed read means is left to the caller.
        return std::nullopt;
    }
}

void frmDataJPNSYS::showMemberBodies(const MemberBodies& bodies) {
    // The copy holds only what the table gave, without the three fixed items added below, so that
    // a later read can be compared with it.
    m_memberBodies = bodies;
    Combo1->clear();
    for (const auto& [name, number] : bodies) subComboAddItem(Combo1, name, number);
    addItems(Combo1, {{u"ブロック大会　６０", 60}, {u"全国大会　７０", 70}, {u"国際大会　８０", 80}});
}

// Runs when the screen becomes active again, and so must not lose what the operator has chosen in
// the list.
void frmDataJPNSYS::showStoredMemberBodies() {
    if (!isEnabled()) return;  // closing
    // A list that cannot be read now stays as it is: its opening has told why.
    const std::optional<MemberBodies> bodies = readMemberBodies();
    // An unchanged list is not rebuilt, which would clear the selection for nothing.
    if (!bodies || *bodies == m_memberBodies) return;
    // The choice is remembered by its code, because its position shifts when bodies are added in
    // front of it.
    const QVariant chosen = Combo1->currentIndex() >= 0 ? Combo1->currentData() : QVariant();
    showMemberBodies(*bodies);
    // findData gives -1 for a code that is gone, and max() turns that into the first item. When
    // nothing was chosen before, nothing is chosen now.
    Combo1->setCurrentIndex(chosen.isValid() ? std::max(0, Combo1->findData(chosen)) : -1);
}

void frmDataJPNSYS::subComboListSet() {
    for (QComboBox* box : {Combo2, Combo3, Combo4, Combo5, Combo6}) box->clear();
    const std::optional<MemberBodies> bodies = readMemberBodies();
    if (!bodies)
        MsgBox(kSystemUnread, vbExclamation, kJpnsysInfoCaption);
    else if (bodies->empty())
        MsgBox(kSystemUnread + QStringLiteral("\r\n") + kNoMemberBodies, vbExclamation, kJpnsysInfoCaption);
    // After a failed read the list still gets its three fixed items, for block, national and
    // international meets.
    showMemberBodies(bodies.value_or(MemberBodies{}));
    addItems(Combo2, {{u"学童", 1}, {u"中学", 2}, {u"高校", 3}, {u"大学", 4}, {u"実業団", 5}, {u"ｼﾞｭﾆｱ", 6}, {u"一般", 7}});
    addItems(Combo3, {{u"長水路", 1}, {u"短水路", 2}, {u"その他", 0}});
    addItems(Combo4, {{u"屋内", 1}, {u"屋外", 2}, {u"その他", 0}});
    addItems(Combo5, {{u"両側", 1}, {u"片側", 2}, {u"その他", 0}});
    addItems(Combo6, {{u"KAVRO", 1}, {u"手動", 2}, {u"その他", 0}});
    for (QComboBox* box : {Combo1, Combo2, Combo3, Combo4, Combo5, Combo6}) box->setCurrentIndex(0);
}

// ---------------------------------------------------------------- fields

void frmDataJPNSYS::subFieldsClear(bool keepCodeGroup) {
    for (NumberBox* box : {Text4, Text6}) box->showStored(QString());
    Text5->showStored(QString());
    for (TextBox* box : {Text7, Text8, Text9}) box->showStored(QString());
    // Combo6 is not in this group: the load from the database has no value for it, so the
    // operator's choice would be lost.
    for (QComboBox* box : {Combo3, Combo4, Combo5}) box->setCurrentIndex(-1);
    vaSpread2->setMaxRows(0);
    vaSpread1->clearRange(kPoolDay, 1, kPoolRoom, kMeetInfoPoolRows);
    if (keepCodeGroup) return;
    Text1->showStored(QString());
    for (QLineEdit* box : {Text2, Text3}) box->clear();
    for (QComboBox* box : {Combo1, Combo2, Combo6}) box->setCurrentIndex(-1);
}

// Collects the controls as they stand and checks nothing; saving passes the result to
// meetInfoProblem before it is written.
MeetInfo frmDataJPNSYS::meetInfo() const {
    MeetInfo info;
    info.meetCode = Text1->value();
    info.course = funComboItemData(Combo3);
    info.name1 = Text7->value();
    info.name2 = Text8->value();
    info.venue = Text9->value();
    info.year = typedNumberText(Text4->text());
    const QString firstDay = Text5->typedDate();
    // An untouched date box gives its mask, which must not reach the file as a date.
    info.firstDay = firstDay == kNoDate ? QString() : firstDay;
    info.days = typedNumberText(Text6->text());
    info.facility = funComboItemData(Combo4);
    info.timingSide = funComboItemData(Combo5);
    info.timingSystem = funComboItemData(Combo6);
    // In a meet without classes all the names stay empty.
    if (Frame1->isEnabled()) {
        for (int r = 1; r <= vaSpread2->dataRowCount(); ++r) {
            const auto number = wholeNumberValue(vaSpread2->text(1, r));
            // The number becomes the index into classNames, so a row without a number from 1 to
            // kMeetInfoClasses is passed over. The array is indexed by the class number itself and
            // not by the number less 1.
            if (!number || *number < 1 || *number > kMeetInfoClasses) continue;
            info.classNames[size_t(*number)] = vbTrim(vaSpread2->text(2, r));
        }
    }
    for (int r = 1; r <= kMeetInfoPoolRows; ++r) {
        PoolConditionEntry& row = info.pool[size_t(r - 1)];
        // The first item is day 1; an index of -1, for no choice, gives day 0, which showMeetInfo
        // shows as an empty cell.
        row.day = vaSpread1->comboIndex(kPoolDay, r) + 1;
        row.time = vaSpread1->text(kPoolTime, r);
        row.water = temperatureCell(vaSpread1, kPoolWater, r);
        row.room = temperatureCell(vaSpread1, kPoolRoom, r);
    }
    return info;
}

// The reverse of meetInfo(): what is shown here must read back there as the same values.
void frmDataJPNSYS::showMeetInfo(const MeetInfo& info) {
    Text1->showStored(info.meetCode);
    Text4->showStored(info.year);
    Text5->showStored(info.firstDay);  // a date in another form shows as a date
    Text6->showStored(info.days);
    // The stored names show whole, also one longer than its box lets one type.
    Text7->showStored(info.name1);
    Text8->showStored(info.name2);
    Text9->showStored(info.venue);
    subComboSelectData(Combo3, info.course);
    subComboSelectData(Combo4, info.facility);
    subComboSelectData(Combo5, info.timingSide);
    subComboSelectData(Combo6, info.timingSystem);
    vaSpread2->setMaxRows(0);
    if (Frame1->isEnabled()) {
        for (int k = 1; k <= kMeetInfoClasses; ++k) {
            // Only classes with a name get a row. With names for classes 1 and 5 the grid has two
            // rows, numbered 1 and 5 in the first column.
            if (info.classNames[size_t(k)].isEmpty()) continue;
            const int r = vaSpread2->maxRows() + 1;
            vaSpread2->setMaxRows(r);
            vaSpread2->setText(1, r, QString::number(k));
            vaSpread2->setText(2, r, info.classNames[size_t(k)]);
        }
    }
    const QStringList days = dayItems();
    for (int r = 1; r <= kMeetInfoPoolRows; ++r) {
        const PoolConditionEntry& row = info.pool[size_t(r - 1)];
        // The range test guards the index into the list; any other day is shown as an empty cell.
        vaSpread1->setText(kPoolDay, r, row.day >= 1 && row.day <= kMeetInfoMostDays ? days[row.day - 1] : QString());
        vaSpread1->setText(kPoolTime, r, row.time.isEmpty() ? QString() : poolTimeText(row.time));
        // An invalid QVariant stands for no temperature, which temperatureCell reads back as
        // nothing.
        vaSpread1->setValue(kPoolWater, r, row.water ? QVariant(*row.water) : QVariant());
        vaSpread1->setValue(kPoolRoom, r, row.room ? QVariant(*row.room) : QVariant());
    }
    // The member body, year, category and serial are not fields of MeetInfo, so they are derived
    // here from the code just shown. The return value does not matter at this point; a code that
    // is no number has shown its message.
    Text1_LostFocus();
}

void frmDataJPNSYS::edited() {
    m_changed = true;
    bSaved = false;
}

// ---------------------------------------------------------------- F1: the meet's data

void frmDataJPNSYS::subSystemDataLoad() {
    bool busy = false;
    RunScope scope(busy, Command1);
    // Only the fields this load can supply are cleared; the code group is kept.
    subFieldsClear(true);
    const MeetSystemData data = loadMeetSystemData(Frame1->isEnabled());
    // Called before the test of the result: the fields have already been cleared, so the screen
    // has changed even when the settings could not be read.
    edited();
    if (!data.settingsRead) {
        MsgBox(kSystemUnread, vbExclamation, kJpnsysInfoCaption);
        return;
    }
    // The meet's names show whole, also one longer than its box lets one type.
    Text7->showStored(vbTrim(data.name1));
    Text8->showStored(vbTrim(data.name2));
    Text9->showStored(vbTrim(data.venue));
    Text4->showStored(data.year);
    Text5->showStored(data.firstDay);
    Text6->showStored(data.days);
    // A negative value means the course is not known, and the box keeps the empty choice that the
    // clearing gave it. The facility is treated alike.
    if (data.course >= 0) subComboSelectData(Combo3, data.course);
    if (data.facility >= 0) subComboSelectData(Combo4, data.facility);
    subComboSelectData(Combo5, data.timingSide);
    if (Frame1->isEnabled()) {
        // The row count is set once for all classes, so the loop below only fills rows that exist.
        vaSpread2->setMaxRows(int(data.classes.size()));
        int r = 0;
        for (const auto& [number, name] : data.classes) {
            ++r;
            vaSpread2->setText(1, r, QString::number(number));
            vaSpread2->setText(2, r, vbTrim(name));
        }
    }
    const QStringList days = dayItems();
    int r = 0;
    for (const PoolConditionEntry& row : data.pool) {
        ++r;
        // Day 0 is no day; the cell stays empty from the clearing.
        if (row.day > 0) vaSpread1->setText(kPoolDay, r, days[row.day - 1]);
        vaSpread1->setText(kPoolTime, r, row.time);
        vaSpread1->setValue(kPoolWater, r, row.water ? QVariant(*row.water) : QVariant());
        vaSpread1->setValue(kPoolRoom, r, row.room ? QVariant(*row.room) : QVariant());
    }
    if (!data.classesLeftOut.isEmpty()) {
        QStringList numbers;
        for (int n : data.classesLeftOut) numbers << QString::number(n);
        MsgBox(QStringLiteral("次のクラスは番号が１～９９でないため、報告できません。\r\nクラス番号 ") + numbers.join(u'、'),
               vbInformation, kJpnsysInfoCaption);
    }
    // Problems are told last and on their own: the parts that could be read are already on the
    // screen and stay there.
    if (!data.problems.isEmpty())
        MsgBox(kSystemUnread + QStringLiteral("\r\n") + data.problems.join(QStringLiteral("\r\n")), vbExclamation,
               kJpnsysInfoCaption);
}

// ---------------------------------------------------------------- F2: the file saved before

void frmDataJPNSYS::Command2_Click() {
    bool busy = false;
    RunScope scope(busy, Command2);
    const QString path = meetInfoFilePath();
    if (!QFileInfo::exists(path)) {
        MsgBox(QStringLiteral("報告用データファイル'Games.Dat'が、存在しません。\r\nご確認下さい。"), vbInformation,
               kJpnsysInfoCaption);
        return;
    }
    // The whole line is read before the screen changes: a file that cannot be read
    // leaves what the screen shows.
    const MeetInfoRead read = readMeetInfoFile(path);
    if (!read.info) {
        MsgBox(read.problem, vbExclamation, kJpnsysInfoCaption);
        return;
    }
    // The code group is cleared too, as showMeetInfo fills it again from the file's meet code.
    subFieldsClear(false);
    showMeetInfo(*read.info);
    // The screen now agrees with the file, so closing need not ask. bSaved is left as it was:
    // loading the file does not by itself open the way to the output screen.
    m_changed = false;
}

// ---------------------------------------------------------------- F5: save

bool frmDataJPNSYS::Command5_Click() {
    bool busy = false;
    RunScope scope(busy, Command5);
    // The numbers read as their boxes read them: a text that is no number is refused there,
    // whichever box has the cursor.
    for (NumberBox* box : {Text4, Text6})
        if (!box->taken()) return false;
    const MeetInfo info = meetInfo();
    // Tested before the overwrite question, so that the operator is not asked about data that
    // would then be refused.
    if (const auto problem = meetInfoProblem(info)) {
        MsgBox(*problem, vbExclamation, kJpnsysInfoCaption);
        return false;
    }
    const QString path = meetInfoFilePath();
    // The question is put only when the file exists. Declining it leaves the file and both flags
    // untouched.
    if (QFileInfo::exists(path) &&
        MsgBox(QStringLiteral("報告用データファイル'Games.Dat'は、既に存在しています。\r\n上書きします。よろしいですか？"),
               vbOKCancel + vbInformation, kJpnsysInfoCaption) != vbOK) {
        MsgBox(QStringLiteral("処理を中断しました。"), vbExclamation, kJpnsysInfoCaption);
        return false;
    }
    if (const auto error = writeMeetInfoFile(path, info)) {
        MsgBox(QStringLiteral("報告用データファイル'Games.Dat'を保存できませんでした。\r\n") + *error, vbExclamation,
               kJpnsysInfoCaption);
        return false;
    }
    MsgBox(QStringLiteral("登録終了"), vbInformation, kJpnsysInfoCaption);
    // Both flags change together and only after the write has succeeded: the output screen may now
    // open, and closing no longer asks.
    bSaved = true;
    m_changed = false;
    return true;
}

// ---------------------------------------------------------------- F6, F7, F10

void frmDataJPNSYS::Command6_Click() {
    // Any edit since the last save clears bSaved, so output cannot start while the screen differs
    // from the file.
    if (!bSaved) {
        MsgBox(QStringLiteral("大会情報の登録を行なって下さい。"), vbOKOnly);
        return;
    }
    if (glMainForm) {
        glMainForm->showForm(QStringLiteral("frmDataJPNSysGame"));
        return;
    }
    // Without the main window (a screen shown on its own): beside this one.
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    QMdiArea* area = sub ? sub->mdiArea() : nullptr;
    if (!area) return;
    // An output screen already open in the area is brought to the front, so there is never a
    // second one from here.
    for (QMdiSubWindow* w : area->subWindowList())
        if (w->widget() && w->widget()->objectName() == QStringLiteral("frmDataJPNSysGame")) {
            area->setActiveSubWindow(w);
            return;
        }
    auto* output = new frmDataJPNSysGame;
    // Nothing here keeps the pointer; the screen deletes itself when it is closed.
    output->setAttribute(Qt::WA_DeleteOnClose);
    area->addSubWindow(output)->show();
}

void frmDataJPNSYS::Command7_Click() {
    // setText does not raise textEdited, which is why edited() is called by hand afterwards.
    Text1->setText(composeMeetCode(funComboItemData(Combo1), Text2->text(), funComboItemData(Combo2), Text3->text()));
    edited();
}

void frmDataJPNSYS::Command10_Click() { closeScreen(this); }

// Returns true when the key has been dealt with, and false to leave it to the widget that has the
// focus.
bool frmDataJPNSYS::functionKey(int key) {
    const auto press = [](QPushButton* button, auto handler) {
        // A key obeys its button: while the button is disabled the key does nothing, but it still
        // counts as dealt with and goes no further.
        if (button->isEnabled()) handler();
        return true;
    };
    switch (key) {
    case Qt::Key_F1: return press(Command1, [this] { subSystemDataLoad(); });
    case Qt::Key_F2: return press(Command2, [this] { Command2_Click(); });
    case Qt::Key_F5: return press(Command5, [this] { Command5_Click(); });
    case Qt::Key_F6: return press(Command6, [this] { Command6_Click(); });
    case Qt::Key_F7: return press(Command7, [this] { Command7_Click(); });
    case Qt::Key_F10: Command10_Click(); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // Enter moves on as Tab does; in a grid it ends the cell's editing.
        QWidget* focus = focusWidget();
        // The focus may be in a cell's editor, a child of the grid, hence the test for ancestors
        // and not for the grid itself.
        if (focus && (vaSpread1->isAncestorOf(focus) || vaSpread2->isAncestorOf(focus))) return false;
        focusNextChild();
        return true;
    }
    }
    return false;
}

// ---------------------------------------------------------------- entering and leaving fields

void frmDataJPNSYS::enterField(QWidget* field) {
    // Chosen by the kind of the field first and then by the box. A widget with no hint of its own,
    // such as a button, returns early, so the last hint stays and nothing is selected.
    QString hint;
    if (qobject_cast<QComboBox*>(field)) hint = kChoose;
    else if (field == Text1) hint = QStringLiteral("大会コード７桁です。");
    else if (field == Text2) hint = QStringLiteral("西暦下２桁です。");
    else if (field == Text3) hint = QStringLiteral("連番２桁です。");
    else if (field == Text4) hint = QStringLiteral("開催年度4桁です。");
    else if (field == Text5) hint = QStringLiteral("開催年月日　9999/99/99 の形式で入力して下さい。");
    else if (field == Text6) hint = QStringLiteral("大会日数２桁です。");
    else if (field == Text7 || field == Text8) hint = QStringLiteral("大会名称全角２５文字です。");
    else if (field == Text9) hint = QStringLiteral("会場名全角２５文字です。");
    else if (field == vaSpread1 || vaSpread1->isAncestorOf(field)) hint = kPoolHint;
    else return;
    Label2->setText(hint);
    // The date box selects its date itself.
    if (field != Text5) subTextSelect(field);
}

// Spreads the whole code over its four parts. It runs when Text1 is left and also from
// showMeetInfo, which has no other source for the parts.
bool frmDataJPNSYS::Text1_LostFocus() {
    MeetCodeParts parts;
    switch (splitMeetCode(Text1->text(), parts)) {
    // A code that is not yet seven bytes long, an empty one included, may stand; the parts keep
    // what they show.
    case MeetCodeSplit::NotSevenBytes: return true;
    case MeetCodeSplit::NotNumber:
        MsgBox(QStringLiteral("大会コードを正しくセットして下さい。"), vbExclamation, kJpnsysInfoCaption);
        return false;
    case MeetCodeSplit::Split: break;
    }
    subComboSelectData(Combo1, parts.memberBody);
    // Set from code, so textEdited is not raised: leaving Text1 without typing does not mark the
    // screen as changed.
    Text2->setText(parts.year);
    subComboSelectData(Combo2, parts.category);
    Text3->setText(parts.serial);
    return true;
}

bool frmDataJPNSYS::nameLostFocus(TextBox* box) {
    QString text = box->text();
    // The call may shorten `text` in place and tells whether it did, so the comparison below is
    // with the box's own text.
    const bool cut = funMojiCheck(text, box->roomBytes());
    // Written back only when it differs, since setText moves the cursor to the end.
    if (text != box->text()) box->setText(text);
    // After a cut the box already holds the shortened name, yet the check still answers false.
    return !cut;
}

bool frmDataJPNSYS::twoDigitLostFocus(NumberBox* box) {
    const auto problem = twoDigitPartProblem(box == Text2 ? QStringLiteral("年度") : QStringLiteral("連番"), box->text());
    // A text that passes goes on to numberLostFocus, so that full-width digits are converted here
    // as well.
    if (!problem) return numberLostFocus(box);
    MsgBox(*problem, vbExclamation, kJpnsysInfoCaption);
    // A year or serial refused gives the box its old value back.
    box->showEntered();
    return false;
}

bool frmDataJPNSYS::numberLostFocus(NumberBox* box) {
    // The file takes half-width digits: full-width ones typed are made so.
    const QString digits = typedNumberText(box->text());
    if (digits != box->text()) box->setText(digits);
    return true;
}

bool frmDataJPNSYS::firstDayLostFocus() {
    const QString shown = Text5->maskedText();
    // An empty date may be left behind here; meetInfo() then gives it as an empty string.
    if (shown == kNoDate || readTypedDate(shown)) return true;
    MsgBox(typedDateRefusal(), vbExclamation, kJpnsysInfoCaption);
    return false;
}

bool frmDataJPNSYS::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // Only focus moved by the operator changes the hint and the selection. The event itself is
    // never held back, so the widgets work as without the filter.
    if (w && event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) enterField(w);
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- window

void frmDataJPNSYS::closeEvent(QCloseEvent* event) {
    // The first function saves and reports whether it succeeded; the second drops the changes by
    // clearing the flag, without writing anything. The window closes only when the helper returns
    // true.
    if (closeWithChanges(m_changed, [this] { return Command5_Click(); }, [this] { m_changed = false; })) {
        event->accept();
        return;
    }
    event->ignore();
}

void frmDataJPNSYS::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A window can be shown more than once; placing it and hooking its activation are done the
    // first time only, so it stays where the operator has moved it.
    if (m_activationHooked) return;
    fixChildWindow(this, QPoint(0, 0));
    // Back from another screen (帳票条件 registers the member bodies a new meet lacks):
    // the list shows the member bodies stored now.
    hookFormActivate(this, m_activationHooked, [this] { showStoredMemberBodies(); }, false);
}
