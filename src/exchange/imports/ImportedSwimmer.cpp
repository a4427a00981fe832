/*
 * Makes the last character of a full-length federation code agree with the swimmer's sex; shorter
 * codes, a blank there, or a sex without a digit change nothing.
 */
#include "exchange/imports/ImportedSwimmer.h"

#include "swimmers/FederationCode.h"

QString storedFederationCode(const QString& code, int sex) {
    if (code.size() < FederationCode::kLength) return code;
    const QChar last = code.at(FederationCode::kLength - 1);
    if (last == u' ' || FederationCode::sexOfDigit(last) == sex) return code;
    const QChar digit = FederationCode::sexDigit(sex);
    if (digit.isNull()) return code;
    QString stored = code;
    stored[FederationCode::kLength - 1] = digit;
    return stored;
}
