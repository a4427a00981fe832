/*
 * Builds the meet code from its parts, takes a typed code apart again and checks the two-digit
 * parts. Composing checks no lengths itself, so year and serial have to pass twoDigitPartProblem
 * for the result to come out at seven characters.
 */
#include "exchange/jpnsys/MeetCode.h"

#include "platform/text/NumericText.h"
#include "common/ShiftJisText.h"
#include "common/VbText.h"
#include "platform/text/TypedNumber.h"

QString memberBodyPart(int code) { return QString::number(code + 100).right(2); }

QString composeMeetCode(int memberBody, const QString& year, int category, const QString& serial) {
    if (memberBody < 0) return QString();
    const QString front = memberBodyPart(memberBody) + year;
    if (category < 0) return front;
    return front + QString::number(category) + serial;
}

MeetCodeSplit splitMeetCode(const QString& code, MeetCodeParts& parts) {
    const QString c = vbTrim(code);
    if (funByteLen(c) != 7) return MeetCodeSplit::NotSevenBytes;
    const auto body = wholeNumberValue(funMidB(c, 1, 2));
    const auto category = wholeNumberValue(funMidB(c, 5, 1));
    // Both numbers are tested before the first assignment, so a refused code leaves the caller's
    // parts as they were.
    if (!body || !category) return MeetCodeSplit::NotNumber;
    parts.memberBody = int(*body);
    parts.year = funMidB(c, 3, 2);
    parts.category = int(*category);
    parts.serial = funMidB(c, 6, 2);
    return MeetCodeSplit::Split;
}

std::optional<QString> twoDigitPartProblem(const QString& partName, const QString& typed) {
    if (typed.isEmpty()) return std::nullopt;
    const QString text = typedNumberText(typed);
    // QChar::isDigit accepts the digits of other scripts too; the limit of 128 leaves just 0 to 9.
    const bool twoDigits = text.size() == 2 && text.at(0).isDigit() && text.at(0).unicode() < 128 &&
                           text.at(1).isDigit() && text.at(1).unicode() < 128;
    if (twoDigits) return std::nullopt;
    return partName + QStringLiteral("は２桁です。");
}
