/*
 * Shows a report page by page in a window and sends its pages to the printer. The session records
 * the report and holds its pages; activation draws page 1, and the page buttons and the page box
 * have the session draw another page, whose image showPage then copies into the picture label. The
 * buttons count from the text in the page box, not from a stored number. The window can close
 * itself while a step is running, so code that runs events or activates it holds a guarded pointer
 * and tests it afterwards.
 */
#include "report/frmPreview.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "common/MsgBox.h"
#include "report/PrintParameters.h"
#include "setup/FormKeys.h"

namespace {

const QString kIdleStatus = QStringLiteral("印刷プレビュー画面");
const QString kNoSuchPage = QStringLiteral("そのページは存在しません");
const QString kAppTitle = QStringLiteral("競泳ミオラ");

// The page buttons' pictures: one or two black triangles on light grey, 30 x 12.
QIcon triangles(bool right, int count) {
    QPixmap pixmap(30, 12);
    pixmap.fill(QColor(192, 192, 192));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    const int width = 7;
    // Centres the row of triangles: two of them take 14 of the 30 pixels, so the first starts at
    // 8; a single one starts at 11.
    const int start = (30 - count * width) / 2;
    for (int i = 0; i < count; ++i) {
        const int x = start + i * width;
        QPolygon tri;
        if (right)
            tri << QPoint(x, 2) << QPoint(x + width - 1, 6) << QPoint(x, 10);
        else
            tri << QPoint(x + width - 1, 2) << QPoint(x, 6) << QPoint(x + width - 1, 10);
        p.drawPolygon(tri);
    }
    return QIcon(pixmap);
}

QToolButton* pageButton(QWidget* parent, const char* name, bool right, int count) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setIcon(triangles(right, count));
    b->setIconSize(QSize(30, 12));
    b->setFixedSize(33, 16);
    // Clicking a page button leaves the keyboard focus where it was, for example in the page box.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The page picture is the page at its real size on the screen.
double screenDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : 96.0;
}

// Finds the main window by its object name, so its class is not needed here. Returns null when
// there is no such window, and SubPreviewShow then opens the preview as a window of its own.
QMdiArea* mainMdiArea() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("frmMain"))
            if (auto* mdi = w->findChild<QMdiArea*>()) return mdi;
    return nullptr;
}

}  // namespace

frmPreview::frmPreview(const PrintParameters& params, QWidget* parent)
    : QWidget(parent), m_session(params, screenDpi()) {
    setObjectName(QStringLiteral("frmPreview"));
    setWindowTitle(QStringLiteral("ﾌﾟﾚﾋﾞｭｰ"));
    buildControls();
    // The key list at the end names F4 and F10 only, so the else branch stands for F10.
    new FormKeys(this, [this](int key) {
        if (key == Qt::Key_F4) cmdPrint_Click();
        else cmdClose_Click();
        return true;
    }, {Qt::Key_F4, Qt::Key_F10});
}

frmPreview::~frmPreview() {
    // Closing a preview ends a with-laps choice.
    giLapPrint = 2;
}

