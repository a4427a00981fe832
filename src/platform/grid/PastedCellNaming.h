#pragma once
// A refused paste says which cell refused it: the column's heading and the text pasted
// into it, on a line of its own below the message.
#include <QString>

#include "platform/desktop/MsgBox.h"

// "競技面「0:なし」": the heading (the column's number when it has none) and the text (of a
// long one, its first 40 characters and "…").
QString pastedCellName(const QString& heading, int col, const QString& text);

// The message with the pasted cell named below it.
QString namedPasteMessage(const QString& message, const QString& cellName);

// While one lives, every message box shown names the pasted cell (the checks of a pasted
// text, whose messages are the screen's own); the service in use before it serves them.
class PastedCellNaming final : public MsgBoxService {
public:
    explicit PastedCellNaming(const QString& cellName);
    ~PastedCellNaming() override;
    PastedCellNaming(const PastedCellNaming&) = delete;
    PastedCellNaming& operator=(const PastedCellNaming&) = delete;

    int show(const MsgBoxRequest& request) override;

private:
    QString m_cellName;
    MsgBoxService& m_serving;
    MsgBoxService* m_installed;
};
