/*
 * Builds the main window around an MDI area and routes commands to the screens and handlers that
 * serve them. The menu and tree tables become actions and nodes, with the menus and actions kept
 * by name in m_menus and m_items. A menu click and a tree double-click both end in runMenuItem,
 * which calls a handler here or goes through runScreenItem and showForm to a ScreenCatalog entry.
 * GetMenuSet switches the window between its two states, with a meet open and without one. Leaving
 * a meet or the program closes the windows before closeMeet, because an open window still works on
 * the meet.
 */
#include "shell/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QMenuBar>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "common/FontSubstitution.h"
#include "common/FormCenter.h"
#include "common/IniFile.h"
#include "common/Programs.h"
#include "common/MsgBox.h"
#include "common/ProgramFolder.h"
#include "platform/box/OutOfRoom.h"
#include "platform/text/TypedNumber.h"
#include "platform/desktop/DocumentOpener.h"
#include "platform/desktop/OwnedWindows.h"
#include "platform/grid/SpreadGrid.h"
#include "platform/print/PrinterService.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/ClosingRoads.h"
#include "shell/EditMenu.h"
#include "shell/IProgrammeList.h"
#include "shell/MainMenuBar.h"
#include "shell/MainMenus.h"
#include "shell/MainStatusBar.h"
#include "shell/MeetDatabase.h"
#include "shell/ScreenCatalog.h"
#include "shell/ScreenFocus.h"
#include "shell/ToolBarStyle.h"
#include "shell/SeedingChoice.h"
#include "shell/frmHelpAbout.h"
#include "shell/frmInit.h"

namespace {

// Lengths given in twips are turned into pixels at 96 dpi: 1440 twips to the inch divided by 96 is
// 15. The division in px() drops any remainder, so px(630) is 42 and px(2835) is 189.
constexpr int kTwipsPerPixel = 15;
constexpr int px(int twips) { return twips / kTwipsPerPixel; }

// Serves both as the key in ScreenCatalog and as the object name findForm looks for, so the two
// must stay the same text.
const QString kProgrammeList = QStringLiteral("frmKSetGame");

// The screens that can hold unsaved edits, closed first and in this order when the
// user goes back to the meet list; then every heat editor in the order they opened.
const QStringList kReturnCloseOrder = {
    QStringLiteral("frmSetPoolCon"), QStringLiteral("frmMasDantai"),
    QStringLiteral("frmMasShozoku"), QStringLiteral("frmMasSensyu"),
    QStringLiteral("frmMasTeam"),    QStringLiteral("frmMasProgram")};
const QString kHeatEditor = QStringLiteral("frmKSetOrder");

// Gives a pointer into the table of mainMenuTable(), so it is valid only as long as that table is.
// The result is null for a name the table lacks. Separators have an empty name, so an empty name
// must not be looked up here.
const MenuItemDef* findItemDef(const QString& name) {
    for (const MenuDef& m : mainMenuTable())
        for (const MenuItemDef& d : m.items)
            if (d.name == name) return &d;
    return nullptr;
}

// Takes the Windows font name and uses the family that stands in for it here. The size may be
// fractional, since the sizes used are whole pixels at 96 dpi: 15.75 points are 21 pixels and
// 20.25 points are 27.
QFont windowsFont(const char16_t* windowsName, double points, bool bold = false) {
    QFont f(substituteFontFamily(QString::fromUtf16(windowsName)));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

// Takes off ASCII spaces only; tabs and full-width blanks at the end stay.
QString trimRightBlanks(QString text) {
    while (text.endsWith(QLatin1Char(' '))) text.chop(1);
    return text;
}

}  // namespace

// The order of the steps matters: the menus must exist before EditMenu takes mnuEdit from m_menus,
// and the bar, the tree and the status bar before loadWindow and GetMenuSet use them.
frmMain::frmMain(QWidget* parent, MeetListReading* meetsReadAhead) : QMainWindow(parent) {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(gsAppTitle);
    glMainForm = this;
    gsWinTitle = funWindowTitle();

    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    m_mdi->setBackground(palette().brush(QPalette::Dark));
    m_screenFocus = new ScreenFocus(this, m_mdi);
    // An end of the program that comes this way cannot be refused: with false, endProgram asks no
    // question and a window that stays open does not stop it.
    new ClosingRoads(this, m_mdi, [this] { endProgram(false); });

    m_menuBar = new MainMenuBar(this);
    setMenuBar(m_menuBar);
    buildMenus();
    m_editMenu = new EditMenu(m_mdi, this, m_menus.value(QStringLiteral("mnuEdit")));
    buildOnlineBar();
    buildTreePanel();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(picMenuBar);
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);

    sbStatusBar = new MainStatusBar(this);
    setStatusBar(sbStatusBar);
    goStatusBar = sbStatusBar;

    // The window is maximised in loadWindow, so this is the size it takes when it is restored to
    // normal.
    resize(1024, 720);
    loadWindow();
    if (GetMenuSet(false)) openMeetList(meetsReadAhead);
}

frmMain::~frmMain() {
    // Nothing of the keys is looked after while the window's controls go.
    delete m_screenFocus;
    // The globals are cleared only while they still point to this window, so that one set by
    // another main window is left alone.
    if (glMainForm == this) glMainForm = nullptr;
    if (goStatusBar == sbStatusBar) goStatusBar = nullptr;
}

// ---------------------------------------------------------------- construction

