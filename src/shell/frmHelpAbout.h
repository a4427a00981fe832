#pragma once
// The about box: the program title, the program file's version and three lines of
// installation text from ReviVor5.ini [APP] Report1..Report3.
#include <QWidget>

class QLabel;
class QPushButton;

class frmHelpAbout : public QWidget {
    Q_OBJECT
public:
    explicit frmHelpAbout(QWidget* parent = nullptr);

    QLabel* picIcon = nullptr;
    QLabel* lblTitle = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblDescription = nullptr;
    QPushButton* cmdOK = nullptr;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void loadTexts();
};
