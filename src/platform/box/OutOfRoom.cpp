#include "platform/box/OutOfRoom.h"

#include <memory>

#include <QLineEdit>
#include <QValidator>

#include "platform/desktop/MsgBox.h"

void tellOutOfRoom() { MsgBox(QStringLiteral("入力範囲外です。"), vbInformation, QStringLiteral("文字入力チェック")); }

void tellRefusedInput(QLineEdit* line) {
    // The line edit says that it refused an edit before it puts back the text it held:
    // that text is kept here, as each edit taken or text given leaves it.
    auto held = std::make_shared<QString>(line->text());
    QObject::connect(line, &QLineEdit::textChanged, line, [held](const QString& text) { *held = text; });
    QObject::connect(line, &QLineEdit::inputRejected, line, [line, held] {
        // A text the program gives the box longer than its room is no edit of the
        // operator's (it is not marked modified), nor is anything typed into such a text:
        // neither is said to be out of room.
        if (!line->isModified()) return;
        QString text = *held;
        int pos = 0;
        const QValidator* limit = line->validator();
        if (!limit || limit->validate(text, pos) == QValidator::Acceptable) tellOutOfRoom();
    });
}
