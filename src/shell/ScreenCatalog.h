#pragma once
// The screens and commands that the main window's menus and tree can run, by name.
// Each subsystem registers its screens here before the main window is created; a
// menu item whose screen or command is not registered stays disabled.
#include <functional>

#include <QString>
#include <QStringList>

class QWidget;

enum class ScreenKind {
    Single,    // one window at most: opened, or the open one brought to the front
    Multiple,  // a new window on every choice
    Modal,     // a dialog shown modally; the command goes on when it closes
};

struct ScreenEntry {
    ScreenKind kind = ScreenKind::Single;
    // Makes the screen's widget, named as the form (objectName).
    std::function<QWidget*()> create;
};

namespace ScreenCatalog {

void registerScreen(const QString& formName, ScreenKind kind, std::function<QWidget*()> create);
// A command without a screen of its own (printer set-up, the write-mark reset).
void registerCommand(const QString& name, std::function<void()> run);
void unregister(const QString& name);

const ScreenEntry* screen(const QString& formName);
const std::function<void()>* command(const QString& name);
bool has(const QString& name);
// Every registered screen and command, sorted.
QStringList names();

}  // namespace ScreenCatalog
