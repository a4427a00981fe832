#pragma once
// Stand-in screens registered in the screen catalog for the duration of a test.
#include <QCloseEvent>
#include <QWidget>
#include <functional>
#include <vector>

#include "shell/EditMenuTarget.h"
#include "shell/IProgrammeList.h"
#include "shell/MainMenus.h"
#include "shell/ScreenCatalog.h"

// A screen that keeps itself open while keepOpen is set (as a screen does whose
// user cancelled its own save question).
class FakeScreen : public QWidget {
public:
    explicit FakeScreen(const QString& name) {
        setObjectName(name);
        setWindowTitle(name);
    }
    bool keepOpen = false;

protected:
    void closeEvent(QCloseEvent* e) override {
        if (keepOpen) e->ignore();
        else e->accept();
    }
};

// A screen whose grids the Edit menu's commands serve (none here: they act on nothing).
class FakeGridScreen : public FakeScreen, public EditMenuTarget {
public:
    using FakeScreen::FakeScreen;
    SpreadGrid* editMenuGrid(Command) override { return nullptr; }
    void editMenuDone(Command, SpreadGrid*) override {}
};

class FakeProgrammeList : public FakeScreen, public IProgrammeList {
public:
    FakeProgrammeList() : FakeScreen(QStringLiteral("frmKSetGame")) {}
    int events = 0;
    QStringList selected;
    QString current;
    int eventCount() const override { return events; }
    // One selected event per round word in `selected`; the current one has the round `current`.
    std::vector<ProgrammeListEvent> selectedEvents() const override {
        std::vector<ProgrammeListEvent> rows;
        for (const QString& round : selected) rows.push_back(eventWithRound(int(rows.size()) + 1, round));
        return rows;
    }
    std::optional<ProgrammeListEvent> currentEvent() const override {
        if (current.isEmpty()) return std::nullopt;
        return eventWithRound(1, current);
    }
    void setEventText(int, int, const QString&) override {}

private:
    static ProgrammeListEvent eventWithRound(int index, const QString& round) {
        ProgrammeListEvent e;
        e.index = index;
        e.texts = QStringList(kListPrintNumber + 1);
        e.texts[kListRound] = round;
        return e;
    }
};

// Registers screens and takes them out of the catalog again at the end of the scope.
class RegisteredScreens {
public:
    ~RegisteredScreens() {
        for (const QString& n : m_names) ScreenCatalog::unregister(n);
    }
    RegisteredScreens& add(const QString& name, ScreenKind kind = ScreenKind::Single) {
        return add(name, kind, [name] { return new FakeScreen(name); });
    }
    RegisteredScreens& add(const QString& name, ScreenKind kind, std::function<QWidget*()> create) {
        ScreenCatalog::registerScreen(name, kind, std::move(create));
        m_names.push_back(name);
        return *this;
    }

private:
    std::vector<QString> m_names;
};

// Takes out of the catalog, at the end of the scope, every screen and command of
// the menus that the scope registered (the program's own registration included),
// so that later tests see the catalog they expect.
class CatalogTakenBack {
public:
    CatalogTakenBack() {
        for (const QString& name : targets())
            if (!ScreenCatalog::has(name)) m_added.push_back(name);
    }
    ~CatalogTakenBack() {
        for (const QString& name : m_added) ScreenCatalog::unregister(name);
    }
    CatalogTakenBack(const CatalogTakenBack&) = delete;
    CatalogTakenBack& operator=(const CatalogTakenBack&) = delete;

private:
    static QStringList targets() {
        QStringList out{QStringLiteral("mnuSetWrite")};
        for (const MenuDef& menu : mainMenuTable())
            for (const MenuItemDef& item : menu.items)
                if (!item.target.isEmpty()) out << item.target;
        return out;
    }
    std::vector<QString> m_added;
};
