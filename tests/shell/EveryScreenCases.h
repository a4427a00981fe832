#pragma once
// Every screen of the program, as the operator opens it on a meet of realistic data
// (EveryScreenMeet) in a main window on a 1280x1024 screen, with the programme list
// open beside it: the one list of screens the tests that look at every screen share
// (EveryScreenFitsTest, EveryGridPastesBackTest).
#include <gtest/gtest.h>

#include <QList>
#include <QRect>
#include <QString>

#include <functional>
#include <map>
#include <ostream>
#include <vector>

#include "EveryScreenMeet.h"
#include "support/ScopedProgramState.h"
#include "support/ScriptedMsgBox.h"

class frmMain;
class QWidget;

// A maximised main window on a 1280x1024 screen, under its title bar and above a task bar.
inline const QRect kEveryScreenMainWindow(0, 0, 1280, 1024 - 30 - 40);

// Where and how large a screen's window opens by its design, in twips of the main window's
// client area. The design's width and height are those of the window; a window whose
// inner area has them is right too (the frame around it differs by toolkit).
struct Placement {
    enum Kind {
        Free,       // the design leaves it to the program: only that it fits
        At,         // at left, top; width 0: the client area's width (unless height is 0); height 0 or -1: any
        Fill,       // fills the client area
        BelowList,  // under the programme list window, `top` twips below its bottom
        TopRight,   // in the top right corner of the client area
        Centred,    // centred on the screen
        CentredInClient,  // a child window centred in the client area
        Maximised,
    };
    Kind kind = Free;
    int left = 0, top = 0, width = 0, height = 0;
};
inline Placement at(int left, int top, int width, int height) { return {Placement::At, left, top, width, height}; }
inline Placement belowList(int gap, int width, int height) { return {Placement::BelowList, 0, gap, width, height}; }

enum class Boxes {
    Any,    // the design does not say
    None,   // no minimise and no maximise button
};

struct ScreenCase {
    QString name;     // the test's name: the form, and what it is opened on
    QString form;     // the form's object name
    int event = -1;   // the programme list row selected before opening; -1: none
    Placement place;
    Boxes boxes = Boxes::Any;
    // How the screen is opened when not by its menu item (or the screen catalog).
    std::function<QWidget*(frmMain*)> open;
};


// Every screen, each opened as the operator opens it (a screen registered in the screen
// catalog has its line here: EveryScreenFits.EveryRegisteredScreenHasItsLine).
const std::vector<ScreenCase>& everyScreen();

// The main menu item that opens the form; empty when none does.
QString menuItemOf(const QString& form);

void PrintTo(const ScreenCase& c, std::ostream* os);

// Whether the widget shows in the form, or would with its page of a tab control in front.
bool shownOnItsPage(const QWidget* w, const QWidget* form);
// Brings the pages holding the widget to the front.
void bringForward(QWidget* w, QWidget* form);
// The function keys the screen names on its buttons: "保存 (F5)", "終了(F10)",
// "競技中(&F4)", "終了（F10）".
QList<int> namedKeys(QWidget* form);
// Screens that show what they stored only after a key, by form: opened again on what is
// stored, the key is pressed.
const std::map<QString, int>& keyShowingStored();

// Answers every message as the operator who goes on: Yes or OK; while `declining`, No
// (leaving a screen without saving). Records what was said, and how many questions.
class GoingOnAnswers final : public MsgBoxService {
public:
    GoingOnAnswers() { m_previous = setMsgBoxService(this); }
    ~GoingOnAnswers() override { setMsgBoxService(m_previous); }
    GoingOnAnswers(const GoingOnAnswers&) = delete;
    GoingOnAnswers& operator=(const GoingOnAnswers&) = delete;
    int show(const MsgBoxRequest& request) override;
    QStringList said;
    int questions = 0;
    bool declining = false;

private:
    MsgBoxService* m_previous = nullptr;
};

// The screen's save: the key its 保存 button names, else a click on it; false when it
// has none.
bool saveScreen(QWidget* form);

// The main window on the meet, its tree menu shown and the programme list open.
class EveryScreenTest : public ::testing::TestWithParam<ScreenCase> {
protected:
    void SetUp() override;
    void TearDown() override;

    QRect clientArea() const;
    // Clicks row `row` of the programme list.
    void selectEvent(int row);
    // Opens the screen as the operator would; the form, or null.
    QWidget* open(const ScreenCase& c);

    ScopedProgramState state;
    EveryScreenMeet meet;
    ScriptedMsgBox boxes;
    frmMain* main = nullptr;
};
