#pragma once
// The single-swimmer editor (選手個人登録): one swimmer of 選手マスター at a time in
// plain fields, stepped through in number order, with the swimmer's entries in
// the entry grid below. No flag of unsaved edits is kept: before every move the
// screen is compared with what is stored for the shown number, and the user is
// asked whether to save. A save writes the swimmer and all its entries in one
// transaction; a conflict with another terminal rolls back and keeps the screen.
#include <QDate>
#include <QHash>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "shell/EditMenuTarget.h"
#include "swimmers/EventPickerTarget.h"
#include "swimmers/SingleSwimmerWidgets.h"
#include "swimmers/SwimmerSave.h"
#include "swimmers/SwimmerStore.h"
#include "platform/grid/CellAnswer.h"

struct FieldOutcome;
class NumberBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;
class TextBox;

class frmMasSensyuKo : public QWidget,
                       public EditMenuTarget,
                       public EventPickerTarget,
                       public SingleSwimmerWidgets {
    Q_OBJECT
public:
    explicit frmMasSensyuKo(QWidget* parent = nullptr);
    ~frmMasSensyuKo() override;

    // The number the screen stands for (a stored swimmer or a new one).
    int currentNumber() const { return m_current; }
    // The number the next opening starts from (kept for the program's run;
    // 0: the last swimmer).
    static int startNumber() { return s_startNumber; }
    static void setStartNumber(int number) { s_startNumber = number; }

    // Navigation: first, previous, next, last.
    void SSCommandA_Click();
    void SSCommandB_Click();
    void SSCommandC_Click();
    void SSCommandD_Click();
    // Save, delete, cancel, end.
    void Command5_Click();
    void Command8_Click();
    void Command9_Click();
    void Command10_Click();

    // 1 when the screen differs from what is stored for `number`; an error
    // also answers 1, so that nothing is left without the question.
    int Sensyu_check(int number);
    // The question before the shown swimmer is left: 0 when the caller may
    // move on, non-zero when the screen is to stay.
    int Sensyu_Move_check(int number);

    void Entry_Clear();

    // EditMenuTarget
    SpreadGrid* editMenuGrid(Command command) override;
    void editMenuDone(Command command, SpreadGrid* grid) override;
    // EventPickerTarget
    int pickerSex() const override;
    void takePickedEvent(const QString& stroke, const QString& distance, const QString& klass) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    enum class Trigger { Enter, Tab, Leave };

    // A navigation button's move, told when there is no swimmer at all and under the
    // button's name when a read fails; the number field takes the cursor after it.
    void navigate(const QString& procedure, const std::function<void()>& move);

    void connectWidgets();
    bool formLoad();
    bool functionKey(int key);
    void Form_Activate();

    // Record transfer.
    void Sensyu_ctod(const SwimmerRecord& r);
    // The screen as a record, unchecked (see swimmerDiffers).
    SwimmerRecord screenRecord() const;
    // The save checks: Passed with the screen in `r`; Failed after the check's own message,
    // the caller's failure message to follow; Refused when a number field refused a text
    // that is no number, or the birth date box its text, told as the box tells it and
    // nothing more.
    enum class FormCheck { Passed, Failed, Refused };
    FormCheck Sensyu_W_check(SwimmerRecord& r);
    // The save's checks of the entries and the fields: the screen in `r`, or false after
    // what they said.
    bool checkedForSave(SwimmerRecord& r);
    // The first changed text longer than its column holds, with its message.
    struct TextFault {
        TextBox* box;
        QString message;
    };
    std::optional<TextFault> textTooLong() const;
    bool Entry_W_check();
    // Swimmer `number` with its entries (a new swimmer where none is stored); a read
    // that fails throws before anything is shown, and the screen keeps what it showed.
    void showStored(qint32 number);
    // `stored` as read for swimmer `number` (a new swimmer where it has no row).
    void showSwimmer(qint32 number, const StoredSwimmer& stored);
    void showNew(qint32 number);

    // The write of the swimmer and its entries in one transaction, after asking
    // when another terminal changed either since they were shown; false after a
    // refusal, a No, or an error (rolled back, the screen kept).
    bool writeSwimmer(const SwimmerRecord& r);

    // Field rules. The checks of the fields that store what is typed answer whether it is
    // taken (false: refused, having said so; the field keeps the cursor).
    bool numberRule(Trigger trigger);
    // Text3 keeps the cursor, its text selected.
    void holdNumberField();
    bool showOutcome(QLineEdit* field, const FieldOutcome& out);
    // A rule whose look-up fails is told under the field's name, and refuses.
    bool trappedLeave(QWidget* field, const std::function<bool()>& rule);
    bool affiliationRule(NumberBox* number, TextBox* name, TextBox* kana);
    bool regionLeave();
    void memberEnter();
    bool memberLeave();
    bool textLeft(const TextField& field);
    void focusIn(QWidget* w);
    void focusOut(QWidget* w);

    void vasData2_Change(int col, int row, CellAnswer* answer);
    void vasData2_KeyDown(int& key, Qt::KeyboardModifiers modifiers);
    void openPicker();

    int m_current = 0;
    static int s_startNumber;
    StoredSwimmer m_shown;  // the swimmer and its entries as last shown (no row: not stored)
    bool m_classUse = false;
    QDate m_referenceDate;
    bool m_inRule = false;
    QHash<const QLineEdit*, QString> m_affiliationShown;  // see connectWidgets
    bool m_combo4Open = false;
    bool m_loaded = false;
    bool m_activationHooked = false;
};
