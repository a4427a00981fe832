#include "platform/db/IdentifierFold.h"

#include "platform/db/TextMap.h"

QString foldIdentifier(QStringView name) {
    // Names repeat (a save assigns the same columns row after row): each is folded once.
    thread_local TextMap<QString> folded;
    auto it = folded.find(name);
    if (it != folded.end()) return it->second;
    QString f = name.trimmed().toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    if (folded.size() >= 4096) folded.clear();
    folded.emplace(name.toString(), f);
    return f;
}

bool sameIdentifier(QStringView a, QStringView b) {
    if (a == b) return true;
    return foldIdentifier(a) == foldIdentifier(b);
}

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
