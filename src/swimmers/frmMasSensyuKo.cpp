#include "swimmers/frmMasSensyuKo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QTimer>

#include "common/DbErrors.h"
#include "common/Imecomp.h"
#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/TextBoxHelpers.h"
#include "common/TrappedRun.h"
#include "platform/text/TypedNumber.h"
#include "platform/db/DbError.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "swimmers/EntryGrid.h"
#include "swimmers/FederationCode.h"
#include "swimmers/SwimmerChanges.h"
#include "swimmers/SwimmerColumns.h"
#include "swimmers/SwimmerFieldRules.h"
#include "swimmers/SwimmerFormCheck.h"
#include "swimmers/SwimmerGridRows.h"
#include "swimmers/SwimmerRules.h"
#include "swimmers/SwimmerSave.h"
#include "swimmers/frmMasSensyuSub.h"
#include "platform/box/DateBox.h"
#include "platform/box/NumberBox.h"
#include "platform/box/TextBox.h"
#include "meet/ReferenceDate.h"
#include "platform/box/FocusMove.h"

namespace {

const QString kCaption = QStringLiteral("選手個人登録");
const QString kTarget = QStringLiteral("(対象：選手データ)");
const QString kOtherTerminal = QStringLiteral("他の端末がデータを扱っているため処理しませんでした。");
const QString kNotSaved = QStringLiteral("登録できませんでした、各項目を確認して下さい。");
const QString kFirstRecord = QStringLiteral("先頭のレコードです。");
const QString kNoRecords = QStringLiteral("レコードは登録されていません。");
const QString kNotStored = QStringLiteral("データは登録されていません。");

bool isEnter(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

}  // namespace

int frmMasSensyuKo::s_startNumber = 0;

// ---------------------------------------------------------------- building

frmMasSensyuKo::frmMasSensyuKo(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmMasSensyuKo"));
    setWindowTitle(kCaption);
    setFixedSize(tw(11130), tw(8040));
    buildWidgets(this, kCaption);
    connectWidgets();
    new FormKeys(this, [this](int key) { return functionKey(key); },
                 {Qt::Key_F5, Qt::Key_F8, Qt::Key_F9, Qt::Key_F10});
    m_loaded = formLoad();
}

frmMasSensyuKo::~frmMasSensyuKo() {
    for (QLineEdit* name : {ImText1, ImText2, ImText3, ImText4}) subImeUnhook(name);
}

void frmMasSensyuKo::connectWidgets() {
    connect(SSCommandA, &QPushButton::clicked, this, &frmMasSensyuKo::SSCommandA_Click);
    connect(SSCommandB, &QPushButton::clicked, this, &frmMasSensyuKo::SSCommandB_Click);
    connect(SSCommandC, &QPushButton::clicked, this, &frmMasSensyuKo::SSCommandC_Click);
    connect(SSCommandD, &QPushButton::clicked, this, &frmMasSensyuKo::SSCommandD_Click);
    connect(Command5, &QPushButton::clicked, this, &frmMasSensyuKo::Command5_Click);
    connect(Command8, &QPushButton::clicked, this, &frmMasSensyuKo::Command8_Click);
    connect(Command9, &QPushButton::clicked, this, &frmMasSensyuKo::Command9_Click);
    connect(Command10, &QPushButton::clicked, this, &frmMasSensyuKo::Command10_Click);
    // One choice in each group, also with the buttons' auto-exclusion off (so
    // that a stored value outside the choices shows none).
    for (int i = 0; i < 2; ++i)
        connect(Option1[i], &QRadioButton::clicked, this, [this, i] { setSex(i + 1); });
    for (int i = 1; i <= 4; ++i)
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { setMainSlot(i); });
    connect(Combo4, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        const int code = Combo4->itemData(index).toInt();
        if (code != 0) Text14->setText(rightAlignedNumber(code, 3));
    });
    connect(Combo5, qOverload<int>(&QComboBox::currentIndexChanged), this, [this](int index) {
        const int code = index < 0 ? 0 : Combo5->itemData(index).toInt();
        Text15->setText(code > 0 ? QString::number(code) : QString());
    });
    // What is typed into a field is checked as it is left, and before a key, a button or
    // the close of the screen acts.
    for (const TextField& f : textFields()) f.box->setCheck([this, f] { return textLeft(f); });
    const struct {
        NumberBox* number;
        TextBox* name;
        TextBox* kana;
    } affiliations[] = {{Text11, ImText2, Text21}, {Text12, ImText3, Text2}, {Text13, ImText4, Text1}};
    for (const auto& a : affiliations)
        a.number->setCheck([this, a] {
            return trappedLeave(a.number, [this, a] { return affiliationRule(a.number, a.name, a.kana); });
        });
    Text14->setCheck([this] { return trappedLeave(Text14, [this] { return regionLeave(); }); });
    Text15->setCheck([this] { return memberLeave(); });
    Text16->setCheck([this] {
        return trappedLeave(Text16, [this] {
            return showOutcome(Text16, gradeLeft(Text16->text(), Combo2->currentIndex(), textPart(Combo2->currentText())));
        });
    });
    Text6->setCheck([this] { return showOutcome(Text6, birthLeft(birthText())); });
    // The affiliation number the screen put beside its names (a stored swimmer's or
    // one looked up), as against one being typed.
    for (NumberBox* number : {Text11, Text12, Text13})
        connect(number, &QLineEdit::textChanged, this, [this, number](const QString& text) {
            if (!number->isModified()) m_affiliationShown.insert(number, text);
        });
    for (QLineEdit* name : {ImText1, ImText2, ImText3, ImText4}) subImeHook(name, sText);
    // The swimmer's reading gathers the readings of the name; an affiliation's is its last.
    const struct {
        TextBox* name;
        TextBox* kana;
        ReadingBox how;
    } readings[] = {{ImText1, Text5, ReadingBox::Adds},
                    {ImText2, Text21, ReadingBox::TakesLast},
                    {ImText3, Text2, ReadingBox::TakesLast},
                    {ImText4, Text1, ReadingBox::TakesLast}};
    for (const auto& r : readings)
        connect(r.name, &QLineEdit::textEdited, this, [this, r] { subImeReadingBox(r.name, r.kana, sText, r.how); });
    connect(vasData2, &SpreadGrid::Change, this, &frmMasSensyuKo::vasData2_Change);
    connect(vasData2, &SpreadGrid::Click, this, [this](int col, int row) {
        if (col == entrycol::Pick && row >= 1) openPicker();
    });
    connect(vasData2, &SpreadGrid::KeyDown, this, &frmMasSensyuKo::vasData2_KeyDown);
    connect(vasData2, &SpreadGrid::RightClick, this,
            [this](int, int, const QPoint& globalPos) { popupEditMenu(this, globalPos); });
}

