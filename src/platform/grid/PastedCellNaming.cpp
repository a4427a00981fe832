/*
 * Names the refusing cell below a paste's message, either directly in the text or by standing in
 * as the message box service for an object's lifetime.
 */
#include "platform/grid/PastedCellNaming.h"

QString pastedCellName(const QString& heading, int col, const QString& text) {
    const QString h = heading.trimmed();
    // A long text is named by its start: the message stays of a size to read.
    constexpr qsizetype kNamed = 40;
    const QString named = text.size() > kNamed ? text.left(kNamed) + QStringLiteral("…") : text;
    return (h.isEmpty() ? QString::number(col) + QStringLiteral("列目") : h) + QStringLiteral("「") + named +
           QStringLiteral("」");
}

QString namedPasteMessage(const QString& message, const QString& cellName) {
    return message + QStringLiteral("\r\n") + cellName;
}

// m_serving has to stay declared before m_installed: members initialise in that order, and the
// current service must be read before this object replaces it.
PastedCellNaming::PastedCellNaming(const QString& cellName)
    : m_cellName(cellName), m_serving(msgBoxService()), m_installed(setMsgBoxService(this)) {}

PastedCellNaming::~PastedCellNaming() { setMsgBoxService(m_installed); }

int PastedCellNaming::show(const MsgBoxRequest& request) {
    MsgBoxRequest named = request;
    named.prompt = namedPasteMessage(request.prompt, m_cellName);
    return m_serving.show(named);
}
