#include "platform/box/OutOfRoom.h"

#include <memory>

#include <QCoreApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QTimer>
#include <QValidator>

#include "platform/box/LineDrop.h"
#include "platform/desktop/MsgBox.h"
#include "platform/grid/Cp932LengthValidator.h"

namespace {

// What a line says when its own rule refuses an input (tellRuleRefusals).
class RuleRefusalWords final : public QObject {
public:
    RuleRefusalWords(QLineEdit* line, std::function<void()> tell) : QObject(line), tell(std::move(tell)) {}
    std::function<void()> tell;
};

RuleRefusalWords* ruleRefusalWords(const QLineEdit* line) {
    for (QObject* child : line->children())
        if (auto* words = dynamic_cast<RuleRefusalWords*>(child)) return words;
    return nullptr;
}

}  // namespace

void tellOutOfRoom() { MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("文字入力チェック")); }

void tellRefusedInput(QLineEdit* line) {
    // The line edit says that it refused an edit before it puts back the text it held:
    // that text is kept here, as each edit taken or text given leaves it.
    auto held = std::make_shared<QString>(line->text());
    QObject::connect(line, &QLineEdit::textChanged, line, [held](const QString& text) { *held = text; });
    QObject::connect(line, &QLineEdit::inputRejected, line, [line, held] {
        // A text the program gives the box, longer than its room or one its rule refuses,
        // is no edit of the operator's (it is not marked modified), nor is anything typed
        // into a text longer than its room: neither is said to be refused.
        if (!line->isModified()) return;
        const QValidator* rule = line->validator();
        // Refused by the box's own rule within its room: that rule's words, if it has any.
        if (const auto* limit = qobject_cast<const Cp932LengthValidator*>(rule); limit && !limit->refusedForRoom()) {
            tellRuleRefused(line);
            return;
        }
        QString text = *held;
        int pos = 0;
        if (!rule || rule->validate(text, pos) != QValidator::Invalid) tellOutOfRoom();
    });
}

void tellRuleRefusals(QLineEdit* line, std::function<void()> tell) {
    if (RuleRefusalWords* words = ruleRefusalWords(line)) words->tell = std::move(tell);
    else new RuleRefusalWords(line, std::move(tell));
}

void tellRuleRefused(QLineEdit* line) {
    if (const RuleRefusalWords* words = ruleRefusalWords(line); words && words->tell) words->tell();
}

Cp932LengthValidator* keepToRoom(QLineEdit* line, int chars) {
    auto* limit = new Cp932LengthValidator(0, chars, line, line->validator());
    limit->allowHeld(line->text());
    line->setValidator(limit);
    tellRefusedInput(line);
    LineDrop::watch(line);
    return limit;
}

void refuseDrop(QWidget* target, QDropEvent* drop, std::function<void()> tell) {
    drop->setDropAction(Qt::IgnoreAction);
    drop->ignore();
    // As when the drag leaves: a line edit and a text edit stop showing where it would go.
    QDragLeaveEvent leave;
    QCoreApplication::sendEvent(target, &leave);
    if (tell) QTimer::singleShot(0, target, std::move(tell));
}
