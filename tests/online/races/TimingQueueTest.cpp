// The receive queue of the timing link and the reading of a record as it comes in.
#include <gtest/gtest.h>

#include <vector>

#include "online/races/TimingQueue.h"
#include "online/link/TimingRecord.h"

namespace {

QString frame(const QString& fourteen) { return QChar(0x02) + fourteen + QChar(0x03); }

QList<qint64> idsOf(const TimingQueue& queue) {
    QList<qint64> ids;
    for (const TimingQueue::Item& item : queue.items()) ids << item.id;
    return ids;
}

// Every field of a record is read once, as it comes in; a record that cannot be read
// says why, and nothing else of it is read.
TEST(TimingRecordTest, ARecordIsReadWithEveryFieldOrItsDefect) {
    const TimingRecord goal = parseTimingRecord(frame(QStringLiteral("  31  1:02.34G")));
    EXPECT_TRUE(goal.readable());
    EXPECT_FALSE(goal.isReset());
    EXPECT_EQ(goal.text, frame(QStringLiteral("  31  1:02.34G")));
    EXPECT_EQ(goal.box, u'3');
    EXPECT_EQ(goal.place, QStringLiteral(" 1"));
    EXPECT_EQ(goal.timeField, QStringLiteral(" 1:02.34"));
    EXPECT_EQ(goal.kind, u'G');

    const TimingRecord tenth = parseTimingRecord(frame(QStringLiteral(" 150    58.20L")));
    EXPECT_EQ(tenth.mark, u'1');
    EXPECT_EQ(tenth.box, u'5');
    EXPECT_EQ(tenth.place, QStringLiteral("10"));  // "0" is the tenth place
    EXPECT_EQ(tenth.timeField, QStringLiteral("   58.20"));
    EXPECT_TRUE(parseTimingRecord(frame(QStringLiteral(" R31  1:02.34G"))).isReset());

    struct Case {
        const char* name;
        QString text;
        QString defect;
    };
    const Case defective[] = {
        {"empty", QString(), QStringLiteral("フレームサイズエラー")},
        {"no ETX", QStringLiteral("\x02  31  1:02.34G "), QStringLiteral("フレームサイズエラー")},
        {"cut short", QStringLiteral("\x02 R  "), QStringLiteral("フレームサイズエラー")},
        {"one too many", frame(QStringLiteral("  31  1:02.34GG")), QStringLiteral("フレームサイズエラー")},
        {"a kana", frame(QStringLiteral("  31  1:02.3") + QChar(0xFF71) + QStringLiteral("G")),
         QStringLiteral("受信文字エラー")},
        {"a control byte", frame(QStringLiteral("  31  1:02.3\x1A") + QStringLiteral("G")),
         QStringLiteral("受信文字エラー")},
        {"DEL", frame(QStringLiteral("  31  1:02.3") + QChar(0x7F) + QStringLiteral("G")),
         QStringLiteral("受信文字エラー")},
    };
    for (const Case& c : defective) {
        const TimingRecord r = parseTimingRecord(c.text);
        EXPECT_FALSE(r.readable()) << c.name;
        EXPECT_EQ(r.defect, c.defect) << c.name;
        EXPECT_EQ(r.text, c.text) << c.name;  // kept as received: the journal lists it so
        EXPECT_TRUE(r.timeField.isEmpty()) << c.name;
        EXPECT_TRUE(r.kind.isNull()) << c.name;
    }
}

// Records wait in the order they came; each leaves by its id, wherever it stands; one
// that is not there changes nothing.
TEST(TimingQueueTest, RecordsWaitInOrderAndLeaveByTheirIds) {
    TimingQueue queue;
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.oldest(), nullptr);
    const std::vector<std::pair<qint64, QString>> received = {
        {11, QStringLiteral("  31  1:02.34G")}, {12, QStringLiteral("  12    31.05L")},
        {-1, QStringLiteral("  23    45.67G")},  // the journal could not take it
        {13, QStringLiteral("  42    30.00L")},
    };
    for (const auto& [id, fourteen] : received) queue.append({id, parseTimingRecord(frame(fourteen))});
    EXPECT_EQ(queue.size(), 4);
    EXPECT_EQ(idsOf(queue), (QList<qint64>{11, 12, -1, 13}));
    ASSERT_NE(queue.oldest(), nullptr);
    EXPECT_EQ(queue.oldest()->id, 11);
    EXPECT_EQ(queue.oldest()->record.timeField, QStringLiteral(" 1:02.34"));

    EXPECT_TRUE(queue.remove(-1));
    EXPECT_FALSE(queue.remove(-1));
    EXPECT_FALSE(queue.remove(99));
    EXPECT_EQ(idsOf(queue), (QList<qint64>{11, 12, 13}));
    EXPECT_TRUE(queue.remove(11));
    EXPECT_EQ(queue.oldest()->id, 12);
    EXPECT_EQ(queue.oldest()->record.kind, u'L');

    // Records given back wait before all others, in the order given.
    queue.putFirst({{5, parseTimingRecord(frame(QStringLiteral("  51    29.00L")))},
                    {7, parseTimingRecord(frame(QStringLiteral("  61    29.50L")))}});
    EXPECT_EQ(idsOf(queue), (QList<qint64>{5, 7, 12, 13}));
    EXPECT_EQ(queue.oldest()->record.box, u'5');

    EXPECT_EQ(queue.clear(), (QList<qint64>{5, 7, 12, 13}));
    EXPECT_TRUE(queue.isEmpty());
    EXPECT_EQ(queue.oldest(), nullptr);
    EXPECT_TRUE(queue.clear().isEmpty());
}

// A meet's worth of records: hundreds wait and leave in order, the odd one out of turn.
TEST(TimingQueueTest, HundredsOfRecordsKeepTheirOrder) {
    TimingQueue queue;
    QList<qint64> expected;
    for (qint64 id = 1; id <= 400; ++id) {
        queue.append({id, parseTimingRecord(frame(QStringLiteral("  %1%2    30.00L").arg(id % 8 + 1).arg(id % 9 + 1)))});
        expected << id;
    }
    for (qint64 id = 3; id <= 400; id += 7) {
        EXPECT_TRUE(queue.remove(id));
        expected.removeOne(id);
    }
    EXPECT_EQ(idsOf(queue), expected);
    while (const TimingQueue::Item* head = queue.oldest()) {
        ASSERT_EQ(head->id, expected.takeFirst());
        queue.remove(head->id);
    }
    EXPECT_TRUE(expected.isEmpty());
}

// A record received is announced once, when it is appended; records given back are no
// arrival.
TEST(TimingQueueTest, OnlyARecordReceivedIsAnnounced) {
    TimingQueue queue;
    QList<qint64> arrived;
    QObject::connect(&queue, &TimingQueue::arrived, [&](qint64 id) {
        arrived << id;
        EXPECT_EQ(queue.oldest() ? queue.items().back().id : 0, id);  // waiting when it is announced
    });
    queue.append({21, parseTimingRecord(frame(QStringLiteral("  31  1:02.34G")))});
    EXPECT_EQ(arrived, QList<qint64>{21});
    queue.putFirst({{20, parseTimingRecord(frame(QStringLiteral("  41  1:03.00G")))}});
    queue.remove(21);
    queue.clear();
    EXPECT_EQ(arrived, QList<qint64>{21});
}

}  // namespace
