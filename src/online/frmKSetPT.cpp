/*
 * Builds the viewer in its constructor, with the list on top and a row of buttons below, and
 * finishes by calling loadLog for the current date. loadLog empties the list, reads the day's log
 * and adds one row for each entry that isGoalOrLap accepts. The cells are cut from fixed positions
 * of the record text.
 */
#include "online/frmKSetPT.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/FontSubstitution.h"
#include "common/MsgBox.h"
#include "online/TimingLog.h"

frmKSetPT::frmKSetPT(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("frmKSetPT"));
    setWindowTitle(QStringLiteral("保存ＰＴデータ表示"));
    QFont f(substituteFontFamily(QStringLiteral("ＭＳ ゴシック")));
    f.setPointSize(9);
    setFont(f);
    auto* layout = new QVBoxLayout(this);
    lstPT = new QTreeWidget(this);
    lstPT->setObjectName(QStringLiteral("lstPT"));
    lstPT->setRootIsDecorated(false);
    lstPT->setHeaderLabels({QStringLiteral("時間"), QStringLiteral("着順"), QStringLiteral("水路"),
                            QStringLiteral("タイム"), QString(), QString()});
    layout->addWidget(lstPT);
    auto* buttons = new QHBoxLayout;
    const QString captions[4] = {QStringLiteral("ﾃﾞｰﾀｺﾋﾟｰ (F1)"), QStringLiteral("↑"), QStringLiteral("↓"),
                                 QStringLiteral("終了 (F5)")};
    const int indexes[4] = {1, 2, 3, 10};
    // The array index and the object name differ: cmdPT[3] is named cmdPT10, since the names take
    // their numbers from indexes.
    for (int i = 0; i < 4; ++i) {
        if (i == 1) buttons->addWidget(new QLabel(QStringLiteral("表示データ移動"), this));
        cmdPT[i] = new QPushButton(captions[i], this);
        cmdPT[i]->setObjectName(QStringLiteral("cmdPT%1").arg(indexes[i]));
        connect(cmdPT[i], &QPushButton::clicked, this, [this] {
            // The parent is looked up at the click, so a frame that adopted the widget after
            // construction is the one closed.
            if (QWidget* frame = parentWidget()) frame->close();
            else close();
        });
        buttons->addWidget(cmdPT[i]);
    }
    layout->addLayout(buttons);
    loadLog(QDate::currentDate());
}

void frmKSetPT::loadLog(const QDate& day) {
    lstPT->clear();
    const auto entries = readTimingLog(timingLogPath(day));
    if (!entries) {
        MsgBox(QStringLiteral("本日の保存ＰＴデータがありません。"), vbOKOnly + vbInformation);
        return;
    }
    for (const TimingLogEntry& e : *entries) {
        if (!isGoalOrLap(e)) continue;
        auto* row = new QTreeWidgetItem(lstPT);
        row->setText(0, e.received.toString(QStringLiteral("HH:mm:ss")));
        // Positions count from 0, and a text too short for a position gives a blank cell. From
        // 0123456789ABCDEF the cells take 4, 3, 56789ABC and E; the last column keeps the whole
        // text.
        row->setText(1, e.text.mid(4, 1));
        row->setText(2, e.text.mid(3, 1));
        row->setText(3, e.text.mid(5, 8));
        row->setText(4, e.text.mid(14, 1));
        row->setText(5, e.text);
    }
}