void frmMain::buildMenus() {
    // Each menu and item is stored under its table name, and the rest of the class reaches them
    // only by that name. Many of those lookups use the result without a null check, so renaming or
    // removing a table entry means searching this file for its name as well.
    for (const MenuDef& m : mainMenuTable()) {
        QMenu* menu = menuBar()->addMenu(m.caption);
        menu->setObjectName(m.name);
        menu->menuAction()->setObjectName(m.name);
        m_menus.insert(m.name, menu);
        for (const MenuItemDef& d : m.items) {
            // An entry without a name is a separator; it gets no action in m_items.
            if (d.name.isEmpty()) {
                menu->addSeparator();
                continue;
            }
            QAction* a = menu->addAction(d.caption);
            a->setObjectName(d.name);
            if (!d.shortcut.isEmpty()) a->setShortcut(QKeySequence(d.shortcut));
            // Checkable items start checked. setChecked does not send triggered, so no command
            // runs from this.
            if (d.checkable) {
                a->setCheckable(true);
                a->setChecked(true);
            }
            m_items.insert(d.name, a);
            const QString name = d.name;
            // The tree calls runMenuItem too, so a command behaves the same from either place.
            connect(a, &QAction::triggered, this, [this, name] { runMenuItem(name); });
        }
    }
    // These start off whatever the table says. mnuKSetLight is shown later by loadWindow, once the
    // INI file has told whether it is used.
    m_items.value(QStringLiteral("mnuEditInsert2"))->setEnabled(false);
    m_items.value(QStringLiteral("mnuKSetLight"))->setVisible(false);
    m_items.value(QStringLiteral("mnuKSetLight"))->setEnabled(false);
    // The list of open windows is built afresh each time the menu opens, so nothing has to keep it
    // up to date as windows come and go.
    connect(m_menus.value(QStringLiteral("mnuWindow")), &QMenu::aboutToShow, this,
            &frmMain::fillWindowList);
    // The tree is not built yet, so this call sets the menu items only; fillTree calls it again
    // for the nodes.
    refreshItemStates();
}

void frmMain::buildOnlineBar() {
    tbOnlineBar = new QToolBar(this);
    tbOnlineBar->setObjectName(QStringLiteral("tbOnlineBar"));
    auto* barStyle = new ToolBarStyle;
    // setStyle does not take ownership of the style. With the bar as its parent it is deleted
    // together with the bar.
    barStyle->setParent(tbOnlineBar);
    tbOnlineBar->setStyle(barStyle);
    tbOnlineBar->setMovable(false);
    tbOnlineBar->setFloatable(false);
    tbOnlineBar->setFixedHeight(px(630));
    // Takes the bar out of the main window's own show-and-hide menu, so that its visibility is
    // left to GetMenuSet and the mnuViewOnlineBer item.
    tbOnlineBar->toggleViewAction()->setVisible(false);
    tbOnlineBar->setContextMenuPolicy(Qt::PreventContextMenu);
    addToolBar(Qt::TopToolBarArea, tbOnlineBar);

    auto* logo = new QLabel(QStringLiteral("KAVRO"), tbOnlineBar);
    logo->setObjectName(QStringLiteral("picKavro"));
    logo->setAlignment(Qt::AlignCenter);
    logo->setFont(windowsFont(u"ＭＳ Ｐゴシック", 14, true));
    logo->setStyleSheet(QStringLiteral("color: white; background: #1f5fa8; padding: 2px 10px;"));
    logo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    picKavro = logo;
    // The name set here belongs to the action that addWidget returns, not to the widget, which has
    // its own name.
    tbOnlineBar->addWidget(picKavro)->setObjectName(QStringLiteral("KAVRO"));

    picOnline = new QWidget(tbOnlineBar);
    picOnline->setObjectName(QStringLiteral("picOnline"));
    auto* boxes = new QHBoxLayout(picOnline);
    boxes->setContentsMargins(6, 0, 6, 0);
    boxes->setSpacing(4);
    auto* lblEvNo = new QLabel(QStringLiteral("競技No."), picOnline);
    lblEvNo->setObjectName(QStringLiteral("lblEvNo"));
    lblEvNo->setFont(windowsFont(u"ＭＳ Ｐゴシック", 15.75, true));
    txtEvNo = new QLineEdit(picOnline);
    txtEvNo->setObjectName(QStringLiteral("txtEvNo"));
    // The limit of 3 matches the list: the first three characters of a cmbProgLst line are the
    // event number.
    keepToRoom(txtEvNo, 3);
    txtEvNo->setAlignment(Qt::AlignRight);
    txtEvNo->setFont(windowsFont(u"ＭＳ ゴシック", 20.25));
    // Measured from one digit more than the box takes, plus 8 pixels, so that a full entry does
    // not touch the frame.
    txtEvNo->setFixedWidth(QFontMetrics(txtEvNo->font()).horizontalAdvance(QStringLiteral("0000")) + 8);
    auto* Label1 = new QLabel(QStringLiteral("－"), picOnline);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setFont(windowsFont(u"ＭＳ ゴシック", 20.25, true));
    txtKumi = new QLineEdit(picOnline);
    txtKumi->setObjectName(QStringLiteral("txtKumi"));
    keepToRoom(txtKumi, 2);
    txtKumi->setAlignment(Qt::AlignRight);
    txtKumi->setFont(windowsFont(u"ＭＳ ゴシック", 20.25));
    txtKumi->setFixedWidth(QFontMetrics(txtKumi->font()).horizontalAdvance(QStringLiteral("000")) + 8);
    auto* lblKumi = new QLabel(QStringLiteral("組"), picOnline);
    lblKumi->setObjectName(QStringLiteral("lblKumi"));
    lblKumi->setFont(windowsFont(u"ＭＳ Ｐゴシック", 15.75, true));
    for (QWidget* w : {static_cast<QWidget*>(lblEvNo), static_cast<QWidget*>(txtEvNo),
                       static_cast<QWidget*>(Label1), static_cast<QWidget*>(txtKumi),
                       static_cast<QWidget*>(lblKumi)})
        boxes->addWidget(w);
    picOnline->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    tbOnlineBar->addWidget(picOnline)->setObjectName(QStringLiteral("Online"));

    picOnlineMessage = new QWidget(tbOnlineBar);
    picOnlineMessage->setObjectName(QStringLiteral("picOnlineMessage"));
    auto* message = new QVBoxLayout(picOnlineMessage);
    message->setContentsMargins(4, 0, 4, 0);
    message->setSpacing(1);
    lblOnline = new QLabel(picOnlineMessage);
    lblOnline->setObjectName(QStringLiteral("lblOnline"));
    cmbProgLst = new QComboBox(picOnlineMessage);
    cmbProgLst->setObjectName(QStringLiteral("cmbProgLst"));
    cmbProgLst->setEditable(false);
    cmbProgLst->setFont(windowsFont(u"ＭＳ ゴシック", 8.25));
    cmbProgLst->setMinimumWidth(px(4800));
    // Its width is its own: the programme's lines are not measured each time it is filled.
    cmbProgLst->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    message->addWidget(lblOnline);
    message->addStretch(1);
    message->addWidget(cmbProgLst);
    picOnlineMessage->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    tbOnlineBar->addWidget(picOnlineMessage)->setObjectName(QStringLiteral("Online_Message"));
    // The intake commands; their handling comes with the timing link.
    for (const char16_t* key : {u"取込", u"TBXCheck", u"TBXData", u"TBXClear"}) {
        QAction* a = tbOnlineBar->addAction(QString::fromUtf16(key));
        a->setObjectName(QString::fromUtf16(key));
        a->setEnabled(false);
    }

    // The signal activated comes from the user's choice, not from setCurrentIndex; eventFilter
    // sends it by hand when a number is typed. The first three characters of the line are copied
    // with any blanks in them, and the heat goes back to 1.
    connect(cmbProgLst, &QComboBox::activated, this, [this](int index) {
        if (index < 0) return;
        txtEvNo->setText(cmbProgLst->itemText(index).left(3));
        txtKumi->setText(QStringLiteral("1"));
    });
    // The key and focus rules of these three boxes are all in eventFilter.
    txtEvNo->installEventFilter(this);
    txtKumi->installEventFilter(this);
    cmbProgLst->installEventFilter(this);
}

