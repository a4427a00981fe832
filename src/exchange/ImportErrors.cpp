#include "exchange/ImportErrors.h"

#include "common/Messages.h"

namespace {

// A number as the list shows it: the text a number is printed as, in the last 10 places.
QString numberColumn(qint64 number) {
    const QString text = (number < 0 ? QString() : QStringLiteral(" ")) + QString::number(number);
    return text.size() >= 10 ? text.right(10) : text.rightJustified(10, u' ');
}

}  // namespace

QString importErrorLine(const ImportError& error) {
    return funMsgFormat3(QStringLiteral(" % %     %"), numberColumn(error.oldNumber), numberColumn(error.newNumber),
                         error.content);
}
