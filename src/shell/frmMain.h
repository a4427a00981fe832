#pragma once
// The main MDI window of the program: menu bar, online bar, tree menu, status bar,
// and the child windows of every screen.
#include <QHash>
#include <QMainWindow>

#include "platform/desktop/KeyRepeats.h"

class EditMenu;
class MainMenuBar;
class MeetListReading;
class MainStatusBar;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;
class QTreeWidget;
class ScreenFocus;
struct MenuItemDef;

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    // Creates and loads the window, switches it to the state without a meet and shows
    // the meet database list.
    // meetsReadAhead: the meet list's files read ahead, for the list the window opens with.
    explicit frmMain(QWidget* parent = nullptr, MeetListReading* meetsReadAhead = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }

    // Switches between the state without a meet (false: meet menus disabled, tree panel
    // and online bar hidden, every child window closed) and with a meet open (true).
    bool GetMenuSet(bool bFlag);
    bool meetMenusEnabled() const { return m_meetMenus; }

    QAction* menuItem(const QString& name) const { return m_items.value(name); }
    QMenu* menu(const QString& name) const { return m_menus.value(name); }
    // The Edit menu acting on the grid of the active screen.
    EditMenu* editMenu() const { return m_editMenu; }

    // The child windows, by form name (objectName), in the order they were opened.
    QWidget* findForm(const QString& name) const;
    QList<QWidget*> openForms() const;
    // Opens a registered screen, or brings its open window to the front; either way the
    // screen takes the keys.
    QWidget* showForm(const QString& name);
    // Shows a form as a child window and brings it to the front, with the keys.
    QMdiSubWindow* addChild(QWidget* form);
    // Closes a child window by its own close handling; false when it stayed open.
    bool closeForm(QWidget* form);
    // Closes every child window, in the order they opened, each through its own close;
    // false when one of them stayed open. The first that stays open (a Cancel, a refusal)
    // stops it: no window after it is asked or closed; unless `mayStop` is false (the
    // application is quitting already), when the others close all the same.
    bool closeAllForms(bool mayStop = true);
    // Closes every child window but `keep`, each through its own close, the screens that
    // may hold unsaved edits first (as the return to the meet list closes them): before a
    // job replaces the meet they show (initialised, or restored from another system's set).
    // False when one stayed open; no window after it is asked or closed.
    bool closeOtherForms(QWidget* keep);
    // The one end of the program, whichever road asked for it (the close box, Alt+F4, the
    // menu's 終了, logging out of the desktop, the application quitting): what is typed in
    // the screens goes through its checks, "終了します。よろしいですか？ " is asked, every
    // child window closes with its own questions, then the link and the meet close.
    // mayStop false (the application is quitting already): no exit question, and a refusal
    // or a window that stays open does not hold the end. False when the program goes on.
    bool endProgram(bool mayStop);

    // The menu commands that the main window carries itself.
    void mnuMenuInit_Click();
    void mnuMenuBak_Click();
    void mnuMenuConv_Click();
    void mnuMenuExit_Click();
    void mnuHelpContents_Click();
    void mnuHelpAbout_Click();
    void mnuOnline_Click();
    void mnuSetPeinter_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();
    void mnuWindowArrangeIcons_Click();
    // Runs the command of a menu item by its name, as the menu or the tree does.
    void runMenuItem(const QString& name);

    // True when the programme list window is open; otherwise opens it and returns false.
    bool funGameProgram();

    // Online bar.
    int getProgListindex(const QString& sEvno) const;
    void getProg_List();
    void subOnlineConnect();
    void subOnlineDisconnect();
    void subOnlineFormShow();

    // Controls other screens reach through glMainForm.
    QToolBar* tbOnlineBar = nullptr;
    QWidget* picKavro = nullptr;
    QWidget* picOnline = nullptr;
    QWidget* picOnlineMessage = nullptr;
    QLineEdit* txtEvNo = nullptr;
    QLineEdit* txtKumi = nullptr;
    QComboBox* cmbProgLst = nullptr;
    QLabel* lblOnline = nullptr;
    QWidget* picMenuBar = nullptr;
    QTreeWidget* TView1 = nullptr;
    MainStatusBar* sbStatusBar = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A key held down acts only in the window it went down in, in every window of the
    // program (a child window, a box, a dialog): once that window is gone (a box answered
    // by the press, the screen it closed), its repeats act nowhere until it is released.
    // Held first, so that it lives as long as every window.
    KeyRepeats::Guard m_strays;

    void buildMenus();
    void buildOnlineBar();
    void buildTreePanel();
    void loadWindow();
    void fillTree();
    void refreshItemStates();
    bool itemAvailable(const MenuItemDef& def) const;
    void runScreenItem(const MenuItemDef& def);
    void openMeetList(MeetListReading* readAhead = nullptr);
    void TView1_DblClick();
    void TView1_GotFocus();
    void TView1_LostFocus();
    void fillWindowList();
    void handOverToMaintenance(const QString& formName);
    // Closes the child windows in `order` but `keep`, each once, through its own close;
    // false when one stayed open, and then, with `mayStop`, no window after it is asked
    // or closed.
    bool closeInTurn(const QList<QMdiSubWindow*>& order, const QWidget* keep, bool mayStop);

    MainMenuBar* m_menuBar = nullptr;
    QMdiArea* m_mdi = nullptr;
    EditMenu* m_editMenu = nullptr;
    ScreenFocus* m_screenFocus = nullptr;
    QHash<QString, QAction*> m_items;
    QHash<QString, QMenu*> m_menus;
    QList<QAction*> m_windowListActions;
    bool mbMenuWindow = false;
    bool m_meetMenus = false;
    bool m_ended = false;  // the program has ended: its windows and the meet are closed
};