void frmMain::buildTreePanel() {
    picMenuBar = new QWidget(this);
    picMenuBar->setObjectName(QStringLiteral("picMenuBar"));
    picMenuBar->setFixedWidth(px(2835));
    auto* layout = new QVBoxLayout(picMenuBar);
    // The right margin is what the panel has left beside the tree: 2835 - 120 - 2535 = 180 twips,
    // or 12 pixels. Of the panel's 189 pixels, 8 on the left and 12 on the right are margin, which
    // leaves 169 for the tree, the 2535 twips intended.
    layout->setContentsMargins(px(120), px(120), px(2835 - 120 - 2535), px(120));
    TView1 = new QTreeWidget(picMenuBar);
    TView1->setObjectName(QStringLiteral("TView1"));
    TView1->setHeaderHidden(true);
    TView1->setColumnCount(1);
    // A double-click is the command here, so it must not also open or close a branch.
    TView1->setExpandsOnDoubleClick(false);
    TView1->setUniformRowHeights(true);  // one line each: laying the tree out measures one row
    layout->addWidget(TView1);
    connect(TView1, &QTreeWidget::itemDoubleClicked, this, [this] { TView1_DblClick(); });
    TView1->installEventFilter(this);
}

// Both settings are read before the tree is filled, because fillTree leaves out the KSetLight node
// unless gbDenkoUse is set. mbMenuWindow is only stored here; GetMenuSet applies it.
void frmMain::loadWindow() {
    setWindowTitle(funWindowTitle());
    setWindowState(windowState() | Qt::WindowMaximized);
    gbDenkoUse = false;
    funINIRead(QStringLiteral("DENKO"), QStringLiteral("Denko_USE"), gbDenkoUse);
    mbMenuWindow = false;
    funINIRead(QStringLiteral("SYSTEM"), QStringLiteral("MENU"), mbMenuWindow);
    fillTree();
    if (gbDenkoUse) {
        QAction* light = m_items.value(QStringLiteral("mnuKSetLight"));
        light->setVisible(true);
        refreshItemStates();
    }
    TView1->expandAll();
    subOnlineConnect();
}

// A parent must stand before its children in the table, and only top-level nodes are entered in
// roots, so the tree has two levels. A child whose parent is not found there would be created
// outside the tree and not be shown.
void frmMain::fillTree() {
    TView1->clear();
    QHash<QString, QTreeWidgetItem*> roots;
    for (const TreeNodeDef& n : treeMenuTable()) {
        if (n.key == QStringLiteral("KSetLight") && !gbDenkoUse) continue;
        QTreeWidgetItem* item = n.parent.isEmpty() ? new QTreeWidgetItem(TView1)
                                                   : new QTreeWidgetItem(roots.value(n.parent));
        item->setText(0, n.caption);
        // The node carries its own key under UserRole and the name of its menu item under UserRole
        // + 1. The second is what refreshItemStates and TView1_DblClick work with; it is empty for
        // a node that runs no command.
        item->setData(0, Qt::UserRole, n.key);
        item->setData(0, Qt::UserRole + 1, n.menuItem);
        if (n.parent.isEmpty()) roots.insert(n.key, item);
    }
    refreshItemStates();
}

// An item without a target is handled in this class or by the Edit menu, so it does not depend on
// the catalog. An item that needs the programme list is available only if that screen is in the
// catalog too, since runScreenItem opens it first.
bool frmMain::itemAvailable(const MenuItemDef& def) const {
    if (def.name == QStringLiteral("mnuKSetLight") && !gbDenkoUse) return false;
    if (def.target.isEmpty()) return true;
    if (!ScreenCatalog::has(def.target)) return false;
    if (def.needsProgrammeList && !ScreenCatalog::has(kProgrammeList)) return false;
    return true;
}

// An item whose screen is not part of the program yet stays disabled, and so does
// its tree node.
void frmMain::refreshItemStates() {
    // Only items with a target are set here. The state of the others, such as the Edit commands,
    // belongs to the code that manages them and is not overwritten.
    for (const MenuDef& m : mainMenuTable())
        for (const MenuItemDef& d : m.items)
            if (!d.name.isEmpty() && !d.target.isEmpty())
                m_items.value(d.name)->setEnabled(itemAvailable(d));
    if (!TView1) return;
    for (QTreeWidgetItemIterator it(TView1); *it; ++it) {
        const QString itemName = (*it)->data(0, Qt::UserRole + 1).toString();
        if (itemName.isEmpty()) continue;
        // The node copies the state of its menu action, so the actions must be set first. A node
        // naming an item that does not exist is disabled, and one without an item name is left as
        // it is.
        const QAction* a = m_items.value(itemName);
        Qt::ItemFlags flags = (*it)->flags();
        flags.setFlag(Qt::ItemIsEnabled, a && a->isEnabled());
        (*it)->setFlags(flags);
    }
}

