/*
 * Keeps two tables by name, one of screens and one of commands, which the registration functions
 * fill and the lookups read. Names are matched exactly, letter case included, and registering a
 * name again replaces its earlier entry.
 */
#include "shell/ScreenCatalog.h"

#include <QHash>

namespace {

// Built on first use, so registration does not depend on the order in which globals are
// initialised.
QHash<QString, ScreenEntry>& screens() {
    static QHash<QString, ScreenEntry> table;
    return table;
}

QHash<QString, std::function<void()>>& commands() {
    static QHash<QString, std::function<void()>> table;
    return table;
}

}  // namespace

namespace ScreenCatalog {

void registerScreen(const QString& formName, ScreenKind kind, std::function<QWidget*()> create) {
    screens().insert(formName, ScreenEntry{kind, std::move(create)});
}

void registerCommand(const QString& name, std::function<void()> run) {
    commands().insert(name, std::move(run));
}

void unregister(const QString& name) {
    screens().remove(name);
    commands().remove(name);
}

// The pointer leads into the table: use it before anything is registered or removed.
const ScreenEntry* screen(const QString& formName) {
    auto it = screens().constFind(formName);
    return it == screens().constEnd() ? nullptr : &it.value();
}

const std::function<void()>* command(const QString& name) {
    auto it = commands().constFind(name);
    return it == commands().constEnd() ? nullptr : &it.value();
}

bool has(const QString& name) { return screens().contains(name) || commands().contains(name); }

QStringList names() {
    QStringList all = screens().keys() + commands().keys();
    all.sort();
    return all;
}

}  // namespace ScreenCatalog
