/*
 * Lists the programme's events in a three-column grid and hands a double-clicked line to the
 * editor that opened the window. openEventPicker closes the pickers still open, builds a new one
 * and shows it in the opener's MDI area or, without one, as a tool window. The constructor reads
 * the class setting before filling the grid, because that setting decides whether the third column
 * is shown and filled. A picker carries its opener's address as a property, by which
 * closeEventPicker finds the one to close.
 */
#include "swimmers/frmMasSensyuSub.h"

#include <QApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "common/MeetAccess.h"
#include "common/Messages.h"
#include "common/MsgBox.h"
#include "common/VbText.h"
#include "common/WidestTexts.h"
#include "platform/db/DbError.h"
#include "platform/desktop/OwnedWindows.h"
#include "platform/grid/SpreadGrid.h"
#include "setup/ChildScreen.h"
#include "setup/FormKeys.h"
#include "shell/ChildWindow.h"
#include "swimmers/SwimmerStore.h"

namespace {

constexpr int kTwipsPerPixel = 15;
const char* const kPickerFor = "pickerOpener";

// The search goes over the application's widgets, so no list of open pickers has to be kept in
// step. The result is a separate list, which lets callers close pickers while looping over it.
QList<frmMasSensyuSub*> openPickers() {
    QList<frmMasSensyuSub*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<frmMasSensyuSub*>(w)) out << p;
    return out;
}

}  // namespace

frmMasSensyuSub::frmMasSensyuSub(EventPickerTarget* opener, QObject* openerObject, QWidget* parent)
    : QWidget(parent), m_opener(opener), m_openerObject(openerObject) {
    setObjectName(QStringLiteral("frmMasSensyuSub"));
    setWindowTitle(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑ選択"));
    setProperty(kPickerFor, QVariant::fromValue(static_cast<void*>(openerObject)));
    vasData = new SpreadGrid(this);
    vasData->setObjectName(QStringLiteral("vasData"));
    vasData->setMaxCols(3);
    const QStringList headers{QStringLiteral("種目"), QStringLiteral("距離"), QStringLiteral("ｸﾗｽ")};
    const double widths[] = {10.62, 7.37, 12.5};
    for (int c = 1; c <= 3; ++c) {
        vasData->setText(c, 0, headers[c - 1]);
        vasData->setColWidth(c, widths[c - 1]);
        vasData->setCellType(c, -1, CellType::staticText());
    }
    // The coded items whole: the longest stroke, a distance, a class name.
    vasData->fitColWidth(1, widest::coded(7));
    vasData->fitColWidth(2, QStringLiteral("00:0000m"));
    vasData->fitColWidth(3, widest::coded(widest::kClass));
    connect(vasData, &SpreadGrid::DblClick, this, &frmMasSensyuSub::vasData_DblClick);
    resize(6000 / kTwipsPerPixel, 5000 / kTwipsPerPixel);

    // When the setting cannot be had, the constructor stops after the message: the window exists
    // with its headers but lists no events.
    QVariant classUse;
    if (!funTaikaiGetValue(QStringLiteral("クラス分け"), classUse)) {
        MsgBox(QStringLiteral("[Form_Load:大会設定の管理ﾃｰﾌﾞﾙがありません。このDBは使用できません。"), vbCritical);
        return;
    }
    m_classUse = classUse.toBool();
    vasData->setColHidden(3, !m_classUse);
    funListUp();
}

bool frmMasSensyuSub::funListUp() {
    // m_openerObject turns null when the opener is destroyed, the raw m_opener does not; both are
    // tested before m_opener is used.
    if (!m_opener || !m_openerObject) return false;
    try {
        // The read comes before the grid is emptied, so a read that throws leaves the lines
        // already listed.
        const std::vector<ProgrammeEventLine> lines = SwimmerStore::programmeEvents(m_opener->pickerSex());
        vasData->setMaxRows(0);
        vasData->setMaxRows(int(lines.size()));
        int row = 1;
        for (const ProgrammeEventLine& line : lines) {
            vasData->setText(1, row, line.stroke);
            vasData->setText(2, row, line.distance);
            // With classes off the hidden third column is left unfilled, though a double click
            // still reads it.
            if (m_classUse) vasData->setText(3, row, line.klass);
            ++row;
        }
        return true;
    } catch (const DbError& e) {
        showTrappedError(QStringLiteral("funListUp"), e.number(), e.description());
        return false;
    }
}

void frmMasSensyuSub::vasData_DblClick(int, int row) {
    // Row 0 holds the headers, so a double click there picks nothing.
    if (row < 1 || row > vasData->maxRows() || !m_opener || !m_openerObject) return;
    // The entry grids list their items right-trimmed.
    m_opener->takePickedEvent(vbRTrim(vasData->text(1, row)), vbRTrim(vasData->text(2, row)),
                              vbRTrim(vasData->text(3, row)));
    // The close follows the hand-over because openEventPicker marks the window for deletion on
    // close.
    closeScreen(this);
}

void frmMasSensyuSub::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    vasData->setGeometry(rect());
}

void frmMasSensyuSub::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    hookChildActivation(this, m_activationHooked);
}

frmMasSensyuSub* openEventPicker(EventPickerTarget* opener, QWidget* openerWidget) {
    for (frmMasSensyuSub* p : openPickers()) closeScreen(p);
    auto* picker = new frmMasSensyuSub(opener, openerWidget);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    ownWindow(openerWidget, picker);
    // An editor in the MDI area has its QMdiSubWindow as parent; for other parents the cast gives
    // null and the tool window branch is taken.
    auto* sub = qobject_cast<QMdiSubWindow*>(openerWidget->parentWidget());
    if (QMdiArea* area = sub ? sub->mdiArea() : nullptr) {
        QMdiSubWindow* own = area->addSubWindow(picker);
        own->setAttribute(Qt::WA_DeleteOnClose);
        own->show();
        // The picker lays out no controls, so its window is given its size.
        placeChildWindow(picker, QPoint(0, 0), QSize(6000 / kTwipsPerPixel, 5000 / kTwipsPerPixel));
        area->setActiveSubWindow(own);
    } else {
        // setParent hides the widget in Qt, so show has to come after it.
        picker->setParent(openerWidget->window(), Qt::Tool);
        picker->show();
    }
    picker->activateWindow();
    picker->vasData->setFocus();
    QApplication::processEvents();
    return picker;
}

void closeEventPicker(QWidget* openerWidget) {
    // The stored address is compared here, not followed, so it does no harm if that opener no
    // longer exists.
    for (frmMasSensyuSub* p : openPickers())
        if (p->property(kPickerFor).value<void*>() == static_cast<void*>(openerWidget)) closeScreen(p);
}