// ---------------------------------------------------------------- state

bool frmMain::GetMenuSet(bool bFlag) {
    // With bFlag true a meet is open: its menus, the online bar and, if chosen, the tree panel are
    // offered and the event list is filled. With false they are taken away and the child windows
    // are closed.
    m_menuBar->changeEnabledStates([&] {
        for (const QString& name : meetMenuNames()) m_menus.value(name)->menuAction()->setEnabled(bFlag);
    });
    m_meetMenus = bFlag;
    QAction* menuWindow = m_items.value(QStringLiteral("mnuViewMenuWindow"));
    // The check goes back to the setting read at start. setChecked does not send triggered, so
    // runMenuItem is not called and the panel is shown or hidden by the next line.
    menuWindow->setChecked(mbMenuWindow);
    picMenuBar->setVisible(bFlag && menuWindow->isChecked());
    tbOnlineBar->setVisible(bFlag);
    // Giving the tree the focus also runs TView1_GotFocus, which turns the Edit menu off.
    if (picMenuBar->isVisible()) TView1->setFocus();
    if (bFlag)
        getProg_List();
    else
        closeAllForms();
    // The result is true even if closeAllForms left a window open, so a caller that needs every
    // window gone must close them and check that before it calls this.
    return true;
}

// ---------------------------------------------------------------- child windows

QWidget* frmMain::findForm(const QString& name) const {
    // Screens are known by object name. If several windows share a name, as heat editors can, the
    // one opened first is returned; closeOtherForms therefore walks the whole list for those.
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() && sub->widget()->objectName() == name) return sub->widget();
    return nullptr;
}

QList<QWidget*> frmMain::openForms() const {
    QList<QWidget*> forms;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget()) forms << sub->widget();
    return forms;
}

QMdiSubWindow* frmMain::addChild(QWidget* form) {
    // A screen laid out by hand gives its size and no size hint: its window is
    // made to fit that size, not the hint (which would leave a bare title bar).
    const QSize wanted = form->testAttribute(Qt::WA_Resized) ? form->size() : QSize();
    // From here on the sub-window decides the form's size, which is why wanted was taken before.
    QMdiSubWindow* sub = m_mdi->addSubWindow(form);
    // Closing the window deletes it and the screen in it, so a pointer from findForm or showForm
    // must not be used after a close.
    sub->setAttribute(Qt::WA_DeleteOnClose);
    commitWhatIsTypedFirst(form);
    sub->setWindowIcon(windowIcon());
    // A screen of fixed size has a fixed border and neither minimise nor maximise button.
    if (!form->minimumSize().isEmpty() && form->minimumSize() == form->maximumSize())
        sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                            Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    // A window opens at the top left of the client area unless its screen places it.
    sub->move(0, 0);
    if (wanted.isValid()) sub->resize(wanted);
    // Kept for comparison after the show: if the size has changed by then, the screen sized its
    // window itself and the correction below is left out.
    const QSize given = sub->size();
    form->show();
    sub->show();
    // The frame around the form is known now; a screen that sized its window itself
    // while it was shown keeps that size.
    const QSize room = sub->contentsRect().size();
    // The first resize set the outer size, frame included, so the form came out too small by the
    // frame. With 400 x 300 wanted and a frame taking 8 x 30, the room is 392 x 270; adding the
    // difference gives a window of 408 x 330 and a form of 400 x 300.
    if (wanted.isValid() && sub->size() == given && room != wanted && !sub->isMaximized())
        sub->resize(sub->size() + (wanted - room));
    // Placed by its screen while its frame was still missing: whole in the client area.
    if (!sub->isMaximized()) keepInClientArea(sub);
    // Comes last, when the window is shown and in its place.
    m_screenFocus->giveKeysTo(sub);
    return sub;
}

// Returns the screen now standing in the MDI area, or null. Null does not always mean failure: it
// also comes back after a modal screen has run and been deleted.
QWidget* frmMain::showForm(const QString& name) {
    const ScreenEntry* entry = ScreenCatalog::screen(name);
    if (!entry || !entry->create) return nullptr;
    // A Single screen that is already open is brought back, also from minimised, instead of being
    // created twice. Its contents stay as they were, so a caller that needs a fresh start has to
    // close it first, as runScreenItem does for mnuKSetHan.
    if (entry->kind == ScreenKind::Single) {
        if (QWidget* open = findForm(name)) {
            if (auto* sub = qobject_cast<QMdiSubWindow*>(open->parentWidget())) {
                sub->showNormal();
                m_screenFocus->giveKeysTo(sub);
            }
            return open;
        }
    }
    QWidget* form = entry->create();
    if (!form) return nullptr;
    // findForm goes by object name; without one the screen would not be found again and could be
    // opened twice.
    if (form->objectName().isEmpty()) form->setObjectName(name);
    // A modal screen never enters the MDI area. exec() returns when the dialog is closed, and the
    // unique_ptr then deletes it.
    if (entry->kind == ScreenKind::Modal) {
        std::unique_ptr<QWidget> owned(form);
        if (auto* dialog = qobject_cast<QDialog*>(form)) dialog->exec();
        return nullptr;
    }
    addChild(form);
    return form;
}

bool frmMain::closeForm(QWidget* form) { return unloadForm(form); }

bool frmMain::closeAllForms(bool mayStop) {
    return closeInTurn(m_mdi->subWindowList(QMdiArea::CreationOrder), nullptr, mayStop);
}

