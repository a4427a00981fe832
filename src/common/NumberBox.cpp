/*
 * Lets tell run while the refused text still shows, then puts held back before refuseBoxText
 * selects the text.
 */
#include "common/NumberBox.h"

#include <QLineEdit>

#include "common/RefusedBoxText.h"
#include "common/TypedNumber.h"

bool numberBoxTakes(QLineEdit* box, const QString& held, const std::function<void()>& tell) {
    if (!readTypedNumber(box->text()).unreadable()) return true;
    tell();
    box->setText(held);
    refuseBoxText(box);
    return false;
}
