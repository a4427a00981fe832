#include "platform/grid/PastedCellNaming.h"

QString pastedCellName(const QString& heading, int col, const QString& text) {
    const QString h = heading.trimmed();
    return (h.isEmpty() ? QString::number(col) + QStringLiteral("列目") : h) + QStringLiteral("「") + text +
           QStringLiteral("」");
}

QString namedPasteMessage(const QString& message, const QString& cellName) {
    return message + QStringLiteral("\r\n") + cellName;
}

PastedCellNaming::PastedCellNaming(const QString& cellName)
    : m_cellName(cellName), m_serving(msgBoxService()), m_installed(setMsgBoxService(this)) {}

PastedCellNaming::~PastedCellNaming() { setMsgBoxService(m_installed); }

int PastedCellNaming::show(const MsgBoxRequest& request) {
    MsgBoxRequest named = request;
    named.prompt = namedPasteMessage(request.prompt, m_cellName);
    return m_serving.show(named);
}