// Closes every window but keep; null closes them all. On false, the windows closed before the
// refusal stay closed and the rest stay open.
bool frmMain::closeOtherForms(QWidget* keep) {
    // Screens that may hold unsaved edits first, in a fixed order, then the heat editors,
    // then the rest.
    QList<QMdiSubWindow*> order;
    for (const QString& name : kReturnCloseOrder)
        if (QWidget* form = findForm(name)) order << qobject_cast<QMdiSubWindow*>(form->parentWidget());
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (sub->widget() && sub->widget()->objectName() == kHeatEditor) order << sub;
    // The full list is added behind the chosen ones, so many windows are named twice; closeInTurn
    // passes over those already gone.
    order << m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (!closeInTurn(order, keep, true)) return false;
    // The job goes on in its window, with the keys where they were in it.
    if (auto* sub = keep ? qobject_cast<QMdiSubWindow*>(keep->parentWidget()) : nullptr) m_screenFocus->giveKeysTo(sub);
    return true;
}

// Closes the windows in the order given. With mayStop the first refusal ends the run; without it
// the others are still tried, and the result is false if any window stayed. The window of keep is
// skipped and does not count as a refusal.
bool frmMain::closeInTurn(const QList<QMdiSubWindow*>& order, const QWidget* keep, bool mayStop) {
    QList<QPointer<QMdiSubWindow>> windows;
    // Closing one window can delete others in the list. A QPointer turns null when that happens,
    // where a plain pointer would be left dangling.
    for (QMdiSubWindow* sub : order) windows << sub;
    bool all = true;
    for (const QPointer<QMdiSubWindow>& sub : windows) {
        // A window gone already (closed with the screen before it, or named twice), or one
        // that goes with its screen, is not closed, nor asked, again.
        if (!sub || !m_mdi->subWindowList().contains(sub) || (keep && sub->widget() == keep) ||
            closingOwner(sub->widget()))
            continue;
        if (closeChildWindow(sub)) continue;
        all = false;
        if (mayStop) break;
    }
    return all;
}

void frmMain::openMeetList(MeetListReading* readAhead) {
    if (QWidget* open = findForm(QStringLiteral("frmInit"))) closeForm(open);
    auto* list = new frmInit(nullptr, readAhead);
    addChild(list);
    // Has to follow addChild, which moves the window to 0,0 and into the client area and would
    // undo an earlier placement.
    list->placeTopLeft();
}

// ---------------------------------------------------------------- commands

void frmMain::runMenuItem(const QString& name) {
    // The cell being typed in the active screen goes through its checks first; a
    // refusal there stops the command (the Edit menu's own commands do this themselves).
    if (QMdiSubWindow* sub = m_mdi->currentSubWindow();
        sub && !name.startsWith(QStringLiteral("mnuEdit")) && !commitWhatIsTyped(sub->widget()))
        return;
    // Commands handled in this class are matched by name first; whatever is left is looked up in
    // the menu table and must have a target.
    if (name == QStringLiteral("mnuMenuInit")) return mnuMenuInit_Click();
    if (name == QStringLiteral("mnuMenuBak")) return mnuMenuBak_Click();
    if (name == QStringLiteral("mnuMenuConv")) return mnuMenuConv_Click();
    if (name == QStringLiteral("mnuMenuExit")) return mnuMenuExit_Click();
    if (name == QStringLiteral("mnuHelpContents")) return mnuHelpContents_Click();
    if (name == QStringLiteral("mnuHelpAbout")) return mnuHelpAbout_Click();
    if (name == QStringLiteral("mnuOnline")) return mnuOnline_Click();
    if (name == QStringLiteral("mnuSetPeinter")) return mnuSetPeinter_Click();
    if (name == QStringLiteral("mnuViewStatusBar")) {
        // The action has already changed its check when triggered arrives, so isChecked() is the
        // state now wanted.
        sbStatusBar->setVisible(m_items.value(name)->isChecked());
        return;
    }
    if (name == QStringLiteral("mnuViewMenuWindow")) {
        picMenuBar->setVisible(m_items.value(name)->isChecked());
        return;
    }
    if (name == QStringLiteral("mnuViewOnlineBer")) {
        tbOnlineBar->setVisible(m_items.value(name)->isChecked());
        return;
    }
    if (name == QStringLiteral("mnuWindowCascade")) return m_mdi->cascadeSubWindows();
    if (name == QStringLiteral("mnuWindowTileHorizontal")) return mnuWindowTileHorizontal_Click();
    if (name == QStringLiteral("mnuWindowTileVertical")) return mnuWindowTileVertical_Click();
    if (name == QStringLiteral("mnuWindowArrangeIcons")) return mnuWindowArrangeIcons_Click();
    const MenuItemDef* def = findItemDef(name);
    if (!def || def->target.isEmpty()) return;  // the Edit menu's commands belong to its owner
    QAction* a = m_items.value(name);
    // A disabled action does not fire by itself; this holds back a direct call with its name.
    if (!a || !a->isEnabled()) return;
    runScreenItem(*def);
}

