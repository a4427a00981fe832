/*
 * Builds a two-part form for driving the scoreboard by hand: one group sends an event's ranking,
 * the other a single heat, each to its own chosen line. The constructor fills the line lists from
 * the settings and sends two opening texts; m_ready stays true only when both went out, and the
 * send and stop handlers do nothing without it. Showing or activating the form copies the event
 * and heat numbers from the main window. The destructor writes the chosen lines and the check box
 * back to the settings.
 */
#include "online/screens/frmKSetLight.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "common/CommonListBox.h"
#include "common/IniFile.h"
#include "common/MsgBox.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "platform/text/TypedNumber.h"
#include "online/scoreboard/Denko.h"
#include "online/scoreboard/DenkoLines.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/IProgrammeList.h"
#include "meet/ProgSetting.h"
#include "setup/FormKeys.h"
#include "shell/frmMain.h"
#include "platform/box/FocusMove.h"

namespace {

QLineEdit* box(QWidget* parent, const QString& name, const QString& text = QString()) {
    auto* edit = new QLineEdit(text, parent);
    edit->setObjectName(name);
    return edit;
}

// The click goes to a member of the form, so a button and its function key run the same handler.
// Auto-default is off so that Enter in a box presses no button.
QPushButton* button(QWidget* parent, const QString& caption, void (frmKSetLight::*click)(), frmKSetLight* form) {
    auto* b = new QPushButton(caption, parent);
    b->setAutoDefault(false);
    QObject::connect(b, &QPushButton::clicked, form, click);
    return b;
}

// Each entry carries its line number as item data. The stored choice is looked up by that number,
// not by position, and an empty list is left without a selection.
void fillLines(QComboBox* list, const QString& prefix, const QString& chosenKey) {
    for (const DenkoLine& line : readDenkoLines(prefix)) subListAddItem(list, line.name, line.line);
    const qint16 chosen = readDenkoInt(chosenKey);
    if (list->count() > 0) subListSelectData(list, chosen);
}

}  // namespace