// ---------------------------------------------------------------- opening

bool frmMasSensyuKo::formLoad() {
    QVariant classUse, kijun, start;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classUse) ||
        !funTaikaiGetValue(QStringLiteral("基準日"), kijun) || !funTaikaiGetValue(QStringLiteral("始期間"), start)) {
        MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return false;
    }
    m_classUse = classUse.toBool();
    m_referenceDate = meetReferenceDate(kijun.toString(), start.toString());
    Label2->setText(QStringLiteral("処理を選択してください｡"));
    m_combo4Open = false;
    const bool listed = fillCodedLists(m_classUse);
    Disp_Clear();
    // A swimmer shown without its school, region or body in the lists would be saved
    // without them: the screen then shows none and saves nothing.
    if (!listed) return false;
    try {
        qint32 n = 1;
        if (s_startNumber != 0) n = SwimmerStore::exists(s_startNumber) ? s_startNumber : 0;
        else if (const auto last = SwimmerStore::lastNumber()) n = *last;
        showStored(n);
        Text3->setText(plainNumber(n));
        s_startNumber = n;
    } catch (const DbError& e) {
        showDbErrorBox(e, kCaption, kTarget);
    }
    return true;
}

void frmMasSensyuKo::Form_Activate() { activateChild(this); }

void frmMasSensyuKo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget()); sub && !m_activationHooked) sub->move(0, 0);
    hookChildActivation(this, m_activationHooked);
}

