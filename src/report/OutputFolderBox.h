#pragma once
// The output folder of a screen's file button, in place of the old drive and folder
// lists: the folder's path in a read-only box (Dir1) and a button (Drive1) that lets
// the user pick another through the folder dialog service. It starts at the program's
// output folder (the one chosen last) and a folder picked here becomes that folder.
#include <QString>
#include <QWidget>

class QLineEdit;
class QToolButton;

class OutputFolderBox : public QWidget {
public:
    explicit OutputFolderBox(QWidget* parent = nullptr);
    // The folder chosen (no separator at its end).
    QString folder() const;
    void setFolder(const QString& folder);

    QLineEdit* Dir1 = nullptr;
    QToolButton* Drive1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void chooseFolder();
};
