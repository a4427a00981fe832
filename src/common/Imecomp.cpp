#include "common/Imecomp.h"

#include <QLineEdit>

#include "common/ImeReadingCapture.h"
#include "platform/grid/HeldCellText.h"
#include "platform/grid/SpreadGrid.h"

namespace {

const char* const kCaptureName = "imeReadingCapture";

ImeReadingCapture* captureOf(QWidget* nameControl) {
    return nameControl ? nameControl->findChild<ImeReadingCapture*>(QLatin1String(kCaptureName),
                                                                    Qt::FindDirectChildrenOnly)
                       : nullptr;
}

QString nameText(QWidget* nameControl) {
    if (auto* grid = qobject_cast<SpreadGrid*>(nameControl)) return grid->editText();
    if (auto* line = qobject_cast<QLineEdit*>(nameControl)) return line->text();
    return nameControl->property("text").toString();
}

}  // namespace

void subImeHook(QWidget* nameControl, QLineEdit*) {
    if (!nameControl || captureOf(nameControl)) return;
    auto* capture = new ImeReadingCapture(nameControl);
    capture->setObjectName(QLatin1String(kCaptureName));
    if (auto* grid = qobject_cast<SpreadGrid*>(nameControl)) grid->addEditorEventFilter(capture);
    else nameControl->installEventFilter(capture);
}

void subImeUnhook(QWidget* nameControl) { delete captureOf(nameControl); }

void subImeReading(QWidget* nameControl, QLineEdit* workBox) {
    if (!nameControl || !workBox) return;
    subImeHook(nameControl, workBox);
    QString work = workBox->text();
    for (const ImeReadingCapture::Piece& piece : captureOf(nameControl)->take()) {
        if (piece.restart) work.clear();
        work = piece.atStart ? piece.text + work : work + piece.text;
    }
    if (nameText(nameControl).isEmpty()) work.clear();
    workBox->setText(work);
}

void subImeReadingCell(SpreadGrid* grid, QLineEdit* workBox, int kanaCol, int row) {
    if (!grid || !workBox) return;
    const QString held = grid->text(kanaCol, row);
    workBox->setText(held.trimmed().isEmpty() ? QString() : held);
    subImeReading(grid, workBox);
    const QString work = workBox->text();
    if (work.trimmed().isEmpty()) grid->setText(kanaCol, row, QString());
    // A reading held longer than the cell lets one type (an import's) is not cut by what
    // the name adds to it.
    else if (work != held) grid->setText(kanaCol, row, acceptCellText(typeHolding(grid->cellType(kanaCol, row), held), work));
}