bool frmMasSensyuKo::functionKey(int key) {
    switch (key) {
    case Qt::Key_F5: Command5_Click(); return true;
    case Qt::Key_F8: Command8_Click(); return true;
    case Qt::Key_F9: Command9_Click(); return true;
    case Qt::Key_F10: Command10_Click(); return true;
    default: return false;
    }
}

// ---------------------------------------------------------------- record transfer

void frmMasSensyuKo::Sensyu_ctod(const SwimmerRecord& r) {
    showRecord(r);
    m_current = typedWholeNumber(Text3->text());
}

SwimmerRecord frmMasSensyuKo::screenRecord() const { return fieldsRecord(m_current); }

frmMasSensyuKo::FormCheck frmMasSensyuKo::Sensyu_W_check(SwimmerRecord& r) {
    // A number field holding a text that is no number refuses it, whichever has the cursor.
    if (!numbersTaken()) return FormCheck::Refused;
    const SwimmerForm form = checkedFields(m_current);
    SwimmerFormFault fault;
    // A text put in a field by the screen itself (a name's reading) may be longer than
    // its column holds: the field is named before the write would fail.
    std::optional<TextFault> tooLong;
    if (!runTrapped(QStringLiteral("Sensyu_W_check"), [&] {
            fault = checkSwimmerForm(form);
            if (!fault) tooLong = textTooLong();
        }))
        return FormCheck::Failed;
    if (tooLong) {
        MsgBox(tooLong->message, vbExclamation, kCaption);
        tooLong->box->setFocus();
        tooLong->box->selectAll();
        return FormCheck::Failed;
    }
    if (!fault) {
        r = screenRecord();
        return FormCheck::Passed;
    }
    if (!fault.message.isEmpty()) MsgBox(fault.message, fault.information ? vbInformation : vbExclamation, kCaption);
    QWidget* const fields[] = {nullptr, Text3, Option1[0], Combo2, Text16, Option3[4], Text6};
    fields[fault.field]->setFocus();
    // A birth date that is no date is refused as its box refuses it, but the typed text
    // stays there to be corrected: its message is all that is said.
    return fault.field == SwimmerFormFault::Birth ? FormCheck::Refused : FormCheck::Failed;
}

std::optional<frmMasSensyuKo::TextFault> frmMasSensyuKo::textTooLong() const {
    for (const TextField& f : textFields()) {
        if (!f.box->changed()) continue;  // a stored text is not written again
        if (QString message = textFitFault(f.name, f.column, f.box->value(), f.box->stored()); !message.isEmpty())
            return TextFault{f.box, message};
    }
    return std::nullopt;
}

void frmMasSensyuKo::showStored(qint32 number) {
    // Both are read before anything is shown: a swimmer shown with the entries of the
    // one shown before would have them saved under its number.
    StoredSwimmer stored = StoredSwimmer::read(number);
    if (number <= 0) stored.entries.clear();
    showSwimmer(number, stored);
}

void frmMasSensyuKo::showSwimmer(qint32 number, const StoredSwimmer& stored) {
    if (stored.row) Sensyu_ctod(*stored.row);
    else showNew(number);
    m_current = number;
    m_shown = stored;
    showEntryRows(*vasData2, m_shown.entries);
}

void frmMasSensyuKo::showNew(qint32 number) {
    Disp_Clear();
    Entry_Clear();
    m_shown = {};
    m_current = number;
    Text3->setText(plainNumber(number));
}

// ---------------------------------------------------------------- navigation

void frmMasSensyuKo::navigate(const QString& procedure, const std::function<void()>& move) {
    try {
        if (!SwimmerStore::firstNumber()) MsgBox(kNoRecords, vbInformation, kCaption);
        else move();
    } catch (const DbError& e) {
        showTrappedError(procedure, e.number(), e.description());
    }
    Text3->setFocus();
}

void frmMasSensyuKo::SSCommandA_Click() {
    navigate(QStringLiteral("SSCommandA_Click"), [this] {
        if (Sensyu_Move_check(m_current) != 0) return;
        if (const auto first = SwimmerStore::firstNumber()) showStored(*first);
        else MsgBox(kFirstRecord, vbExclamation, kCaption);
    });
}

