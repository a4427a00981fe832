#include "common/RefusedBoxText.h"

#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTimer>

namespace {

const char* const kName = "EnteredText";

class EnteredText final : public QObject {
public:
    explicit EnteredText(QLineEdit* box) : QObject(box), m_box(box) {
        setObjectName(QString::fromLatin1(kName));
        m_text = box->text();
        box->installEventFilter(this);
    }
    QString text() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // The focus coming back after a message box or a popup is no new entry.
        if (watched == m_box && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) m_text = m_box->text();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit* m_box;
    QString m_text;
};

}  // namespace

void keepEnteredText(QLineEdit* box) {
    if (box && !box->findChild<EnteredText*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
        new EnteredText(box);
}

void refuseBoxText(QLineEdit* box) {
    if (!box) return;
    if (auto* entered = box->findChild<EnteredText*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly))
        box->setText(entered->text());
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    // A refusal made as the box is left runs before the box's own handling of that
    // leave, which clears the selection: select again once it is over.
    QTimer::singleShot(0, box, [box] {
        if (box->hasFocus()) box->selectAll();
    });
}