void frmPreview::buildControls() {
    Label1 = new QLabel(QStringLiteral("ページ"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    m_cmdMaxDown = pageButton(this, "CmdMaxDown", false, 2);
    m_cmdDown = pageButton(this, "CmdDown", false, 1);
    txtPage = new QLineEdit(QStringLiteral("1"), this);
    txtPage->setObjectName(QStringLiteral("txtPage"));
    txtPage->setAlignment(Qt::AlignRight);
    txtPage->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 10));
    txtPage->setFixedWidth(41);
    // eventFilter catches Return and Enter in this box and goes to the typed page.
    txtPage->installEventFilter(this);
    m_cmdUp = pageButton(this, "CmdUp", true, 1);
    m_cmdMaxUp = pageButton(this, "CmdMaxUp", true, 2);
    lblMaxPage = new QLabel(this);
    lblMaxPage->setObjectName(QStringLiteral("lblMaxPage"));
    lblMaxPage->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 11));
    lblMaxPage->setMinimumWidth(33);
    Label2 = new QLabel(kIdleStatus, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    chkAllPrnt = new QCheckBox(QStringLiteral("全てのﾍﾟｰｼﾞを印刷する"), this);
    chkAllPrnt->setObjectName(QStringLiteral("chkAllPrnt"));
    cmdPrint = new QPushButton(QStringLiteral("印刷 (F4)"), this);
    cmdPrint->setObjectName(QStringLiteral("cmdPrint"));
    cmdClose = new QPushButton(QStringLiteral("閉じる (F10)"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    for (QPushButton* b : {cmdPrint, cmdClose}) {
        b->setFont(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
        b->setFixedSize(91, 34);
    }

    picDoc = new QLabel;
    picDoc->setObjectName(QStringLiteral("picDoc"));
    picDoc->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    picFrame = new QScrollArea(this);
    picFrame->setObjectName(QStringLiteral("picFrame"));
    picFrame->setWidget(picDoc);
    // The label keeps the size that showPage gives it, and the scroll area offers scroll bars when
    // the page is larger than the window.
    picFrame->setWidgetResizable(false);
    picFrame->horizontalScrollBar()->setObjectName(QStringLiteral("HScroll1"));
    picFrame->verticalScrollBar()->setObjectName(QStringLiteral("VScroll1"));

    auto* pageControls = new QHBoxLayout;
    pageControls->setSpacing(2);
    pageControls->addWidget(Label1);
    pageControls->addWidget(m_cmdMaxDown);
    pageControls->addWidget(m_cmdDown);
    pageControls->addWidget(txtPage);
    pageControls->addWidget(m_cmdUp);
    pageControls->addWidget(m_cmdMaxUp);
    pageControls->addWidget(lblMaxPage);
    auto* statusColumn = new QVBoxLayout;
    statusColumn->setSpacing(0);
    statusColumn->addWidget(Label2);
    statusColumn->addWidget(chkAllPrnt);
    // The strip above the page: page controls at the left, print and close anchored
    // to the right edge, print left of close.
    auto* strip = new QHBoxLayout;
    strip->setContentsMargins(8, 2, 4, 2);
    strip->addLayout(pageControls);
    strip->addSpacing(24);
    strip->addLayout(statusColumn);
    strip->addStretch(1);
    strip->addWidget(cmdPrint);
    strip->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(strip);
    layout->addWidget(picFrame, 1);

    connect(m_cmdMaxDown, &QToolButton::clicked, this, &frmPreview::CmdMaxDown);
    connect(m_cmdDown, &QToolButton::clicked, this, &frmPreview::CmdDown);
    connect(m_cmdUp, &QToolButton::clicked, this, &frmPreview::CmdUp);
    connect(m_cmdMaxUp, &QToolButton::clicked, this, &frmPreview::CmdMaxUp);
    connect(cmdPrint, &QPushButton::clicked, this, &frmPreview::cmdPrint_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmPreview::cmdClose_Click);
}

QImage frmPreview::shownPage() const { return m_session.pageImage(); }

void frmPreview::Form_Activate() {
    if (m_closing) return;
    // Until this is set, onSubWindowActivated does not call this method. The activation signals
    // sent while SubPreviewShow is still placing the window therefore do not run the report, which
    // it starts itself afterwards.
    m_activatedOnce = true;
    txtPage->setText(QStringLiteral("1"));
    if (m_session.holdsReport()) {
        // The pages read when the report was chosen: page 1 of them, never the report
        // read again from what the screens behind select now.
        m_session.DrawPreview(1);
        showPage();
    } else {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const DispatchResult r = m_session.RecordReport();
        QApplication::restoreOverrideCursor();
        // When no page could be shown, the scroll position and the page count are left as they
        // were.
        if (!showDrawing(r)) return;
    }
    picFrame->horizontalScrollBar()->setValue(0);
    picFrame->verticalScrollBar()->setValue(0);
    lblMaxPage->setText(QStringLiteral("/") + QString::number(m_session.mlMaxPage));
}

void frmPreview::showPage() {
    picDoc->setPixmap(QPixmap::fromImage(m_session.pageImage()));
    // The scroll area does not resize its widget, so without this line the label would keep the
    // size of the page shown before.
    picDoc->resize(m_session.pageImage().size());
}

// Turns the outcome of a recording into what the window does, and returns true only when a page is
// on show. On false the window may already be closing; closeSelf defers the deletion, so the
// caller can still return through this object.
bool frmPreview::showDrawing(const DispatchResult& result) {
    switch (result.status) {
    case DispatchStatus::Ok:
        showPage();
        return true;
    case DispatchStatus::Failed:
        // The report has shown its error; the step is abandoned and the window stays.
        return false;
    default:
        // No data (the report has warned), a report that is not previewed, or an
        // unknown report ID (reported): the window closes itself.
        closeSelf();
        return false;
    }
}

void frmPreview::goToPage(qint32 page, const QString& status) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    Label2->setText(status);
    // processEvents lets the status text appear, but it can also handle a close of this window.
    // The guarded pointer is therefore tested before any member is used again.
    QPointer<frmPreview> alive(this);
    QApplication::processEvents();
    // The override cursor belongs to the application, so it is given back before the test below;
    // returning first would leave the wait cursor on.
    QApplication::restoreOverrideCursor();
    if (!alive) return;
    m_session.DrawPreview(page);
    showPage();
    // The box is rewritten as the whole number that was drawn, so the next click counts from that
    // page.
    txtPage->setText(QString::number(page));
    Label2->setText(kIdleStatus);
}

qint32 frmPreview::wholePage(double number) {
    constexpr double kLowest = std::numeric_limits<qint32>::min();
    constexpr double kHighest = std::numeric_limits<qint32>::max();
    // Clamping comes before rounding so that the result fits a qint32. Halves round away from
    // zero, so 2.5 becomes page 3.
    return static_cast<qint32>(std::lround(qBound(kLowest, number, kHighest)));
}

std::optional<double> frmPreview::typedPage() {
    const std::optional<double> n = PreviewSession::pageNumber(txtPage->text());
    // The operator is told here, so the callers simply return when the result is empty.
    if (!n) MsgBox(kNoSuchPage, vbCritical, kAppTitle);
    return n;
}

void frmPreview::CmdMaxDown() {
    const std::optional<double> n = typedPage();
    // Page 1 is not drawn again when the box already says 1, and zero or a negative number is
    // passed over without a message.
    if (!n || *n == 1 || *n <= 0) return;
    goToPage(1, QStringLiteral("1ページ目生成中…"));
}

// Previous and next go from the number standing in the box, as typed.
void frmPreview::CmdDown() {
    const std::optional<double> n = typedPage();
    if (!n || *n <= 1) return;
    goToPage(wholePage(*n - 1), QStringLiteral("前ページ生成中…"));
}

void frmPreview::CmdUp() {
    const std::optional<double> n = typedPage();
    // The limit is tested before rounding: in a report of 5 pages, 4 goes on to 5 while 5 stays. A
    // sum that does not exceed the whole page count cannot round to a page beyond it.
    if (!n || *n + 1 > m_session.mlMaxPage) return;
    goToPage(wholePage(*n + 1), QStringLiteral("次ページ生成中…"));
}

void frmPreview::CmdMaxUp() {
    const std::optional<double> n = typedPage();
    // A number at or past the last page does nothing, so a 9 typed for a report of 5 pages stays
    // in the box and the picture does not change.
    if (!n || *n >= m_session.mlMaxPage) return;
    goToPage(m_session.mlMaxPage, QStringLiteral("最終ページ生成中…"));
}

void frmPreview::txtPage_Enter() {
    // Unlike the buttons, this goes to the very page named in the box, and a page that
    // existingPage does not confirm is refused. The box keeps its text as typed, whereas goToPage
    // rewrites it.
    const std::optional<qint32> page = m_session.existingPage(txtPage->text());
    if (!page) {
        MsgBox(kNoSuchPage, vbCritical, kAppTitle);
        return;
    }
    Label2->setText(txtPage->text() + QStringLiteral("ページ生成中…"));
    QPointer<frmPreview> alive(this);
    QApplication::processEvents();
    if (!alive) return;
    m_session.DrawPreview(*page);
    showPage();
    Label2->setText(kIdleStatus);
}

void frmPreview::cmdPrint_Click() {
    // With the check box set the range is the whole report. Otherwise it is the one page named in
    // the box, even if the number was typed without Enter and another page is still on show.
    qint32 first = 1;
    qint32 last = m_session.mlMaxPage;
    if (!chkAllPrnt->isChecked()) {
        const std::optional<qint32> page = m_session.existingPage(txtPage->text());
        if (!page) {
            MsgBox(kNoSuchPage, vbCritical, kAppTitle);
            return;
        }
        first = last = *page;
    }
    // A page count of 0 with the check box set leaves nothing to print.
    if (last < 1) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_session.printPages(first, last, this);
    QApplication::restoreOverrideCursor();
}

void frmPreview::cmdClose_Click() { closeSelf(); }

// m_closing makes a second call do nothing and keeps later activations from drawing. Inside the
// main window the sub-window frame is deleted and takes the preview with it as its child;
// otherwise the preview deletes itself. The deletion is deferred because the call can come from a
// handler of one of the window's own buttons.
void frmPreview::closeSelf() {
    if (m_closing) return;
    m_closing = true;
    hide();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
        sub->hide();
        sub->deleteLater();
    } else {
        deleteLater();
    }
}

bool frmPreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == txtPage && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            txtPage_Enter();
            // Returning true consumes the key, so the line edit does not handle it as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmPreview::onSubWindowActivated(QMdiSubWindow* window) {
    // A null window means that no sub-window is active, which counts as leaving the preview.
    const bool mine = window && window->widget() == this;
    // A preview has no box to maximise it with: left as a strip while another window was
    // in front (the main window shows one maximised window at a time), it takes the whole
    // client area again as soon as it is the active window.
    if (mine && !m_closing && !window->isMaximized()) window->showMaximized();
    // Returning to the preview from another window shows page 1 of its pages again.
    if (mine && !m_isActiveChild && m_activatedOnce && !m_closing) Form_Activate();
    // Stored last, because the test above needs the earlier state to tell a return to the preview
    // from a repeated signal.
    m_isActiveChild = mine;
}