void frmMasSensyuKo::SSCommandB_Click() {
    navigate(QStringLiteral("SSCommandB_Click"), [this] {
        if (Sensyu_Move_check(m_current) != 0) return;
        // From a swimmer without a row the step back reaches the last one.
        const auto target =
            SwimmerStore::exists(m_current) ? SwimmerStore::numberBefore(m_current) : SwimmerStore::lastNumber();
        if (target) showStored(*target);
        else MsgBox(kFirstRecord, vbExclamation, kCaption);
    });
}

void frmMasSensyuKo::SSCommandC_Click() {
    if (m_current >= kMaxSwimmerNumber) {
        MsgBox(QStringLiteral("これより大きい登録Ｎｏ．は使用できません。"), vbExclamation, kCaption);
        return;
    }
    navigate(QStringLiteral("SSCommandC_Click"), [this] {
        // A new swimmer is already past the last one: nothing moves.
        if (!SwimmerStore::exists(m_current) || Sensyu_Move_check(m_current) != 0) return;
        const auto target = SwimmerStore::numberAfter(m_current);
        showStored(target ? *target : m_current + 1);
    });
}

void frmMasSensyuKo::SSCommandD_Click() {
    navigate(QStringLiteral("SSCommandD_Click"), [this] {
        if (Sensyu_Move_check(m_current) != 0) return;
        if (const auto last = SwimmerStore::lastNumber()) showStored(*last);
        else MsgBox(QStringLiteral("最後のレコードです。"), vbInformation, kCaption);
    });
}

// ---------------------------------------------------------------- change detection

int frmMasSensyuKo::Sensyu_check(int number) {
    // Compared with what the screen showed of the swimmer (a number new when shown: a
    // blank swimmer without entries), not with what another terminal stored since.
    SwimmerRecord shown = blankSwimmer(number);
    std::vector<QStringList> entries;
    if (m_current == number) {
        if (m_shown.row) shown = *m_shown.row;
        entries = m_shown.entries;
    }
    if (swimmerDiffers(screenRecord(), shown)) return 1;
    return entriesDiffer(shownEntryRows(*vasData2), entries, m_classUse) ? 1 : 0;
}

int frmMasSensyuKo::Sensyu_Move_check(int number) {
    vasData2->setEditMode(false);
    if (!m_loaded) return 0;  // nothing is saved from a screen that did not load
    const int changed = Sensyu_check(number);
    if (changed == 0) return 0;
    if (changed < 0) return 1;
    switch (MsgBox(QStringLiteral("登録されていません、登録しますか？"), vbYesNoCancel + vbQuestion, kCaption)) {
    case vbNo: return 0;
    case vbYes: break;
    default: return 1;
    }
    SwimmerRecord r;
    if (!checkedForSave(r)) return 1;
    r.number = number;
    return writeSwimmer(r) ? 0 : 1;
}

bool frmMasSensyuKo::checkedForSave(SwimmerRecord& r) {
    if (Entry_W_check()) return false;
    const FormCheck check = Sensyu_W_check(r);
    if (check == FormCheck::Failed) MsgBox(kNotSaved, vbCritical, kCaption);
    return check == FormCheck::Passed;
}

// ---------------------------------------------------------------- save, delete, cancel, end

bool frmMasSensyuKo::writeSwimmer(const SwimmerRecord& r) {
    // Compared with what the screen was showing of the swimmer: the stored row and
    // entries as they were read (nothing for a number that was new when shown). The save
    // is one road for F5 and for the question before a move.
    StoredSwimmer shown;
    if (m_current == r.number) shown = m_shown;
    const SwimmerSaveOutcome saved = saveSwimmer(r, entryRecordsOf(*vasData2), shown, m_classUse);
    switch (saved.kind) {
    case SwimmerSaveOutcome::Saved:
        // The screen shows what is stored now, which its next save compares with: another
        // terminal's change to what this save left alone included.
        showSwimmer(r.number, saved.stored);
        return true;
    case SwimmerSaveOutcome::Declined: return false;
    case SwimmerSaveOutcome::OtherTerminal: MsgBox(kOtherTerminal, vbExclamation); return false;
    case SwimmerSaveOutcome::Failed: showDbErrorBox(*saved.error, kCaption, kTarget); return false;
    }
    return false;
}

