/*
 * A small group box that prints or previews the form it was given. The two radio buttons only hold
 * the choice; nothing happens until the button is clicked.
 */
#include "setup/PrintFrame.h"

#include <QPushButton>
#include <QRadioButton>

#include "report/ReportFrame.h"

PrintFrame::PrintFrame(QWidget* form, QWidget* parent) : QGroupBox(QStringLiteral("印刷設定"), parent), m_form(form) {
    setObjectName(QStringLiteral("Frame1"));
    Option1 = new QRadioButton(QStringLiteral("印刷"), this);
    Option1->setObjectName(QStringLiteral("Option1"));
    Option1->setGeometry(8, 20, 60, 20);
    // Checked from the start, so a choice exists before the first click.
    Option1->setChecked(true);
    Option2 = new QRadioButton(QStringLiteral("プレビュー"), this);
    Option2->setObjectName(QStringLiteral("Option2"));
    Option2->setGeometry(8, 42, 90, 20);
    CmdExit = new QPushButton(QStringLiteral("実行 (F4)"), this);
    CmdExit->setObjectName(QStringLiteral("CmdExit"));
    CmdExit->setGeometry(104, 24, 90, 32);
    setFixedSize(204, 70);
    connect(CmdExit, &QPushButton::clicked, this, &PrintFrame::CmdExit_Click);
}

void PrintFrame::CmdExit_Click() {
    // Radio buttons with the same parent exclude each other, so testing one is enough.
    if (Option1->isChecked()) funPrint(m_form);
    else funPreview(m_form);
}
