#pragma once
// ﾌﾟﾛｸﾞﾗﾑ一覧: the hub of the competition phase. Its list holds every event of the
// meet with its seeding, result and point state; the selected rows are the events the
// competition screens work on (read through IProgrammeList).
#include <QWidget>

#include "shell/IProgrammeList.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmKSetGame : public QWidget, public IProgrammeList {
    Q_OBJECT
public:
    explicit frmKSetGame(QWidget* parent = nullptr);

    // Empties the list and fills it from the meet. False after an error (reported).
    bool GetListUp();

    // IProgrammeList
    int eventCount() const override;
    std::vector<ProgrammeListEvent> selectedEvents() const override;
    std::optional<ProgrammeListEvent> currentEvent() const override;
    void setEventText(int index, int column, const QString& text) override;
    int indexOfEvent(qint32 uid) const override;
    void eventStored(qint32 uid) override;

    bool usesClasses() const { return m_useClasses; }
    QSize sizeHint() const override;

    QTreeWidget* lstView = nullptr;
    QPushButton* CmdEntryList = nullptr;
    QPushButton* CmdKSetOrder = nullptr;
    QPushButton* CmdSetYHan = nullptr;
    QPushButton* CmdKSetHan = nullptr;
    QPushButton* CmdPrintkyogi = nullptr;
    QPushButton* CmdKSetPoint = nullptr;
    QPushButton* CmdLight = nullptr;
    QPushButton* CmdEnd = nullptr;

    void CmdEntryList_Click();
    void CmdKSetOrder_Click();
    void CmdSetYHan_Click();
    void CmdKSetHan_Click();
    void CmdPrintkyogi_Click();
    void CmdKSetPoint_Click();
    void CmdLight_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();
    void Form_Activate();
    void lstView_Click();
    void lstView_DblClick();
    void lstView_MouseDown(const QPoint& pos);
    ProgrammeListEvent eventOf(const QTreeWidgetItem* item) const;
    // Opens a screen of the main window (or brings it to the front).
    static void showScreen(const QString& name);
    bool refuseEmptyList() const;
    int windowWidth() const;

    bool m_useClasses = false;
    bool m_activationHooked = false;
};
