#pragma once
// Whether a screen fits and reads: its window inside the room it opens in, every
// visible control inside its parent and clear of its siblings, every caption
// (button, label, option, check box, frame, tab, column and row header) no wider or
// taller than its control in the font it is drawn with, and every text of a grid or
// list no wider than its column. Measures with the widget's own style and fonts, as
// the screen is drawn; nothing is changed on the screen but the tab page shown while
// each page is looked at (put back afterwards).
#include <QRect>
#include <QString>
#include <QStringList>

#include <vector>

class QWidget;

struct FitFault {
    QString kind;     // one of the kinds below
    QString control;  // the control's name (objectName; else its class and text)
    QString detail;   // what does not fit, in pixels
    QString text() const { return kind + QLatin1Char(' ') + control + QStringLiteral(": ") + detail; }
};

namespace fitkind {
inline const QString Window = QStringLiteral("window");    // the window leaves its room
inline const QString Outside = QStringLiteral("outside");  // a control leaves its parent
inline const QString Overlap = QStringLiteral("overlap");  // two sibling controls overlap
inline const QString Caption = QStringLiteral("caption");  // a caption is cut
inline const QString Header = QStringLiteral("header");    // a column or row header is cut
inline const QString Cell = QStringLiteral("cell");        // a grid or list text is cut
}  // namespace fitkind

// The window (a top-level window, or the child window of the main window's MDI area)
// against the room it must fit: `room` in the coordinates of the window's parent (the
// screen for a top-level window).
std::vector<FitFault> windowFitFaults(QWidget* window, const QRect& room);

// Everything inside `form`: controls, captions, headers and cells. Every page of each
// tab control is looked at in turn.
std::vector<FitFault> contentFitFaults(QWidget* form);

// One fault a screen is allowed to keep, with the reason: `control` is the control's
// name as FitFault gives it ("*" for any control, "vasData:*" for every column of the
// grid vasData), `kind` a fitkind or another kind a check adds ("*" for any).
struct FitException {
    QString screen;
    QString kind;
    QString control;
    QString reason;
};

// Whether the exception covers the fault of its screen: the same kind and control, a
// control ending in "*" covering every control whose name starts with what precedes it.
bool covers(const FitException& exception, const FitFault& fault);

// The faults that no exception of `screen` covers.
std::vector<FitFault> unexcused(const QString& screen, const std::vector<FitFault>& faults,
                                const std::vector<FitException>& exceptions);
