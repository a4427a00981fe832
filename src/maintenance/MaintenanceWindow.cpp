#include "maintenance/MaintenanceWindow.h"

#include <QMdiSubWindow>

#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"

namespace {

// What a window's border and caption take, before the real frame is known.
constexpr int kBorderPx = 8;
constexpr int kCaptionPx = 30;

}  // namespace

void sizeMaintenanceWindow(QWidget* form, int widthTwips, int heightTwips) {
    form->setFixedSize(tw(widthTwips) - kBorderPx, tw(heightTwips) - kCaptionPx);
}

void placeMaintenanceWindow(QWidget* form, int widthTwips, int heightTwips) {
    fixChildWindow(form, QPoint(0, 0));
    if (auto* sub = qobject_cast<QMdiSubWindow*>(form->parentWidget())) {
        const QSize frame = sub->size() - form->size();
        form->setFixedSize(tw(widthTwips) - frame.width(), tw(heightTwips) - frame.height());
        fixChildWindow(form, QPoint(0, 0));
    }
}