void frmMain::runScreenItem(const MenuItemDef& def) {
    // A command registered under the target takes precedence over a screen, and the checks below
    // are not made for it.
    if (const auto* run = ScreenCatalog::command(def.target)) {
        (*run)();
        return;
    }
    // The programme list is opened behind the print screen if it is missing; unlike the items
    // below, the command goes on at once.
    if (def.name == QStringLiteral("mnuPrintKyogi")) {
        if (!findForm(kProgrammeList)) showForm(kProgrammeList);
        showForm(def.target);
        return;
    }
    if (def.needsProgrammeList) {
        // Must come before findForm: it opens the list if it was missing, so that the list can be
        // asked below. listWasOpen keeps the state from before.
        const bool listWasOpen = funGameProgram();
        // The list is asked only through its interface. The cast gives null if the screen could
        // not be opened or lacks the interface, and the checks below then count it as having no
        // events and no selection.
        const auto* list = dynamic_cast<const IProgrammeList*>(findForm(kProgrammeList));
        if (def.name == QStringLiteral("mnuKSetEntryList")) {
            // The entry list shows the event chosen in the programme list (opened now if it
            // was not, for the operator to choose one in).
            const QString refusal = entryListRefusal(list ? list->eventCount() : 0,
                                                     listWasOpen && list && list->currentEvent());
            if (!refusal.isEmpty()) {
                MsgBox(refusal, vbOKOnly + vbInformation);
                return;
            }
        }
        // A list opened just now has no choice made by the operator yet. The command ends with the
        // list on the screen, and choosing the item again carries it out.
        if (!listWasOpen) return;
        if (def.name == QStringLiteral("mnuKSetOrder") || def.name == QStringLiteral("mnuKSetPoint")) {
            if (!list || list->eventCount() == 0) {
                MsgBox(QStringLiteral("プログラム登録を行ってください。"), vbOKOnly + vbInformation);
                return;
            }
        } else if (def.name == QStringLiteral("mnuKSetYHan")) {
            const QString refusal = preliminarySeedingRefusal(list ? list->selectedRoundWords() : QStringList());
            if (!refusal.isEmpty()) {
                MsgBox(refusal, vbOKOnly, QStringLiteral("Warning"));
                return;
            }
        } else if (def.name == QStringLiteral("mnuKSetHan")) {
            const QString refusal = finalSeedingRefusal(list ? list->selectedRoundWords().size() : 0,
                                                        list ? list->currentRoundWord() : QString());
            if (!refusal.isEmpty()) {
                MsgBox(refusal, vbOKOnly, QStringLiteral("Warning"));
                return;
            }
            // The final seeding always starts from the current selection.
            if (QWidget* open = findForm(def.target)) {
                // An open window would simply be brought back by showForm with its earlier
                // selection. If it refuses to close, the command ends and the window keeps its
                // work.
                if (!closeForm(open)) return;
            }
        }
    }
    showForm(def.target);
}

// Tells whether the list was open before the call, not whether it is open now: false also means
// that it has just been asked to open.
bool frmMain::funGameProgram() {
    if (findForm(kProgrammeList)) return true;
    showForm(kProgrammeList);
    return false;
}

// A refused close returns before closeMeet and GetMenuSet, so the meet stays open and its menus
// stay on.
void frmMain::mnuMenuInit_Click() {
    // Every window first: the first that stays open stops the return.
    if (!closeOtherForms(nullptr)) return;
    // No window of this meet is left to write into it: the meet is closed, so that
    // the list can delete it and a meet opened next starts alone.
    closeMeet();
    if (GetMenuSet(false)) openMeetList();
}

// Opens a screen that works on meet files with no meet in use. The meet list goes first, then the
// other windows; a refusal at any point leaves the meet open. The named screen is shown only after
// closeMeet, when the meet's menus are off.
void frmMain::handOverToMaintenance(const QString& formName) {
    if (QWidget* list = findForm(QStringLiteral("frmInit"))) {
        if (!closeForm(list)) return;
    }
    // A window that keeps itself open would go on working on the meet.
    for (QWidget* form : openForms())
        if (!closeForm(form)) return;
    closeMeet();
    if (GetMenuSet(false)) showForm(formName);
}

void frmMain::mnuMenuBak_Click() {
    // runMenuItem calls this before its own check of the enabled state, so the check is made here.
    if (m_items.value(QStringLiteral("mnuMenuBak"))->isEnabled())
        handOverToMaintenance(QStringLiteral("frmDataBP"));
}

void frmMain::mnuMenuConv_Click() {
    if (m_items.value(QStringLiteral("mnuMenuConv"))->isEnabled())
        handOverToMaintenance(QStringLiteral("frmDataConv"));
}

void frmMain::mnuMenuExit_Click() { close(); }

void frmMain::mnuHelpContents_Click() {
    const QString help = QDir(gsAppPath).filePath(QStringLiteral("Help.pdf"));
    if (!QFileInfo(help).isFile()) {
        MsgBox(QStringLiteral("ヘルプファイル（Help.pdf）がプログラムのフォルダにありません。\r\n") + gsAppPath +
                   QStringLiteral("\r\n起動コマンド（bash scripts/run.sh）で起動すると用意されます。"),
               vbOKOnly + vbInformation);
        return;
    }
    // Without xdg-open (xdg-utils) no viewer is reached, whatever is installed; with it,
    // the desktop may tell only later that it has no program for PDF files.
    const auto notShown = [help](const QString& missing) {
        MsgBox(QStringLiteral("ヘルプファイルを表示できませんでした。\r\n") + missing +
                   QStringLiteral("\r\nインストールするか、次のファイルを直接開いてください。\r\n") + help,
               vbOKOnly + vbInformation);
    };
    const QString viewer = QStringLiteral("PDFを表示するソフトウェア（evince、okular、mupdf など）");
    // Failure can show at two moments: open() returns false when the file cannot be handed over at
    // all, and the callback runs later if no viewer is found. Both lambdas hold copies of their
    // texts, since the callback may run after this method has returned.
    if (!documentOpener().open(help, [notShown, viewer] { notShown(viewer + QStringLiteral("が見つかりません。")); }))
        notShown(QStringLiteral("ヘルプの表示には、xdg-utils（xdg-open）と") + viewer + QStringLiteral("の両方が必要です。"));
}

void frmMain::mnuHelpAbout_Click() {
    if (QWidget* open = findForm(QStringLiteral("frmHelpAbout"))) {
        // This window is not opened through showForm, so the rule of one window at a time is kept
        // here.
        m_screenFocus->giveKeysTo(qobject_cast<QMdiSubWindow*>(open->parentWidget()));
        return;
    }
    auto* about = new frmHelpAbout;
    QMdiSubWindow* sub = addChild(about);
    sub->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint);
    // The new flags change the frame, so the size is worked out again before it is fixed. Changing
    // window flags can hide a widget, hence the second show().
    sub->adjustSize();
    sub->setFixedSize(sub->sizeHint());
    sub->show();
    about->cmdOK->setFocus();
}