namespace {

void connectActivation(QMdiArea* mdi, frmPreview* preview) {
    // The preview is the context object, so the connection ends with it and the lambda does not
    // run on a deleted window.
    QObject::connect(mdi, &QMdiArea::subWindowActivated, preview,
                     [preview](QMdiSubWindow* w) { preview->onSubWindowActivated(w); });
}

// The shared preview, while it is open.
QPointer<frmPreview>& sharedPreview() {
    // The guarded pointer becomes null by itself when the window is deleted, so no one has to
    // reset it.
    static QPointer<frmPreview> preview;
    return preview;
}

}  // namespace

frmPreview* SubPreviewShow() {
    QPointer<frmPreview> preview = new frmPreview(gPrintParameters);
    if (QMdiArea* mdi = mainMdiArea()) {
        // No control box: no system menu, no minimise, maximise or close box.
        QMdiSubWindow* sub =
            mdi->addSubWindow(preview, Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        sub->setSystemMenu(nullptr);
        sub->setAttribute(Qt::WA_DeleteOnClose);
        // Connected before the window is shown, so that the preview also hears of its first
        // activation and knows that it is the active child.
        connectActivation(mdi, preview);
        sub->showMaximized();
        mdi->setActiveSubWindow(sub);
    } else {
        preview->setAttribute(Qt::WA_DeleteOnClose);
        preview->showMaximized();
    }
    preview->Form_Activate();
    // Form_Activate may have closed the window: the pointer covers a preview that is already
    // deleted, isClosing one whose deletion is still pending.
    if (!preview || preview->isClosing()) return nullptr;
    preview->raise();
    return preview;
}

frmPreview* SubPreviewShowShared() {
    QPointer<frmPreview>& shared = sharedPreview();
    // A closing window can still exist for a moment, so it counts as gone and a new one is made.
    if (!shared || shared->isClosing()) {
        shared = SubPreviewShow();
        return shared;
    }
    // Open already: it takes the report chosen now and is activated, which draws page 1.
    QPointer<frmPreview> preview = shared;
    // The parameters must be in the session before either branch below, because both lead to
    // Form_Activate, which works with what the session holds then.
    preview->session().setParameters(gPrintParameters);
    auto* sub = qobject_cast<QMdiSubWindow*>(preview->parentWidget());
    QMdiArea* mdi = sub ? sub->mdiArea() : nullptr;
    // Setting a sub-window active that is active already sends no signal, so in that case the
    // drawing is started directly. Doing both would draw twice.
    if (mdi && mdi->activeSubWindow() != sub) {
        mdi->setActiveSubWindow(sub);  // the activation draws
    } else {
        preview->Form_Activate();
    }
    if (!preview || preview->isClosing()) return nullptr;
    preview->raise();
    return preview;
}