frmKSetLight::frmKSetLight(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetLight"));
    setWindowTitle(QStringLiteral("電光出力"));
    auto* layout = new QVBoxLayout(this);

    auto* ranking = new QGroupBox(QStringLiteral("ランキング送信"), this);
    auto* r = new QGridLayout(ranking);
    Text4 = box(ranking, QStringLiteral("Text4"));
    Text3 = box(ranking, QStringLiteral("Text3"), QStringLiteral("0"));
    Combo3 = new QComboBox(ranking);
    Combo1 = new QComboBox(ranking);
    txtRanking = box(ranking, QStringLiteral("txtRanking"), QStringLiteral("0"));
    Text6 = box(ranking, QStringLiteral("Text6"), QStringLiteral("10"));
    Text5 = box(ranking, QStringLiteral("Text5"), QStringLiteral("10"));
    Text7 = box(ranking, QStringLiteral("Text7"), QStringLiteral("10"));
    r->addWidget(new QLabel(QStringLiteral("競技No"), ranking), 0, 0);
    r->addWidget(Text4, 0, 1);
    r->addWidget(new QLabel(QStringLiteral("対象ｸﾗｽ"), ranking), 0, 2);
    r->addWidget(Text3, 0, 3);
    r->addWidget(Combo3, 0, 4);
    r->addWidget(new QLabel(QStringLiteral("出力項目"), ranking), 1, 0);
    r->addWidget(Combo1, 1, 1);
    r->addWidget(new QLabel(QStringLiteral("順位（０で全員）　　"), ranking), 1, 2);
    r->addWidget(txtRanking, 1, 3);
    // The boxes do not follow page order by name: page one is Text6, page two Text5, page three
    // onwards Text7. cmdSend_Click joins them in this same order.
    const std::pair<const char16_t*, QLineEdit*> pages[] = {{u"１枚目", Text6}, {u"２枚目", Text5}, {u"３枚目以降", Text7}};
    for (int i = 0; i < 3; ++i) {
        // Label and box alternate along the row: the third pair (i = 2) lands in columns 4 and 5.
        r->addWidget(new QLabel(QString::fromUtf16(pages[i].first), ranking), 2, i * 2);
        r->addWidget(pages[i].second, 2, i * 2 + 1);
    }
    r->addWidget(button(ranking, QStringLiteral("送信 (F1)"), &frmKSetLight::cmdSend_Click, this), 3, 0);
    r->addWidget(button(ranking, QStringLiteral("中止 (F3)"), &frmKSetLight::cmdStop_Click, this), 3, 1);
    r->addWidget(button(ranking, QStringLiteral("消去 (F4)"), &frmKSetLight::cmdClear_Click, this), 3, 2);
    layout->addWidget(ranking);

    auto* heat = new QGroupBox(QStringLiteral("組送信"), this);
    auto* h = new QGridLayout(heat);
    Text1 = box(heat, QStringLiteral("Text1"));
    Text2 = box(heat, QStringLiteral("Text2"));
    Combo2 = new QComboBox(heat);
    h->addWidget(new QLabel(QStringLiteral("競技No"), heat), 0, 0);
    h->addWidget(Text1, 0, 1);
    h->addWidget(new QLabel(QStringLiteral("組"), heat), 0, 2);
    h->addWidget(Text2, 0, 3);
    h->addWidget(Combo2, 0, 4);
    const QString kinds[3] = {QStringLiteral("紹介"), QStringLiteral("結果"), QStringLiteral("紹介タイムつき")};
    for (int i = 0; i < 3; ++i) {
        opt[i] = new QRadioButton(kinds[i], heat);
        h->addWidget(opt[i], 1, i);
    }
    // Radio buttons under one parent exclude each other, so with one checked from the start there
    // is always a choice for cmdSend2_Click to read.
    opt[1]->setChecked(true);
    h->addWidget(button(heat, QStringLiteral("送信 (F6)"), &frmKSetLight::cmdSend2_Click, this), 2, 0);
    h->addWidget(button(heat, QStringLiteral("消去 (F8)"), &frmKSetLight::cmdClear2_Click, this), 2, 1);
    layout->addWidget(heat);

    chkHyu = new QCheckBox(QStringLiteral("標準突破を表示する"), this);
    layout->addWidget(chkHyu);
    auto* end = new QPushButton(QStringLiteral("終了 (F10)"), this);
    end->setAutoDefault(false);
    // Inside the main window the parent is the MDI frame, so the frame is closed; a form with no
    // parent closes itself.
    connect(end, &QPushButton::clicked, this, [this] {
        if (QWidget* frame = parentWidget()) frame->close();
        else close();
    });
    layout->addWidget(end, 0, Qt::AlignRight);
    for (QLineEdit* e : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, txtRanking}) e->installEventFilter(this);
    // Of the keys listed below, F10 is the one that reaches the default case; it clicks the end
    // button and so closes by the same path.
    new FormKeys(this, [this, end](int key) {
        switch (key) {
        case Qt::Key_F1: cmdSend_Click(); break;
        case Qt::Key_F3: cmdStop_Click(); break;
        case Qt::Key_F4: cmdClear_Click(); break;
        case Qt::Key_F6: cmdSend2_Click(); break;
        case Qt::Key_F8: cmdClear2_Click(); break;
        default: end->click();
        }
        return true;
    }, {Qt::Key_F1, Qt::Key_F3, Qt::Key_F4, Qt::Key_F6, Qt::Key_F8, Qt::Key_F10});

    // Loading.
    subListAddItem(Combo1, QStringLiteral("全員表示"), 0);
    // The number given with each entry, not its text, is what cmdSend_Click puts first in the
    // settings.
    subListAddItem(Combo1, QStringLiteral("人数指定"), 1);
    subListAddItem(Combo1, QStringLiteral("順位指定"), 2);
    Combo1->setCurrentIndex(0);
    fillLines(Combo2, QStringLiteral("DenK"), QStringLiteral("Denko_Kumi"));
    fillLines(Combo3, QStringLiteral("DenR"), QStringLiteral("Denko_Rank"));
    giDenkoHyu = readDenkoInt(QStringLiteral("Denko_Hyu"));
    chkHyu->setChecked(giDenkoHyu == 1);
    const QString title = glMainForm ? glMainForm->windowTitle() : QString();
    // If the first text fails, the second is not tried and m_ready keeps its initial false.
    if (!funDenkoSendText(14, title)) {
        MsgBox(QStringLiteral("電光表示ＮＧ"), vbOKOnly);
        return;
    }
    // Set here, but taken back below when the second text fails.
    m_ready = true;
    if (!funDenkoSendText(11, gsMdbPath)) {
        MsgBox(QStringLiteral("電光表示ＮＧ"), vbOKOnly);
        m_ready = false;
    }
}

// The child widgets still exist while this body runs, as QWidget deletes them afterwards, so the
// lists can be read here. A changed tick reaches giDenkoHyu and the settings at this point, not
// when it is clicked.
frmKSetLight::~frmKSetLight() {
    funINIWrite(QStringLiteral("Denko"), QStringLiteral("Denko_Kumi"), funListItemData(Combo2));
    funINIWrite(QStringLiteral("Denko"), QStringLiteral("Denko_Rank"), funListItemData(Combo3));
    giDenkoHyu = chkHyu->isChecked() ? 1 : 0;
    funINIWrite(QStringLiteral("Denko"), QStringLiteral("Denko_Hyu"), giDenkoHyu);
}

