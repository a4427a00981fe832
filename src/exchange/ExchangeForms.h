#pragma once
// What the screens of the data exchange share in laying out their controls: places
// given in twips as the forms were designed, and their fonts.
#include <QFont>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QString>

#include "setup/FormKeys.h"

inline const QString kExchangeGothic = QStringLiteral("ＭＳ ゴシック");
inline const QString kExchangePGothic = QStringLiteral("ＭＳ Ｐゴシック");

// A control at its place in twips; an option or a label never smaller than its text
// needs (grown to the right, and up and down about its middle).
template <class W>
W* placed(W* widget, int left, int top, int width, int height) {
    QRect r = twRect(left, top, width, height);
    const QSize need = widget->sizeHint();
    if (qobject_cast<QRadioButton*>(widget) || qobject_cast<QLabel*>(widget)) {
        r.setWidth(std::max(r.width(), need.width()));
        if (need.height() > r.height())
            r.adjust(0, -(need.height() - r.height()) / 2, 0, (need.height() - r.height() + 1) / 2);
    }
    widget->setGeometry(r);
    return widget;
}

inline QPushButton* placedButton(QWidget* parent, const QString& caption, int left, int top, int width, int height) {
    auto* b = placed(new QPushButton(caption, parent), left, top, width, height);
    b->setFont(QFont(kExchangeGothic, 9));
    return b;
}
