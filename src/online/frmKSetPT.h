#pragma once
// 保存ＰＴデータ表示: the goal and lap records of today's timing log, read once when
// the viewer opens. Every button closes it.
#include <QWidget>

class QPushButton;
class QTreeWidget;

class frmKSetPT : public QWidget {
    Q_OBJECT
public:
    explicit frmKSetPT(QWidget* parent = nullptr);

    // Fills the list from the log of the day; a missing log is told and lists nothing.
    void loadLog(const QDate& day);

    QTreeWidget* lstPT = nullptr;
    QPushButton* cmdPT[4] = {};  // 1, 2, 3, 10
};
