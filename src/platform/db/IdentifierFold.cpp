#include "platform/db/IdentifierFold.h"

#include <QHash>

QString foldIdentifier(QStringView name) {
    // Names repeat (a save assigns the same columns row after row): each is folded once.
    thread_local QHash<QString, QString> folded;
    const QString key = name.toString();
    auto it = folded.constFind(key);
    if (it != folded.constEnd()) return it.value();
    QString f = name.trimmed().toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
    if (folded.size() >= 4096) folded.clear();
    folded.insert(key, f);
    return f;
}

bool sameIdentifier(QStringView a, QStringView b) { return foldIdentifier(a) == foldIdentifier(b); }

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
