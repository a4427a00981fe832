#include "platform/db/IdentifierFold.h"

QString foldIdentifier(QStringView name) {
    return name.trimmed().toString().normalized(QString::NormalizationForm_KC).toCaseFolded();
}

bool sameIdentifier(QStringView a, QStringView b) { return foldIdentifier(a) == foldIdentifier(b); }

QString quoteIdentifier(const QString& name) {
    QString q = name;
    q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + q + QLatin1Char('"');
}
