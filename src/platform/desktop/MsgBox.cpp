/*
 * Builds a request from prompt, style and title, then either shows it through the installed
 * service or, while a BoxesHeld lives, queues it if it has only an OK button. The queue, the hold
 * count and the number of boxes asked for are shared by the whole program; the last BoxesHeld to
 * go empties the queue in order. The Qt service turns the style's bits into buttons, icon and
 * default, and maps the clicked button back to a result.
 */
#include "platform/desktop/MsgBox.h"

#include "platform/desktop/KeyRepeats.h"
#include "platform/desktop/ServiceSlot.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>
#include <vector>

namespace {

// The order is that of the buttons in the style's name, and the default button index counts in it.
// A value without a case gets OK alone, so the list is never empty.
std::vector<int> resultsOf(int buttons) {
    switch (buttons) {
    case vbOKCancel: return {vbOK, vbCancel};
    case vbAbortRetryIgnore: return {vbAbort, vbRetry, vbIgnore};
    case vbYesNoCancel: return {vbYes, vbNo, vbCancel};
    case vbYesNo: return {vbYes, vbNo};
    case vbRetryCancel: return {vbRetry, vbCancel};
    default: return {vbOK};
    }
}

QMessageBox::StandardButton standardButtonOf(int result) {
    switch (result) {
    case vbOK: return QMessageBox::Ok;
    case vbCancel: return QMessageBox::Cancel;
    case vbAbort: return QMessageBox::Abort;
    case vbRetry: return QMessageBox::Retry;
    case vbIgnore: return QMessageBox::Ignore;
    case vbYes: return QMessageBox::Yes;
    case vbNo: return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

QString captionOf(int result) {
    switch (result) {
    case vbOK: return QStringLiteral("OK");
    case vbCancel: return QStringLiteral("キャンセル");
    case vbAbort: return QStringLiteral("中止(&A)");
    case vbRetry: return QStringLiteral("再試行(&R)");
    case vbIgnore: return QStringLiteral("無視(&I)");
    case vbYes: return QStringLiteral("はい(&Y)");
    case vbNo: return QStringLiteral("いいえ(&N)");
    }
    return QString();
}

class QtMsgBoxService final : public MsgBoxService {
public:
    int show(const MsgBoxRequest& request) override {
        // Over the window the operator is in; a window just closed (the splash) owns no box.
        QWidget* owner = QApplication::activeWindow();
        QMessageBox box(owner && owner->isVisible() ? owner : nullptr);
        box.setWindowTitle(request.title);
        box.setText(msgBoxDisplayText(request.prompt));
        switch (request.icon()) {
        case vbCritical: box.setIcon(QMessageBox::Critical); break;
        case vbQuestion: box.setIcon(QMessageBox::Question); break;
        case vbExclamation: box.setIcon(QMessageBox::Warning); break;
        case vbInformation: box.setIcon(QMessageBox::Information); break;
        default: box.setIcon(QMessageBox::NoIcon); break;
        }
        const std::vector<int> results = resultsOf(request.buttons());
        // Runs parallel to results: the same index gives a button and its answer, which the
        // default, the escape button and the final lookup rely on.
        std::vector<QAbstractButton*> buttons;
        for (int r : results) {
            QPushButton* b = box.addButton(standardButtonOf(r));
            // The standard button brings its role; its caption is replaced by the program's own.
            b->setText(captionOf(r));
            buttons.push_back(b);
        }
        const size_t def = static_cast<size_t>(request.defaultButtonIndex());
        // An index past the last button, such as vbDefaultButton3 with Yes and No, falls back to
        // the first, as in defaultResult().
        box.setDefaultButton(static_cast<QPushButton*>(buttons[def < buttons.size() ? def : 0]));
        // A result other than 0 from cancelResult() is in the list for that style, so the search
        // finds a button. For Yes/No and Abort/Retry/Ignore no escape button is set here.
        if (const int c = request.cancelResult())
            box.setEscapeButton(buttons[std::find(results.begin(), results.end(), c) - results.begin()]);
        // A key held down as it came up (Enter on a cell whose check asks) answers nothing.
        KeyRepeats::Guard strays;
        box.exec();
        QAbstractButton* clicked = box.clickedButton();
        for (size_t i = 0; i < buttons.size(); ++i)
            if (buttons[i] == clicked) return results[i];
        // Reached when the box ended without one of its buttons being clicked: the cancel answer
        // if the style has one, else the default's.
        return request.cancelResult() ? request.cancelResult() : request.defaultResult();
    }
};

ServiceSlot<MsgBoxService>& slot() {
    static QtMsgBoxService own;
    static ServiceSlot<MsgBoxService> s(own);
    return s;
}

}  // namespace

// For vbYesNo + vbExclamation + vbDefaultButton2 the style is 4 + 48 + 256 = 308: the buttons are
// 4, the index is 256 >> 8 = 1, and the result is vbNo.
int MsgBoxRequest::defaultResult() const {
    const std::vector<int> results = resultsOf(buttons());
    const size_t def = static_cast<size_t>(defaultButtonIndex());
    return results[def < results.size() ? def : 0];
}

int MsgBoxRequest::cancelResult() const {
    switch (buttons()) {
    case vbOKOnly: return vbOK;
    case vbOKCancel:
    case vbYesNoCancel:
    case vbRetryCancel: return vbCancel;
    default: return 0;
    }
}

MsgBoxService& msgBoxService() { return slot().get(); }

MsgBoxService* setMsgBoxService(MsgBoxService* service) { return slot().install(service); }

namespace {

int g_shown = 0;
int g_held = 0;                        // BoxesHeld alive
std::vector<MsgBoxRequest> g_waiting;  // boxes kept back meanwhile, in their order

// A splash window stays above every other window: a box shown while it is up would be
// hidden under it, and the program would seem to hang. The splash goes first.
void closeSplashWindows() {
    // Widgets exist only under a QApplication; with another kind of application object, or none,
    // there is no splash to look for.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->windowType() == Qt::SplashScreen) w->close();
}

}  // namespace

int msgBoxCount() { return g_shown; }

BoxesHeld::BoxesHeld() { ++g_held; }

BoxesHeld::~BoxesHeld() {
    if (--g_held > 0) return;
    std::vector<MsgBoxRequest> waiting;
    // The queue is emptied before the first box opens, since a box runs an event loop in which
    // other code may hold and queue boxes again.
    waiting.swap(g_waiting);
    for (const MsgBoxRequest& request : waiting) {
        closeSplashWindows();
        // Goes to the service directly, because MsgBox() counted the box when it was queued; the
        // answer is dropped, as the caller already got vbOK.
        msgBoxService().show(request);
    }
}

int MsgBox(const QString& prompt, int style, const QString& title) {
    // Counted before the choice to hold, so msgBoxCount() rises at once for a queued box too.
    ++g_shown;
    MsgBoxRequest request;
    request.prompt = prompt;
    request.style = style;
    request.title = title.isEmpty() ? QString::fromUtf16(kMsgBoxDefaultTitle) : title;
    // buttons() masks out the icon, so vbCritical alone (16) counts as OK only and is held as
    // well.
    if (g_held > 0 && request.buttons() == vbOKOnly) {
        g_waiting.push_back(request);
        return vbOK;
    }
    closeSplashWindows();
    return msgBoxService().show(request);
}

QString msgBoxDisplayText(const QString& prompt) {
    QString text = prompt;
    // Pairs go first; replacing lone CRs before them would turn each CR LF into two line breaks.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}
