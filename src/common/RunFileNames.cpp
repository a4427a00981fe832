/*
 * Hands out file names within one run by remembering each taken name in lower case.
 */
#include "common/RunFileNames.h"

#include <QFileInfo>

bool RunFileNames::isFree(const QString& name) const { return !m_used.contains(name.toLower()); }

bool RunFileNames::take(const QString& name) {
    if (!isFree(name)) return false;
    m_used.insert(name.toLower());
    return true;
}

QString RunFileNames::takeNumbered(const QString& name) {
    if (take(name)) return name;
    const QString suffix = QFileInfo(name).suffix();
    // The extra 1 drops the dot: "a.b.txt" has the stem "a.b", so its second file becomes
    // "a.b_2.txt".
    const QString stem = suffix.isEmpty() ? name : name.left(name.size() - suffix.size() - 1);
    for (int n = 2;; ++n) {
        const QString candidate = stem + QStringLiteral("_%1").arg(n) + (suffix.isEmpty() ? QString() : u'.' + suffix);
        if (take(candidate)) return candidate;
    }
}
