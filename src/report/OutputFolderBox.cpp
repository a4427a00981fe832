/*
 * Shows a folder path beside a button for picking another. The text of Dir1 is the one place the
 * path is held: it is shown with the platform's separators and turned back to forward slashes when
 * read.
 */
#include "report/OutputFolderBox.h"

#include <QDir>
#include <QLineEdit>
#include <QToolButton>

#include "platform/desktop/FileDialogs.h"
#include "report/ReportOutput.h"

OutputFolderBox::OutputFolderBox(QWidget* parent) : QWidget(parent) {
    Dir1 = new QLineEdit(this);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    Dir1->setReadOnly(true);
    Drive1 = new QToolButton(this);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->setText(QStringLiteral("･･･"));
    setFolder(outputFolder());
    connect(Drive1, &QToolButton::clicked, this, &OutputFolderBox::chooseFolder);
}

QString OutputFolderBox::folder() const { return QDir::fromNativeSeparators(Dir1->text()); }

void OutputFolderBox::setFolder(const QString& folder) {
    Dir1->setText(QDir::toNativeSeparators(folder));
    Dir1->setCursorPosition(0);
    Dir1->setToolTip(Dir1->text());
}

void OutputFolderBox::resizeEvent(QResizeEvent*) {
    const int button = height();
    // At 200 wide and 24 high, the path box gets 172, the gap 4 and the square button 24.
    Dir1->setGeometry(0, 0, width() - button - 4, height());
    Drive1->setGeometry(width() - button, 0, button, height());
}

void OutputFolderBox::chooseFolder() {
    // The leading :: is needed: without it the name would find this method and not the dialog
    // function.
    const QString chosen = ::chooseFolder(this, QStringLiteral("フォルダ選択"), folder());
    // An empty result leaves both the box and the remembered folder as they were.
    if (chosen.isEmpty()) return;
    setFolder(chosen);
    rememberOutputFolder(chosen);
}
