/*
 * Keeps the installed translator as a named direct child of the application. Installing and
 * removing both look it up by that name, so no pointer is stored here.
 */
#include "platform/desktop/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {
const QString kName = QStringLiteral("qtbase_ja");
}

QTranslator* installQtTranslations(const QString& folder) {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    // A repeated call returns the translator already there and ignores its folder argument.
    if (auto* installed = app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly)) return installed;
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto* translator = new QTranslator(app);
    translator->setObjectName(kName);
    if (!translator->load(kName, from) || !QCoreApplication::installTranslator(translator)) {
        // Left alive, the named child would pass for an installed translator on the next call.
        delete translator;
        return nullptr;
    }
    return translator;
}

void removeQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    auto* installed = app ? app->findChild<QTranslator*>(kName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!installed) return;
    QCoreApplication::removeTranslator(installed);
    delete installed;
}
