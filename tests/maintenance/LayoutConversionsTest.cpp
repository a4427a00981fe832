// The conversions of a row on its way between the layouts, as the copying connection
// calls them in SQL.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "maintenance/LayoutConversions.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/db/Workspace.h"

namespace {

// Compares two ways to the same result: the SQL function miora_lap, called on a scratch database,
// and convertedLaps, called directly on the joined text. A change to one side has to be matched by
// the other.
class LayoutConversionsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_dir.isValid());
        db = ws.CreateDatabase(m_dir.filePath(QStringLiteral("Conv.mdb")));
        // The functions belong to this connection, so they must be registered before lapParts
        // sends its first query.
        registerLayoutConversions(db);
    }

    // The three parts miora_lap gives for one row of lap columns.
    QStringList lapParts(int mode, const QVariant& l1, const QVariant& l2, const QVariant& l3, int pool, qint64 row) {
        // One query asks for parts 1, 2 and 3 of the same row with otherwise equal arguments. NULL
        // is turned into "<null>" below, so that it cannot pass for an empty text.
        Recordset rs = db.OpenRecordset(
            QStringLiteral("SELECT miora_lap(?1, 't', ?2, ?3, ?4, ?5, ?6, 1) AS a, miora_lap(?1, 't', ?2, ?3, ?4, ?5, ?6, 2) AS b,"
                           " miora_lap(?1, 't', ?2, ?3, ?4, ?5, ?6, 3) AS c"),
            {mode, row, l1, l2, l3, pool}, dbOpenSnapshot);
        QStringList parts;
        for (const char* name : {"a", "b", "c"}) {
            const QVariant v = rs.value(QString::fromLatin1(name));
            parts << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        }
        return parts;
    }

    // What the conversion of the characters gives.
    static QStringList expectedParts(int mode, const QString& l1, const QString& l2, const QString& l3, int pool) {
        // The three columns are converted as one text and cut again at 180 and 360, so a lap may
        // move across a column border.
        const QString laps = convertedLaps(mode, joinedLaps(l1, l2, l3), pool);
        return {laps.mid(0, 180), laps.mid(180, 180), laps.mid(360, 180)};
    }

    QTemporaryDir m_dir;
    Workspace ws;
    Database db;
};

TEST_F(LayoutConversionsTest, LapPartsAreThoseOfTheWholeRowsConversion) {
    // 540 characters are three columns of 180, or 60 slots of nine. The packed text fills slots 0,
    // 1 and 2 without gaps; the spread one fills slots 1 and 3 (offsets 9 and 27).
    QString packed(540, u' ');
    packed.replace(0, 9, QStringLiteral("   31.2- "));
    packed.replace(9, 9, QStringLiteral(" 1:05.10 "));
    packed.replace(18, 9, QStringLiteral("99:99.99 "));
    QString spread(540, u' ');
    spread.replace(9, 9, QStringLiteral("   31.20 "));
    spread.replace(27, 9, QStringLiteral(" 1:05.1# "));
    // Six wide characters and 174 blanks are 180 characters but more than 180 bytes, so counting
    // bytes would cut in the wrong place.
    const QString wide = QStringLiteral("　３１．２０") + QString(174, u' ');  // not single-byte
    // A time's following character is kept as it is: a multi-byte one in the first column
    // moves the bytes of the later columns' laps.
    QString marked = packed;
    // Offset 8 is the ninth and last character of the first slot, the one that follows the time.
    marked.replace(8, 1, QStringLiteral("あ"));
    marked.replace(90, 9, QStringLiteral(" 5:00.00 "));
    marked.replace(180, 9, QStringLiteral("10:00.00 "));
    const struct {
        int mode;
        QString l1, l2, l3;
        int pool;
    } cases[] = {
        {1, packed.mid(0, 180), packed.mid(180, 180), packed.mid(360, 180), 50},
        {1, packed.mid(0, 180), QString(), QString(), 25},
        {1, packed.mid(0, 180) + QStringLiteral("   40.00 "), QString(), QString(), 50},  // a column past its 180
        {0, spread.mid(0, 180), spread.mid(180, 180), spread.mid(360, 180), 50},
        {0, spread.mid(0, 100), QString(), spread.mid(360, 180), 25},
        {1, wide, QString(), QString(), 50},
        {0, wide, QString(), QString(), 50},
        {1, marked.mid(0, 180), marked.mid(180, 180), marked.mid(360, 180), 50},
        {0, marked.mid(0, 180), marked.mid(180, 180), marked.mid(360, 180), 25},
    };
    qint64 row = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(lapParts(c.mode, c.l1, c.l2, c.l3, c.pool, ++row), expectedParts(c.mode, c.l1, c.l2, c.l3, c.pool))
            << c.mode << " " << c.pool << " " << qPrintable(c.l1.left(20));
    }
}

TEST_F(LayoutConversionsTest, ARowWithoutLapsGetsEmptyTextsUpgradedAndBlanksExported) {
    const QVariant none;
    // Upgrading gives empty texts for NULL and for empty laps alike, never NULL, which would show
    // here as "<null>".
    EXPECT_EQ(lapParts(1, none, none, none, 50, 1), QStringList({QString(), QString(), QString()}));
    EXPECT_EQ(lapParts(1, QString(), QString(), QString(), 50, 2), QStringList({QString(), QString(), QString()}));
    const QString blanks(180, u' ');
    EXPECT_EQ(lapParts(0, none, none, none, 50, 3), QStringList({blanks, blanks, blanks}));
}

TEST_F(LayoutConversionsTest, EachRowIsConvertedForItself) {
    QString first(180, u' ');
    first.replace(0, 9, QStringLiteral("   31.20 "));
    QString second(180, u' ');
    second.replace(0, 9, QStringLiteral("   32.50 "));
    const QVariant none;
    // The rows differ only in their number and first lap. If the result for row 7 were reused for
    // row 8, the second comparison would fail; the last check makes sure that the two inputs
    // really convert differently.
    const QStringList a = lapParts(1, first, none, none, 50, 7);
    const QStringList b = lapParts(1, second, none, none, 50, 8);
    EXPECT_EQ(a, expectedParts(1, first, QString(), QString(), 50));
    EXPECT_EQ(b, expectedParts(1, second, QString(), QString(), 50));
    EXPECT_NE(a, b);
}

}  // namespace