void frmMasSensyuKo::Command5_Click() {
    vasData2->setEditMode(false);
    if (!m_loaded) return;  // told when it opened
    if (typedWholeNumber(Text3->text()) < 0) return;
    SwimmerRecord r;
    if (!checkedForSave(r) || !writeSwimmer(r)) return;
    MsgBox(QStringLiteral("入力内容を保存しました"), vbInformation);
    if (r.number >= kMaxSwimmerNumber) {
        MsgBox(QStringLiteral("これより大きい登録Ｎｏ．使用できません 。"), vbCritical, kCaption);
        return;
    }
    if (!runTrapped(QStringLiteral("Command5_Click"), [&] { showStored(r.number + 1); })) return;
    if (Option1[0]->isChecked()) Option1[0]->setFocus();
    else if (Option1[1]->isChecked()) Option1[1]->setFocus();
    else ImText1->setFocus();
}

void frmMasSensyuKo::Command8_Click() {
    const qint32 number = m_current;
    try {
        if (!SwimmerStore::exists(number)) {
            MsgBox(kNotStored, vbInformation, kCaption);
            ImText1->setFocus();
            return;
        }
        if (MsgBox(swimmerDeleteQuestion(Text3->text()), vbYesNo + vbQuestion + vbDefaultButton2, kCaption) != vbYes) {
            ImText1->setFocus();
            return;
        }
    } catch (const DbError& e) {
        if (refusedByOtherTerminal(e)) MsgBox(kOtherTerminal, vbExclamation);
        else showDbErrorBox(e, kCaption, kTarget);
        return;
    }
    // The swimmer and its entries as the screen shows them (a number new when shown: none).
    const SwimmerDeleteOutcome deleted = deleteSwimmer(number, Text3->text(), m_shown);
    switch (deleted.kind) {
    case SwimmerDeleteOutcome::Deleted: break;
    case SwimmerDeleteOutcome::NotStored:  // deleted meanwhile
        MsgBox(kNotStored, vbInformation, kCaption);
        ImText1->setFocus();
        return;
    case SwimmerDeleteOutcome::Declined:  // nothing deleted; the screen stays as it is
        ImText1->setFocus();
        return;
    case SwimmerDeleteOutcome::OtherTerminal: MsgBox(kOtherTerminal, vbExclamation); return;
    case SwimmerDeleteOutcome::Failed: showDbErrorBox(*deleted.error, kCaption, kTarget); return;
    }
    showNew(number);
    MsgBox(QStringLiteral("データは削除されました。"), vbExclamation, kCaption);
    SSCommandB_Click();
    ImText1->setFocus();
}

void frmMasSensyuKo::Command9_Click() {
    vasData2->setEditMode(false);
    if (Sensyu_check(m_current) != 1) return;
    if (MsgBox(QStringLiteral("変更が加えられています、元に戻しますか？"), vbYesNo + vbQuestion, kCaption) != vbYes) return;
    runTrapped(QStringLiteral("Command9_Click"), [&] { showStored(m_current); });
}

void frmMasSensyuKo::Command10_Click() { closeScreen(this); }

void frmMasSensyuKo::closeEvent(QCloseEvent* event) {
    // Every way of closing asks about unsaved edits first.
    if (m_loaded && Sensyu_Move_check(m_current) != 0) {
        event->ignore();
        return;
    }
    closeEventPicker(this);
    event->accept();
}

// ---------------------------------------------------------------- entry grid

void frmMasSensyuKo::Entry_Clear() { showEntryRows(*vasData2, {}); }

bool frmMasSensyuKo::Entry_W_check() {
    vasData2->setEditMode(false);
    const CellProblem problem = checkEntryGrid(*vasData2);
    if (!problem) return false;
    MsgBox(problem.message, vbOKOnly, QStringLiteral("[Warning]"));
    vasData2->setActiveCell(problem.col, problem.row);
    vasData2->setFocus();
    return true;
}

void frmMasSensyuKo::vasData2_Change(int col, int row, CellAnswer* answer) {
    *answer = entryCellChanged(*vasData2, col, row);
}

