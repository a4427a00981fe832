#include "common/Imecomp.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <utility>

#include "common/ImeReadingCapture.h"
#include "platform/box/TextBox.h"
#include "platform/grid/HeldCellText.h"
#include "platform/grid/SpreadGrid.h"

namespace {

const char* const kCaptureName = "imeReadingCapture";

using EditStart = ImeReadingCapture::EditStart;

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

// subImeReading; true when a reading was taken (a text typed over the whole name counts,
// reading or not).
bool addReadings(QWidget* nameControl, QLineEdit* workBox) {
    subImeHook(nameControl, workBox);
    QString work = workBox->text();
    const std::vector<ImeReadingCapture::Piece> pieces = captureOf(nameControl)->take();
    for (const ImeReadingCapture::Piece& piece : pieces) {
        if (piece.restart) work.clear();
        work = piece.atStart ? piece.text + work : work + piece.text;
    }
    if (nameText(nameControl).isEmpty()) work.clear();
    workBox->setText(work);
    return !pieces.empty();
}

// The edit under way as it found the name and its reading (`found`). It holds while the
// name is the one it found and the reading shows what the edit wrote last; else the
// edit found is a new one (another cell, another entry into the box, a reading typed or
// loaded meanwhile).
EditStart& editUnderWay(QWidget* nameControl, const EditStart& found) {
    std::optional<EditStart>& start = captureOf(nameControl)->editStart;
    if (!start || start->row != found.row || start->nameCol != found.nameCol ||
        start->readingCol != found.readingCol || start->name != found.name || start->written != found.reading)
        start = found;
    return *start;
}

// The end of a name cell's edit: ended with the name as the edit found it (Esc, a refusal,
// the name typed back), the reading is given back what the edit found.
void cellEditEnded(SpreadGrid* grid, int col, int row) {
    ImeReadingCapture* capture = captureOf(grid);
    const std::optional<EditStart> start = std::exchange(capture->editStart, std::nullopt);
    if (!start || start->row != row || start->nameCol != col) return;
    if (grid->text(col, row) == start->name && grid->text(start->readingCol, row) == start->written &&
        start->written != start->reading)
        grid->setText(start->readingCol, row, start->reading);
}

// Esc in a name box takes back the edit of the name since the box took the focus, as Esc
// on a name cell does: the name shows again what it held, put back as an edit of it, so
// that its reading is given back with it (subImeReadingBox). With nothing to take back,
// Esc is the screen's.
class NameBoxEscape final : public QObject {
public:
    NameBoxEscape(TextBox* box, QObject* parent) : QObject(parent), m_box(box) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_box || event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<const QKeyEvent*>(event);
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier) return false;
        const QString entered = m_box->enteredText();
        if (m_box->text() == entered) return false;
        m_box->selectAll();
        m_box->insert(entered);
        return true;
    }

private:
    TextBox* m_box;
};

}  // namespace

void subImeHook(QWidget* nameControl, QLineEdit*) {
    if (!nameControl || captureOf(nameControl)) return;
    auto* capture = new ImeReadingCapture(nameControl);
    capture->setObjectName(QLatin1String(kCaptureName));
    if (auto* grid = qobject_cast<SpreadGrid*>(nameControl)) {
        grid->addEditorEventFilter(capture);
        QObject::connect(grid, &SpreadGrid::EditMode, capture, [grid](int col, int row, int mode, bool, CellAnswer*) {
            if (mode == 0) cellEditEnded(grid, col, row);
        });
    } else {
        nameControl->installEventFilter(capture);
        // Installed after the capture, the key goes to it first.
        if (auto* box = dynamic_cast<TextBox*>(nameControl)) box->installEventFilter(new NameBoxEscape(box, capture));
    }
}

void subImeUnhook(QWidget* nameControl) { delete captureOf(nameControl); }

void subImeReading(QWidget* nameControl, QLineEdit* workBox) {
    if (nameControl && workBox) addReadings(nameControl, workBox);
}

void subImeReadingCell(SpreadGrid* grid, QLineEdit* workBox, int nameCol, int kanaCol, int row) {
    if (!grid || !workBox) return;
    subImeHook(grid, workBox);
    const QString held = grid->text(kanaCol, row);
    EditStart& start = editUnderWay(grid, {grid->text(nameCol, row), held, held, row, nameCol, kanaCol});
    workBox->setText(held.trimmed().isEmpty() ? QString() : held);
    const bool read = addReadings(grid, workBox);
    const QString work = workBox->text();
    QString next;
    if (!read && grid->editText() == start.name) next = start.reading;  // the name as it was, and its reading
    else if (work.trimmed().isEmpty()) next = QString();
    // A reading held longer than the cell lets one type (an import's) is not cut by what
    // the name adds to it.
    else next = work == held ? held : acceptCellText(typeHolding(grid->cellType(kanaCol, row), held), work);
    if (next != held) grid->setText(kanaCol, row, next);
    start.written = grid->text(kanaCol, row);
}

void subImeReadingBox(TextBox* nameBox, QLineEdit* kanaBox, QLineEdit* workBox, ReadingBox how) {
    if (!nameBox || !kanaBox || !workBox) return;
    subImeHook(nameBox, workBox);
    const QString held = kanaBox->text();
    EditStart& start = editUnderWay(nameBox, {nameBox->enteredText(), held, held});
    workBox->setText(how == ReadingBox::Adds ? held : QString());
    const bool read = addReadings(nameBox, workBox);
    const QString work = workBox->text();
    workBox->clear();
    QString next = held;
    if (!read && nameBox->text() == start.name) next = start.reading;  // the name as it was, and its reading
    else if (how == ReadingBox::Adds) next = nameBox->text().trimmed().isEmpty() ? QString() : work;
    else if (!work.isEmpty()) next = work;
    if (next != held) kanaBox->setText(next);
    start.written = kanaBox->text();
}
