#include "online/screens/frmKSetPT.h"

#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

#include "common/FontSubstitution.h"
#include "common/MsgBox.h"
#include "online/races/MeetIdentity.h"
#include "online/screens/OnlineBar.h"
#include "online/intake/RecordIntake.h"
#include "online/races/TimingJournal.h"
#include "online/link/TimingLog.h"
#include "shell/AppGlobals.h"
#include "shell/ChildWindow.h"
#include "shell/frmMain.h"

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
                            QStringLiteral("タイム"), QString(), QString(), QString(), QStringLiteral("競技No.・組"),
                            QStringLiteral("大会")});
    layout->addWidget(lstPT);
    auto* buttons = new QHBoxLayout;
    const QString captions[4] = {QStringLiteral("ﾃﾞｰﾀｺﾋﾟｰ (F1)"), QStringLiteral("↑"), QStringLiteral("↓"),
                                 QStringLiteral("終了 (F5)")};
    const int indexes[4] = {1, 2, 3, 10};
    for (int i = 0; i < 4; ++i) {
        if (i == 1) buttons->addWidget(new QLabel(QStringLiteral("表示データ移動"), this));
        cmdPT[i] = new QPushButton(captions[i], this);
        cmdPT[i]->setObjectName(QStringLiteral("cmdPT%1").arg(indexes[i]));
        connect(cmdPT[i], &QPushButton::clicked, this, [this] {
            if (QWidget* frame = parentWidget()) frame->close();
            else close();
        });
        buttons->addWidget(cmdPT[i]);
    }
    layout->addLayout(buttons);
    loadLog(QDate::currentDate());
}

void frmKSetPT::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (!sub || m_placed || !sub->mdiArea()) return;
    m_placed = true;
    // A fixed border at the top right of the main window's client area, no wider than
    // it: a list wider than that scrolls, each reason also the tip of its cell.
    fixChildWindow(this);
    const int excess = sub->width() - sub->mdiArea()->viewport()->width();
    if (excess > 0) {
        lstPT->setMinimumWidth(std::max(0, lstPT->minimumWidth() - excess));
        fixChildWindow(this);
    }
    fixChildWindow(this, QPoint(sub->mdiArea()->viewport()->width() - sub->width(), 0));
}

void frmKSetPT::loadLog(const QDate& day) {
    lstPT->clear();
    const auto entries = readTimingLog(timingLogPath(day));
    if (entries)
        for (const TimingLogEntry& e : *entries)
            if (isGoalOrLap(e)) addRow({e.received.toString(QStringLiteral("HH:mm:ss")), e.text.mid(4, 1), e.text.mid(3, 1), e.text.mid(5, 8), e.text.mid(14, 1), e.text});
    const bool journaled = listJournal(day);
    // Without the day's log, and with nothing of the journal to show either.
    if (!entries && !journaled)
        MsgBox(QStringLiteral("本日の保存ＰＴデータがありません。"), vbOKOnly + vbInformation);
    fitColumns();
}

void frmKSetPT::fitColumns() {
    QHeaderView* header = lstPT->header();
    header->setStretchLastSection(false);  // the reason too as wide as its text
    header->setResizeContentsPrecision(-1);  // every row counts, those far down the list too
    for (int c = 0; c < lstPT->columnCount(); ++c) lstPT->resizeColumnToContents(c);
    lstPT->setMinimumWidth(header->length() + 2 * lstPT->frameWidth() + lstPT->verticalScrollBar()->sizeHint().width());
}

QTreeWidgetItem* frmKSetPT::addRow(const QStringList& cells) {
    auto* row = new QTreeWidgetItem(lstPT);
    for (int c = 0; c < cells.size(); ++c) row->setText(c, cells.at(c));
    return row;
}

// The records of the receive journal set aside on the day, and those still waiting: the
// record's own positions (4 lane box, 5 place, 7-14 time, 15 kind; STX and ETX shown as
// they are not), why (in red for one set aside), the heat and the meet it belongs to;
// bytes of the wrong length for a record are listed whole as received, without positions;
// a fault of the link has its time and why alone. True when it listed any.
bool frmKSetPT::listJournal(const QDate& day) {
    // The online bar's journal while it has one open; else the file, when there is one.
    OnlineBar* bar = glMainForm ? glMainForm->findChild<OnlineBar*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    TimingJournal* journal = bar ? bar->openJournal() : nullptr;
    std::unique_ptr<TimingJournal> own;
    if (!journal && QFileInfo::exists(TimingJournal::defaultPath())) {
        own = std::make_unique<TimingJournal>();
        journal = own.get();
    }
    if (!journal) return false;
    QHash<qint64, QString> meetNames;
    for (const TimingRaces::Race& r : journal->races()) meetNames.insert(r.number, r.meetName);
    const QString openMeet = MeetIdentity::stored();
    const QString openMeetName = MeetIdentity::openMeetName();
    const QList<TimingJournal::Entry> setAside = journal->setAsideOn(day);
    const QList<TimingJournal::Entry> waiting = journal->waiting();
    for (const QList<TimingJournal::Entry>* list : {&setAside, &waiting}) {
        for (const TimingJournal::Entry& e : *list) {
            // One set aside that holds its place in a lane not yet saved waits with why.
            const bool aside = list == &setAside || !e.reason.isEmpty();
            QString why = e.reason;
            if (!aside) {
                if (!e.place.meet.isEmpty() && e.place.meet != openMeet)
                    why = QStringLiteral("他の大会の受信データ（取込待ち）");
                else if (e.place.heat && !RecordIntake::heatExists(*e.place.heat))
                    why = QStringLiteral("組がプログラムにありません（取込待ち）");
                else
                    why = QStringLiteral("取込待ち");
            }
            // A race kept without its meet's name (by an earlier version) is named only when
            // it is the open meet's: its identity names no meet a person knows.
            QString meet = meetNames.value(e.race);
            if (meet.isEmpty() && !e.place.meet.isEmpty() && e.place.meet == openMeet) meet = openMeetName;
            const QString heat = e.place.heat ? QStringLiteral("%1-%2").arg(e.place.heat->eventNo).arg(e.place.heat->heat)
                                              : QString();
            QTreeWidgetItem* row = addRow(journalRow(e, why, heat, meet));
            if (aside)
                for (int c = 0; c < lstPT->columnCount(); ++c) row->setForeground(c, QColor(255, 0, 0));
            row->setToolTip(6, why);
        }
    }
    return !setAside.isEmpty() || !waiting.isEmpty();
}

QStringList frmKSetPT::journalRow(const TimingJournal::Entry& e, const QString& why, const QString& heat,
                                  const QString& meet) {
    // Another control character received shows as its code, so that every byte shows.
    QString text;
    for (QChar c : e.text) {
        if (c == QChar(0x02) || c == QChar(0x03)) continue;
        text += c.unicode() < 0x20 || c.unicode() == 0x7F
                    ? QStringLiteral("<%1>").arg(uint(c.unicode()), 2, 16, QLatin1Char('0')).toUpper()
                    : QString(c);
    }
    const bool record = e.text.size() == 16;
    return {e.received.toString(QStringLiteral("HH:mm:ss")), record ? e.text.mid(4, 1) : QString(),
            record ? e.text.mid(3, 1) : QString(), record ? e.text.mid(6, 8) : QString(),
            record ? e.text.mid(14, 1) : QString(), text, why, heat, meet};
}
