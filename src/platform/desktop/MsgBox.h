#pragma once
// Every message box of the program goes through MsgBox(), which hands it to the
// installed MsgBoxService. The program shows a QMessageBox; tests install a
// scripted answerer and check the texts shown.
#include <QString>

class QWidget;

// Buttons, icon and default button, combined by adding them up.
enum MsgBoxStyle : int {
    vbOKOnly = 0,
    vbOKCancel = 1,
    vbAbortRetryIgnore = 2,
    vbYesNoCancel = 3,
    vbYesNo = 4,
    vbRetryCancel = 5,
    vbCritical = 16,
    vbQuestion = 32,
    vbExclamation = 48,
    vbInformation = 64,
    vbDefaultButton1 = 0,
    vbDefaultButton2 = 256,
    vbDefaultButton3 = 512,
};

// The button the user pressed.
enum MsgBoxResult : int {
    vbOK = 1,
    vbCancel = 2,
    vbAbort = 3,
    vbRetry = 4,
    vbIgnore = 5,
    vbYes = 6,
    vbNo = 7,
};

// The short title that a message box without a title of its own carries.
inline constexpr const char16_t* kMsgBoxDefaultTitle = u"zu";

struct MsgBoxRequest {
    QString prompt;
    int style = vbOKOnly;
    QString title;  // never empty when it reaches a service

    int buttons() const { return style & 0x0F; }
    int icon() const { return style & 0x70; }
    int defaultButtonIndex() const { return (style & 0x300) >> 8; }  // 0-based
    // The result that the default button gives (what Enter answers).
    int defaultResult() const;
    // The result that Esc or the close box gives, or 0 when the box has no cancel.
    int cancelResult() const;
};

class MsgBoxService {
public:
    virtual ~MsgBoxService() = default;
    virtual int show(const MsgBoxRequest& request) = 0;
};

// The service in use. Installing nullptr puts the program's own back.
MsgBoxService& msgBoxService();
MsgBoxService* setMsgBoxService(MsgBoxService* service);  // returns the previous one

// Shows a message box and returns the button pressed (vbOK, vbYes, ...). A splash
// window still up is closed first: no box is ever hidden under it.
int MsgBox(const QString& prompt, int style = vbOKOnly, const QString& title = QString());

// While one lives (a save holding its write transaction and marks), a box that only
// tells (OK alone) is kept back and shown once the last one goes, after the save has
// let go of what it held: no other terminal waits on the lock while the box is open. A
// question is shown at once. A box kept back answers OK and counts as shown.
class BoxesHeld {
public:
    BoxesHeld();
    ~BoxesHeld();
    BoxesHeld(const BoxesHeld&) = delete;
    BoxesHeld& operator=(const BoxesHeld&) = delete;
};

// How many message boxes have been shown so far: a step that compares the count before
// and after knows whether it answered with a message.
int msgBoxCount();

// The prompt as a message box shows it: CR LF and lone CR become line breaks.
QString msgBoxDisplayText(const QString& prompt);