void frmMasSensyuKo::vasData2_KeyDown(int& key, Qt::KeyboardModifiers) {
    if (vasData2->isEditing()) return;
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) && vasData2->activeCol() == entrycol::Pick) {
        openPicker();
        key = 0;
    } else if (key == Qt::Key_Delete) {
        blankSelectedCells(*vasData2, entrycol::Count, [](int) {});
        key = 0;
    }
}

void frmMasSensyuKo::openPicker() { openEventPicker(this, this); }

int frmMasSensyuKo::pickerSex() const { return sex(); }

void frmMasSensyuKo::takePickedEvent(const QString& stroke, const QString& distance, const QString& klass) {
    putPickedEvent(*vasData2, stroke, distance, klass);
}

SpreadGrid* frmMasSensyuKo::editMenuGrid(Command) { return vasData2; }

void frmMasSensyuKo::editMenuDone(Command, SpreadGrid*) {
    if (vasData2->maxRows() == 0 || vasData2->dataRowCount() == vasData2->maxRows())
        vasData2->setMaxRows(vasData2->maxRows() + 1);
    labelPickButtons(*vasData2);
}

// ---------------------------------------------------------------- field rules

bool frmMasSensyuKo::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w) return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        if (isOperatorsFocusMove(event)) focusIn(w);
        break;
    case QEvent::FocusOut:
        if (isOperatorsFocusMove(event)) focusOut(w);
        break;
    case QEvent::KeyPress: {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) break;
        if (w == Text3 && (isEnter(k) || k->key() == Qt::Key_Tab)) {
            numberRule(isEnter(k) ? Trigger::Enter : Trigger::Tab);
            return true;
        }
        if (!isEnter(k)) break;
        if (const auto region = Text14->number().whole(); w == Text14 && region) Dantai_Select(*region);
        if (w == Text15) memberEnter();
        if (w == Text7) fillFromFederationCode(m_referenceDate);
        // Enter moves on as Tab does.
        focusNextChild();
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmMasSensyuKo::focusIn(QWidget* w) {
    if (w == Text3) {
        Text3->setText(plainNumber(m_current));
        subTextTrim(Text3);
        Label2->setText(QStringLiteral("1～29999の数値を入力してください"));
    } else if (w == Text16) {
        subTextTrim(w);
        const FieldOutcome out = gradeEntered(Combo2->currentIndex(), textPart(Combo2->currentText()));
        if (out.text) Text16->setText(*out.text);
        else if (!out.message.isEmpty()) Label2->setText(out.message);
    } else if (w == Text6) {
        Label2->setText(QStringLiteral("####/##/##の形式です"));
    }
    enterField(w);
    // A number is typed over whole however its field was entered: a click puts the cursor
    // where it fell once the field has selected its text.
    if (w == Text3 || qobject_cast<NumberBox*>(w)) selectWholeOnceEntered(w);
}

void frmMasSensyuKo::focusOut(QWidget* w) {
    // The fields that store what is typed check it themselves (their checks, set in
    // connectWidgets); the number moves to a swimmer, and the region list fills its number.
    if (w == Text3) numberRule(Trigger::Leave);
    else if (w == Combo4 && Combo4->currentIndex() > 0)
        Text14->setText(rightAlignedNumber(Combo4->currentData().toInt(), 3));
}

bool frmMasSensyuKo::trappedLeave(QWidget* field, const std::function<bool()>& rule) {
    try {
        return rule();
    } catch (const DbError& e) {
        showTrappedError(field->objectName() + QStringLiteral("_LostFocus"), e.number(), e.description());
        return false;
    }
}

