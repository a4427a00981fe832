/*
 * Lays out a window that runs one job on a chosen folder and leaves the job itself to the
 * subclass's runJob. A click or F5 reaches Command5_Click, which asks for a folder if none is set,
 * locks the other controls, runs the job inside the handler and then resets the labels and the
 * file list. The job reports through stage, item and progress; the labels repaint themselves
 * because no event loop turns while it works. m_running is shared by the run, close and folder
 * handlers, which do nothing during a run.
 */
#include "exchange/oldset/OldSetScreen.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>

#include "common/FormCenter.h"
#include "common/ShiftJisText.h"
#include "exchange/ExchangeForms.h"
#include "exchange/ExportTarget.h"
#include "setup/BusyPointer.h"
#include "setup/FormKeys.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/MainStatusBar.h"

namespace {

constexpr int kWidth = 6600;   // the window's outer size in twips
constexpr int kHeight = 5400;

QLabel* statusLabel(QWidget* parent, const QString& name, int left) {
    auto* label = placed(new QLabel(parent), left, 3360, 3000, 360);
    label->setObjectName(name);
    label->setFrameShape(QFrame::Box);
    // A label does not fill its own background by default, so the white set in the palette below
    // would not show without this.
    label->setAutoFillBackground(true);
    QPalette p = label->palette();
    p.setColor(QPalette::Window, Qt::white);
    label->setPalette(p);
    label->setFont(QFont(kExchangeGothic, 9));
    return label;
}

// The width counts bytes, not characters: twelve double-byte characters already take 24 of the 25.
QString fieldOf25(const QString& text) { return text.isEmpty() ? QString(25, ' ') : funMidB(text, 1, 25); }

}  // namespace

OldSetScreen::OldSetScreen(const QString& name, const QString& caption, const QString& frameCaption,
                           const QString& option, const QString& guide, QWidget* parent)
    : QWidget(parent), m_caption(caption), m_guide(guide) {
    setObjectName(name);
    setWindowTitle(caption);
    setFont(QFont(kExchangeGothic, 9));
    setFixedSize(tw(kWidth), tw(kHeight));

    Frame1 = new QGroupBox(frameCaption, this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setGeometry(twRect(120, 120, 6300, 2580));
    Label5 = placed(new QLabel(QStringLiteral("ドライブ選択"), Frame1), 180, 300, 1400, 300);
    Label5->setObjectName(QStringLiteral("Label5"));
    Dir1 = placed(new QLineEdit(Frame1), 180, 660, 4700, 360);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setReadOnly(true);
    Drive1 = placedButton(Frame1, QStringLiteral("参照..."), 4980, 630, 1140, 420);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    File1 = placed(new QListWidget(Frame1), 180, 1140, 5940, 1300);
    File1->setObjectName(QStringLiteral("File1"));

    Check1 = placed(new QCheckBox(option, this), 180, 2820, 6200, 360);
    Check1->setObjectName(QStringLiteral("Check1"));
    Label3 = statusLabel(this, QStringLiteral("Label3"), 120);
    Label4 = statusLabel(this, QStringLiteral("Label4"), 3420);
    ProgressBar1 = placed(new QProgressBar(this), 120, 3840, 6300, 300);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setValue(0);
    Command5 = placedButton(this, QStringLiteral("実行(F5)"), 3300, 4380, 1500, 480);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command10 = placedButton(this, QStringLiteral("終了(F10)"), 4920, 4380, 1500, 480);
    Command10->setObjectName(QStringLiteral("Command10"));

    connect(Command5, &QPushButton::clicked, this, &OldSetScreen::Command5_Click);
    connect(Command10, &QPushButton::clicked, this, &OldSetScreen::Command10_Click);
    connect(Drive1, &QPushButton::clicked, this, &OldSetScreen::Drive1_Change);
    // The keys call the same handlers as the buttons, so each handler must test m_running itself:
    // disabling a button does not stop its key.
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F5) Command5_Click();
        if (key == Qt::Key_F10) Command10_Click();
        return true;
    }, {Qt::Key_F5, Qt::Key_F10});
    clearStatus();
}

QString OldSetScreen::drive() const { return Dir1->text(); }

void OldSetScreen::setDrive(const QString& folder) {
    Dir1->setText(QDir::cleanPath(folder));
    showFiles();
}

void OldSetScreen::showFiles() {
    File1->clear();
    // A QDir made from an empty path means the current directory, so without this test the list
    // would show files from there before a drive is chosen.
    if (!drive().isEmpty()) File1->addItems(QDir(drive()).entryList(QDir::Files, QDir::Name));
}

void OldSetScreen::clearStatus() {
    Label3->setText(QString(25, ' '));
    Label4->setText(QString(25, ' '));
    ProgressBar1->setValue(0);
    if (goStatusBar) goStatusBar->setPanelText(1, m_guide);
}

// Cancelling the dialog gives an empty text and leaves the old folder in place. Only this path
// calls driveChosen; a folder set in code through setDrive just refreshes the list.
void OldSetScreen::Drive1_Change() {
    if (m_running) return;
    const QString chosen = chooseOutputFolder(this, drive());
    if (chosen.isEmpty()) return;
    setDrive(chosen);
    driveChosen();
}

void OldSetScreen::Command5_Click() {
    if (m_running) return;
    if (drive().isEmpty()) {
        Drive1_Change();
        if (drive().isEmpty()) return;
    }
    RunScope run(m_running, Command5);
    Command10->setEnabled(false);
    Drive1->setEnabled(false);
    {
        // The braces end the busy pointer before the buttons come back, while the run scope above
        // lasts to the end of the handler.
        BusyPointer busy;
        runJob();
    }
    Command10->setEnabled(true);
    Drive1->setEnabled(true);
    clearStatus();
    showFiles();
}

void OldSetScreen::Command10_Click() {
    if (m_running) return;
    if (goStatusBar) goStatusBar->setPanelText(1, QString());
    unloadForm(this);
}

void OldSetScreen::stage(const QString& text) {
    Label3->setText(fieldOf25(text));
    Label3->repaint();
}

void OldSetScreen::item(const QString& text) {
    Label4->setText(fieldOf25(text));
    Label4->repaint();
    // Lets the window system's events through during a long job. Clicks and keys stay queued until
    // the run is over, so they cannot start anything in the middle of it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void OldSetScreen::progress(int value, int maximum) {
    // The maximum goes first because a QProgressBar ignores a value outside its range: 300 of 500
    // would be lost while the maximum is still 100.
    setBarMaximum(ProgressBar1, maximum);
    setBarValue(ProgressBar1, value);
}

void OldSetScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_placed) return;
    m_placed = true;
    // The window, its border and caption included, takes the size laid out, centred.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        // What the subwindow adds around this widget is taken off the fixed size: with a frame of
        // 8 by 30 pixels the widget becomes 8 narrower and 30 lower. m_placed keeps this to the
        // first showing, so showing the window again does not move it.
        const QSize frame = sub->size() - size();
        setFixedSize(tw(kWidth) - frame.width(), tw(kHeight) - frame.height());
    }
    subFormCenter(this);
}

void OldSetScreen::closeEvent(QCloseEvent* event) {
    if (m_running) {
        event->ignore();  // a run finishes first
        return;
    }
    QWidget::closeEvent(event);
}
