/*
 * Gives the windows that work from an event number a shared query, heading text and input widgets.
 * A caller completes the query, opens it and passes the current row to the text builder, which
 * reads it by the column names the query supplies.
 */
#include "competition/EventHeading.h"

#include <QLabel>
#include <QLineEdit>

#include "common/CodeTables.h"
#include "common/VbText.h"
#include "platform/box/OutOfRoom.h"
#include "platform/db/Recordset.h"
#include "setup/FormKeys.h"

const QString& programmeHeadingQuery() {
    // Left joins keep a programme row whose stroke or class has no match; its iTable or クラス名称 is
    // then Null. The string is built once and shared, so a caller appends to a copy.
    static const QString sql = QStringLiteral(
        "SELECT プログラム.*, クラス.クラス名称, mt1100.iTable FROM (プログラム LEFT JOIN mt1100"
        " ON RTRIM(プログラム.種目) = RTRIM(mt1100.sKind)) LEFT JOIN クラス ON プログラム.クラス番号 = クラス.番号");
    return sql;
}

QString eventHeadingText(const Recordset& programme) {
    QString sex = funMojiOut(QStringLiteral("性別"), programme.value(QStringLiteral("性別")));
    if (!sex.isEmpty()) sex += u' ';
    const QVariant className = programme.value(QStringLiteral("クラス名称"));
    return sex + vbCStr(programme.value(QStringLiteral("距離"))) + u' ' +
           vbCStr(programme.value(QStringLiteral("種目"))) + u' ' + vbCStr(programme.value(QStringLiteral("予決"))) +
           u' ' + (isNullValue(className) ? QString() : vbCStr(className));
}

EventNumberBox addEventNumberBox(QWidget* form) {
    auto* label2 = twLabel(form, QStringLiteral("競技No"), 210, 270);
    QFont bold = label2->font();
    bold.setBold(true);
    bold.setPointSize(12);
    label2->setFont(bold);
    label2->adjustSize();  // sized for the bold 12-point caption, not the default font
    // The form is the Qt parent of both widgets and deletes them; the struct only carries
    // pointers, which must not be used after the form is gone.
    EventNumberBox box;
    box.txtNo = new QLineEdit(form);
    box.txtNo->setObjectName(QStringLiteral("txtNo"));
    box.txtNo->setGeometry(twRect(1170, 210, 675, 375));
    box.txtNo->setAlignment(Qt::AlignCenter);
    keepToRoom(box.txtNo, 4);
    box.txtNo->setFont(QFont(QStringLiteral("ＭＳ Ｐゴシック"), 12));
    box.lblShumokName = new QLabel(form);
    box.lblShumokName->setGeometry(twRect(210, 720, 6075, 285));
    box.lblShumokName->setAlignment(Qt::AlignCenter);
    box.lblShumokName->setFrameShape(QFrame::Box);
    return box;
}
