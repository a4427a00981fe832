#pragma once
// The swimmer-data print menu (選手ﾃﾞｰﾀ印刷ﾒﾆｭｰ) of the swimmer list screen: which of
// the three swimmer lists is printed (the swimmer master list, the entry list, or the
// swimmers in the order of the screen's last search). OK (F5) closes the menu and
// prints or previews the list chosen, as the request that opened the menu asked.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <array>

class QPushButton;
class QRadioButton;

class frmPrintSensyu : public QWidget {
    Q_OBJECT
public:
    explicit frmPrintSensyu(QWidget* parent = nullptr);

    // The swimmer screen whose grid the lists print (the print parameters' report source).
    void setReportSource(QObject* source) { m_source = source; }

    void cmdOk_Click();

    std::array<QRadioButton*, 3> optPrint{};
    QPushButton* cmdOk = nullptr;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QPointer<QObject> m_source;
    bool m_shown = false;
};
