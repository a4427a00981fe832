#pragma once
// 保存ＰＴデータ表示: the goal and lap records of today's timing log, read once when
// the viewer opens, then the records of the day the intake set aside because they could
// not be applied and the faults the link reported (in red, with why), and the records
// still waiting (those of another meet, or of a heat no longer in the programme, said so),
// each with the heat and the meet it belongs to. Every button closes it.
#include <QWidget>

#include "online/races/TimingJournal.h"

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class frmKSetPT : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetPT(QWidget* parent = nullptr);

    // Fills the list from the log of the day; a missing log is told and lists nothing.
    void loadLog(const QDate& day);

    QTreeWidget* lstPT = nullptr;
    QPushButton* cmdPT[4] = {};  // 1, 2, 3, 10

protected:
    void showEvent(QShowEvent* event) override;

private:
    bool listJournal(const QDate& day);
    static QStringList journalRow(const TimingJournal::Entry& e, const QString& why, const QString& heat,
                                  const QString& meet);
    QTreeWidgetItem* addRow(const QStringList& cells);
    // Every column as wide as its widest text, and the list as wide as its columns.
    void fitColumns();
    bool m_placed = false;
};