// The send has already run as the argument; this only judges its result, so handlers can wrap a
// call in it.
bool frmKSetLight::sent(bool ok) {
    if (!ok) MsgBox(QStringLiteral("電光送信ＮＧ"), vbOKOnly);
    return ok;
}

// Sends in two steps: the settings as one text, then the command that starts the ranking. With the
// form's starting values the text is "0:0:10:10:10": what to show, the rank, then the three page
// boxes. If the text fails, the command is held back, so no ranking starts without its settings.
void frmKSetLight::cmdSend_Click() {
    if (!m_ready) return;
    const QString settings = QStringList{QString::number(funListItemData(Combo1)), txtRanking->text(), Text6->text(),
                                         Text5->text(), Text7->text()}
                                 .join(QLatin1Char(':'));
    if (!sent(funDenkoSendText(12, settings))) return;
    sent(funDenkoSendCommand(3, typedWholeNumber(Text4->text()), typedWholeNumber(Text3->text()),
                             funListItemData(Combo3)));
}

void frmKSetLight::cmdStop_Click() {
    if (m_ready) sent(funDenkoSendCommand(13, 0, 0, 0));
}

// Same command as cmdClear2_Click; only the list that supplies the line differs. Neither asks for
// m_ready.
void frmKSetLight::cmdClear_Click() { sent(funDenkoSendCommand(5, 0, 0, funListItemData(Combo3))); }

void frmKSetLight::cmdSend2_Click() {
    if (!m_ready) return;
    // The kinds are not the button index plus one: the third button sends 4, because 3 is the
    // ranking command in cmdSend_Click.
    const int kind = opt[0]->isChecked() ? 1 : opt[1]->isChecked() ? 2 : 4;
    sent(funDenkoSendCommand(kind, typedWholeNumber(Text1->text()), typedWholeNumber(Text2->text()),
                             funListItemData(Combo2)));
}

void frmKSetLight::cmdClear2_Click() { sent(funDenkoSendCommand(5, 0, 0, funListItemData(Combo2))); }

// Runs on each show and each activation. A programme list that is open but empty gives a message
// and leaves the boxes alone; with no list open, only the heat's boxes are filled.
void frmKSetLight::Form_Activate() {
    if (!glMainForm) return;
    const IProgrammeList* list = openProgrammeList();
    if (list && list->eventCount() == 0) {
        MsgBox(QStringLiteral("プログラム登録を行ってください。"), vbInformation);
        return;
    }
    // The ranking is of the event selected in the programme list.
    if (list) {
        // The current event comes first, then the first of the selected ones. With neither, or
        // when the lookup by UID fails, Text4 keeps what it held.
        std::optional<ProgrammeListEvent> selected = list->currentEvent();
        if (!selected) {
            const std::vector<ProgrammeListEvent> all = list->selectedEvents();
            if (!all.empty()) selected = all.front();
        }
        ProgSetting event;
        if (selected && funGetProgSetting(event, selected->uid(), kByUID))
            Text4->setText(QString::number(event.競技番号));
    }
    // These overwrite whatever was typed in the two boxes, every time the form is activated.
    Text1->setText(QString::number(typedWholeNumber(glMainForm->txtEvNo->text())));
    Text2->setText(QString::number(typedWholeNumber(glMainForm->txtKumi->text())));
}

void frmKSetLight::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    // Show events can come more than once; m_placed keeps the placing and the connection below to
    // a single time, so one activation does not run the handler twice.
    if (sub && !m_placed) {
        // A fixed child window 1000 twips from the left and 2800 from the top.
        m_placed = true;
        // At 15 twips to the pixel, 1000 / 15 rounds to 67 and 2800 / 15 to 187.
        fixChildWindow(this, QPoint(67, 187));
        // Each time it becomes the active window it reads the chosen event again.
        connect(sub->mdiArea(), &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow* active) {
            // The signal comes for whichever child window becomes active, and with null when none
            // is, so it is compared with this form's own frame.
            if (active == sub) Form_Activate();
        });
    }
    Form_Activate();
}

// Trims a box's text when the operator moves the focus into it. The event is passed on to the base
// class, so the box still receives its focus as usual.
bool frmKSetLight::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && isOperatorsFocusMove(event)) subTextTrim(qobject_cast<QWidget*>(watched));
    return QWidget::eventFilter(watched, event);
}