void frmMain::mnuOnline_Click() {
    if (!m_items.value(QStringLiteral("mnuOnline"))->isEnabled()) return;
    if (MsgBox(QStringLiteral("この処理を行う前にオンラインを終了させます。\r\n"
                              "設定後、再度オンラインを開始します。\r\nよろしいですか？"),
               vbOKCancel + vbInformation) != vbOK)
        return;
    // The link is down while its settings are changed and comes up again with the new ones.
    // subOnlineConnect runs as soon as showForm returns, which waits for the operator only if the
    // screen is registered as Modal.
    subOnlineDisconnect();
    showForm(QStringLiteral("frmSetOnline"));
    subOnlineConnect();
}

void frmMain::mnuSetPeinter_Click() {
    if (!printerService().hasPrinter())
        MsgBox(QStringLiteral("プリンタがインストールされていません"), vbOKOnly, QStringLiteral("印刷エラー"));
    // No selection, no page numbers, no print-to-file box.
    subPrinterSet(0x10000C, this);
}

// Lays the windows out as full-width bands, one below the other; minimised and hidden windows are
// left out. The empty check also keeps the division from dividing by zero. The height is rounded
// down: three windows in 700 pixels get 233 each, and one pixel stays free at the bottom.
void frmMain::mnuWindowTileHorizontal_Click() {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) subs << sub;
    if (subs.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    const int band = area.height() / static_cast<int>(subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        // A maximised window has to return to its normal state before it can be given a place and
        // size.
        subs[i]->showNormal();
        subs[i]->setGeometry(0, i * band, area.width(), band);
    }
}

// The same as the horizontal layout with columns of full height: three windows in 1000 pixels get
// 333 each, and one pixel stays free on the right.
void frmMain::mnuWindowTileVertical_Click() {
    QList<QMdiSubWindow*> subs;
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::StackingOrder))
        if (sub->isVisible() && !sub->isMinimized()) subs << sub;
    if (subs.isEmpty()) return;
    const QRect area = m_mdi->viewport()->rect();
    const int band = area.width() / static_cast<int>(subs.size());
    for (int i = 0; i < subs.size(); ++i) {
        subs[i]->showNormal();
        subs[i]->setGeometry(i * band, 0, band, area.height());
    }
}

// Places the minimised windows from the bottom left, row upon row. In an area of 800 x 600, y
// starts at 599, so an icon of 160 x 30 is put at 599 - 30 + 1 = 570. Five fill the row exactly;
// the sixth would reach 960, so it starts a new row at x = 0, 30 pixels higher.
void frmMain::mnuWindowArrangeIcons_Click() {
    const QRect area = m_mdi->viewport()->rect();
    int x = 0;
    int y = area.bottom();
    for (QMdiSubWindow* sub : m_mdi->subWindowList(QMdiArea::CreationOrder)) {
        if (!sub->isMinimized()) continue;
        const QSize s = sub->size();
        // The test for x > 0 lets a window wider than the area stay first in its row instead of
        // moving up a row for nothing.
        if (x > 0 && x + s.width() > area.width()) {
            x = 0;
            y -= s.height();
        }
        sub->move(x, y - s.height() + 1);
        x += s.width();
    }
}

void frmMain::fillWindowList() {
    QMenu* windowMenu = m_menus.value(QStringLiteral("mnuWindow"));
    // Removes what the last opening added, separator included, and leaves the fixed items of the
    // menu alone.
    for (QAction* a : m_windowListActions) {
        windowMenu->removeAction(a);
        a->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> subs = m_mdi->subWindowList(QMdiArea::CreationOrder);
    if (subs.isEmpty()) return;
    m_windowListActions << windowMenu->addSeparator();
    int n = 0;
    for (QMdiSubWindow* sub : subs) {
        QAction* a = windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(sub->windowTitle()));
        a->setCheckable(true);
        a->setChecked(sub == m_mdi->activeSubWindow());
        connect(a, &QAction::triggered, this, [this, sub] { m_screenFocus->giveKeysTo(sub); });
        m_windowListActions << a;
    }
}

// ---------------------------------------------------------------- tree and online bar

void frmMain::TView1_DblClick() {
    QTreeWidgetItem* item = TView1->currentItem();
    if (!item) return;
    const QString itemName = item->data(0, Qt::UserRole + 1).toString();
    if (itemName.isEmpty()) return;  // a root runs no command
    // A disabled node can still be the current item, so the state of the action decides.
    QAction* a = m_items.value(itemName);
    if (a && a->isEnabled()) runMenuItem(itemName);
}

// There is nothing to edit in the tree. The items are disabled as well as the menu, so that their
// shortcuts do not act on a screen while the tree has the keys.
void frmMain::TView1_GotFocus() {
    m_menus.value(QStringLiteral("mnuEdit"))->menuAction()->setEnabled(false);
    for (const char16_t* name : {u"mnuEditCut", u"mnuEditCopy", u"mnuEditPaste", u"mnuEditInsert",
                                 u"mnuEditDelete", u"mnuEditInsert2"})
        m_items.value(QString::fromUtf16(name))->setEnabled(false);
}

// Sets the Edit menu again for the screen that is active. Without one it stays off, as
// TView1_GotFocus left it.
void frmMain::TView1_LostFocus() {
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    if (active && active->widget()) m_editMenu->funMenuAttribute(active->widget());
}

// Finds the line of an event number, or -1. Texts are compared, not numbers: a line beginning with
// " 12" is trimmed to "12", and that must equal what typedNumberText makes of the entry.
int frmMain::getProgListindex(const QString& sEvno) const {
    const QString wanted = typedNumberText(sEvno);
    for (int i = 0; i < cmbProgLst->count(); ++i)
        if (cmbProgLst->itemText(i).left(3).trimmed() == wanted) return i;
    return -1;
}

// The filling is a command registered in the catalog; without it the list stays as it is.
void frmMain::getProg_List() {
    if (const auto* fill = ScreenCatalog::command(QStringLiteral("getProg_List"))) (*fill)();
}