bool frmMasSensyuKo::numberRule(Trigger trigger) {
    if (m_inRule) return false;
    QScopedValueRollback guard(m_inRule, true);
    const qint32 n = typedWholeNumber(Text3->text());
    if (const QString fault = swimmerNumberRangeFault(n); !fault.isEmpty()) {
        if (trigger == Trigger::Leave && n == 0) {
            QWidget* to = QApplication::focusWidget();
            for (QWidget* quiet : {static_cast<QWidget*>(Command8), static_cast<QWidget*>(SSCommandA),
                                   static_cast<QWidget*>(SSCommandB), static_cast<QWidget*>(SSCommandC),
                                   static_cast<QWidget*>(SSCommandD)})
                if (to == quiet) return false;
        }
        MsgBox(fault, vbExclamation, kCaption);
        // The box shows the current swimmer's number again, selected to be typed over.
        Text3->setText(plainNumber(m_current));
        holdNumberField();
        return true;
    }
    if (n != m_current) {
        if (Sensyu_Move_check(m_current) != 0) {
            Text3->setFocus();
            if (trigger != Trigger::Enter) Text3->clear();
            return true;
        }
        try {
            showStored(n);
        } catch (const DbError& e) {
            const QString name = trigger == Trigger::Tab     ? QStringLiteral("Text3_KeyDown")
                                 : trigger == Trigger::Enter ? QStringLiteral("Text3_KeyPress")
                                                             : QStringLiteral("Text3_LostFocus");
            showTrappedError(name, e.number(), e.description());
            return true;
        }
    }
    if (trigger != Trigger::Leave) (Option1[1]->isChecked() ? Option1[1] : Option1[0])->setFocus();
    Text3->setText(QString::number(n).rightJustified(5, QLatin1Char(' ')));
    return true;
}

void frmMasSensyuKo::holdNumberField() {
    Text3->setFocus(Qt::OtherFocusReason);
    Text3->selectAll();
    // Refused as it is left, before the box's own handling of that leave, which clears
    // the selection: selected again once that is over.
    QTimer::singleShot(0, Text3, [this] {
        if (Text3->hasFocus()) Text3->selectAll();
    });
}

bool frmMasSensyuKo::showOutcome(QLineEdit* field, const FieldOutcome& out) {
    if (out.text) field->setText(*out.text);
    if (!out.message.isEmpty()) MsgBox(out.message, out.warning ? vbExclamation : vbInformation, kCaption);
    if (out.refused) storedBox(field)->showEntered();
    return !out.stay && !out.refused;
}

bool frmMasSensyuKo::affiliationRule(NumberBox* number, TextBox* name, TextBox* kana) {
    // A number that cannot be looked up goes back to the number its names came with,
    // so that no save stores one affiliation's number with another's names.
    const QString before = m_affiliationShown.value(number);
    AffiliationOutcome out;
    try {
        out = affiliationLeft(number->text(), before);
    } catch (const DbError&) {
        number->setText(affiliationNumberText(before));
        throw;
    }
    const bool taken = showOutcome(number, out);
    if (out.found) {
        name->showStored(out.name);
        kana->showStored(out.kana);
    }
    return taken;
}

bool frmMasSensyuKo::regionLeave() {
    const RegionOutcome out = regionLeft(Text14->text());
    if (out.region > 0) Dantai_Select(out.region);
    return showOutcome(Text14, out);
}

void frmMasSensyuKo::memberEnter() {
    const auto typed = Text15->number().whole();
    if (!typed) return;
    const qint32 n = *typed;
    Kamei_Select(n);
    if (n == 0) Text15->clear();
}

bool frmMasSensyuKo::memberLeave() {
    // The number is matched against the bodies' numbers, as Enter does.
    if (Combo5->count() == 0) return true;
    QList<int> listed;
    for (int i = 1; i < Combo5->count(); ++i) listed << Combo5->itemData(i).toInt();
    const MemberOutcome out = memberLeft(Text15->text(), listed);
    if (!out.refused) Combo5->setCurrentIndex(std::max(Combo5->findData(out.member), 0));
    return showOutcome(Text15, out);
}

bool frmMasSensyuKo::textLeft(const TextField& field) {
    TextBox* box = field.box;
    if (isNameField(box)) {
        // Right-trimmed, and cut to what the box lets one type, which is the length of
        // the text stored there when that is longer: an edit of it is kept as typed.
        QString text = box->text();
        const bool cut = funMojiCheck(text, box->roomBytes());
        box->setText(text);
        if (cut) return false;
    }
    if (box == Text7) fillFromFederationCode(m_referenceDate);
    if (const QString fault = textFitFault(field.name, field.column, box->value(), box->stored()); !fault.isEmpty()) {
        MsgBox(fault, vbExclamation, kCaption);
        return false;
    }
    return true;
}
