#pragma once
// The main window's menu bar and tree menu as tables: menus, items with captions,
// shortcuts and the screen or command each runs; tree nodes with the item each runs.
#include <vector>

#include <QString>
#include <QStringList>

struct MenuItemDef {
    QString name;        // "mnuSetTaikai"; empty for a separator line
    QString caption;
    QString shortcut;    // "Ctrl+C", or empty
    // The registered screen or command the item runs (ScreenCatalog); empty when the
    // main window carries the command itself.
    QString target;
    bool needsProgrammeList = false;  // the command works on the programme list's events
    bool checkable = false;           // the View toggles, ticked at first
};

struct MenuDef {
    QString name;
    QString caption;
    std::vector<MenuItemDef> items;
};

struct TreeNodeDef {
    QString key;
    QString caption;
    QString parent;    // empty for a root
    QString menuItem;  // the menu item whose command a double-click runs; empty for a root
};

// The eleven menus from left to right, their items from top to bottom.
const std::vector<MenuDef>& mainMenuTable();

// The tree nodes in the order they are added. "KSetLight" is added only while the
// scoreboard link is in use.
const std::vector<TreeNodeDef>& treeMenuTable();

// The menus that are enabled only while a meet is open.
const QStringList& meetMenuNames();