// Disconnects first, so a call while the link is up restarts it. The offline text is set here only
// when no link command is registered; otherwise the label is left to that command.
void frmMain::subOnlineConnect() {
    subOnlineDisconnect();
    if (const auto* connectLink = ScreenCatalog::command(QStringLiteral("subOnlineConnect"))) {
        (*connectLink)();
        return;
    }
    lblOnline->setText(QStringLiteral("オフライン"));
}

void frmMain::subOnlineDisconnect() {
    if (const auto* disconnectLink = ScreenCatalog::command(QStringLiteral("subOnlineDisconnect")))
        (*disconnectLink)();
}

// Opens the intake screen, or resumes the intake if its screen is already open. The event, heat
// and list boxes are locked while that screen exists, so the choice cannot change under it; its
// destruction unlocks them and puts the focus in the heat box.
void frmMain::subOnlineFormShow() {
    const QString intake = QStringLiteral("frmKSetOnline");
    const auto* resume = ScreenCatalog::command(QStringLiteral("subOnlineResume"));
    if (findForm(intake)) {
        if (resume) (*resume)();
        return;
    }
    if (!ScreenCatalog::screen(intake)) return;
    QWidget* form = showForm(intake);
    if (!form) return;
    if (resume) (*resume)();
    txtEvNo->setEnabled(false);
    txtKumi->setEnabled(false);
    cmbProgLst->setEnabled(false);
    // The boxes may be gone already when the main window itself is taken down.
    connect(form, &QObject::destroyed, this,
            [evNo = QPointer<QWidget>(txtEvNo), kumi = QPointer<QWidget>(txtKumi),
             list = QPointer<QWidget>(cmbProgLst)] {
                if (!evNo || !kumi || !list) return;
                evNo->setEnabled(true);
                kumi->setEnabled(true);
                list->setEnabled(true);
                kumi->setFocus();
            });
}

bool frmMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == TView1) {
        if (event->type() == QEvent::FocusIn) TView1_GotFocus();
        if (event->type() == QEvent::FocusOut) TView1_LostFocus();
        // The event is only observed; the tree still has to handle its own focus change.
        return false;
    }
    if (watched == cmbProgLst && event->type() == QEvent::KeyPress) {
        // Enter on the event list opens the intake; Left goes to the heat box.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            subOnlineFormShow();
            // Returning true keeps the key from the combo box, which would otherwise act on it as
            // well.
            return true;
        }
        if (key == Qt::Key_Left) {
            txtKumi->setFocus();
            return true;
        }
        return false;
    }
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box != txtEvNo && box != txtKumi) return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        box->setText(trimRightBlanks(box->text()));
        // Selecting is put off until the current event is done: with a mouse click, the press that
        // follows the focus change would clear the selection. The box is the timer's context, so
        // nothing runs if it is deleted first.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut && box == txtEvNo) {
        // Leaving the event box looks the number up in the list. setCurrentIndex does not send
        // activated, so it is sent by hand; its handler rewrites the number from the line and sets
        // the heat to 1. An unknown number changes nothing.
        const int index = getProgListindex(txtEvNo->text());
        if (index >= 0) {
            cmbProgLst->setCurrentIndex(index);
            emit cmbProgLst->activated(index);
        }
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // Moving the focus sends the event box its FocusOut, so the lookup above runs before a
        // heat is typed. The arrows leave the box wherever the cursor stands in it.
        if (box == txtEvNo && (enter || key == Qt::Key_Right)) txtKumi->setFocus();
        if (box == txtKumi && enter) subOnlineFormShow();
        if (box == txtKumi && key == Qt::Key_Left) txtEvNo->setFocus();
    }
    return false;
}

// ---------------------------------------------------------------- closing

void frmMain::closeEvent(QCloseEvent* event) {
    if (endProgram(true)) event->accept();
    else event->ignore();
}

bool frmMain::endProgram(bool mayStop) {
    // Lets the end run only once: a close event that arrives after endProgram(false) is accepted
    // without asking again.
    if (m_ended) return true;
    // What is typed goes through its checks first, then the question, before any window
    // closes: a refusal or a No leaves every window as it was.
    const QList<QWidget*> forms = openForms();
    // Stops at the first screen that refuses what is typed in it, so the later ones are not
    // checked. When the end cannot be stopped, the result is not used.
    const bool typedTaken = std::all_of(forms.begin(), forms.end(), [](QWidget* f) { return commitWhatIsTyped(f); });
    // The question is put only after every screen has accepted its typing, since the refusal is
    // tested first.
    if (mayStop && (!typedTaken || MsgBox(QStringLiteral("終了します。よろしいですか？ "), vbYesNo + vbInformation,
                                          gsAppTitle) != vbYes))
        return false;
    // A window that stays open stops the end only when it may be stopped; otherwise the shutdown
    // goes on regardless.
    if (!closeAllForms(mayStop) && mayStop) return false;
    // Set only once nothing can stop the end any more, so that after a refusal the user can try
    // again from the start.
    m_ended = true;
    subOnlineDisconnect();
    if (gbDenkoUse) {
        if (const auto* quit = ScreenCatalog::command(QStringLiteral("funDenkoQuit"))) (*quit)();
    }
    // Saved for the next start, when loadWindow reads it back into mbMenuWindow.
    funINIWrite(QStringLiteral("SYSTEM"), QStringLiteral("MENU"),
                m_items.value(QStringLiteral("mnuViewMenuWindow"))->isChecked());
    // No window is left to use the meet: it is closed now, with the program's lock on it.
    closeMeet();
    return true;
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // In its normal state (neither minimised nor maximised) the window stays centred.
    if (isVisible() && !(windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)))
        subFormCenter(this);
}

void frmMain::changeEvent(QEvent* event) {
    // Override cursors are stacked and each restore removes just one, so the loop runs until none
    // is left. A wait cursor still set is thus gone whenever this window becomes active.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        while (QApplication::overrideCursor()) QApplication::restoreOverrideCursor();
    }
    QMainWindow::changeEvent(event);
}
