// Our LHA archiver against liblhasa and against Debian's lhasa tool: every archive we
// write, stored or compressed, gives back the same bytes; a damaged archive is told as
// such and leaves no file behind.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <functional>

#include "platform/archive/LhaCrc.h"
#include "platform/archive/LhaReader.h"
#include "platform/archive/LhaWriter.h"
#include "support/ExternalTool.h"
#include "support/SmallMeet.h"

namespace {

using lha::Method;
using lha::Result;

// A file that cannot be opened gives the same empty result as an empty file, so tests that must
// tell them apart check existence or size themselves.
QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A failed ASSERT ends only this helper; the calling test goes on. The file is closed on return,
// so it can be read at once.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// The fixed seed gives the same bytes in every run, so a failure can be repeated.
QByteArray randomBytes(qsizetype n, quint32 seed) {
    QRandomGenerator random(seed);
    QByteArray b(n, Qt::Uninitialized);
    for (qsizetype i = 0; i < n; ++i) b[i] = char(random.bounded(256));
    return b;
}

// Text with repeats near and far, as a meet's rows are.
QByteArray rowLikeBytes(qsizetype n) {
    QByteArray b;
    QRandomGenerator random(7);
    int row = 0;
    while (b.size() < n) {
        b += QStringLiteral("%1|自由形|  100m|予選|%2|%3| 1:0%4.%5 |東京都水泳協会|\n")
                 .arg(row++, 6)
                 .arg(random.bounded(1, 60))
                 .arg(random.bounded(1, 11))
                 .arg(random.bounded(10))
                 .arg(random.bounded(100), 2, 10, QLatin1Char('0'))
                 .toUtf8();
        // After every 97 rows comes a run of 1 to 3999 zero bytes, the upper bound being
        // exclusive, so long runs stand between the text rows.
        if (row % 97 == 0) b += QByteArray(int(random.bounded(1, 4000)), '\0');
    }
    // The loop may overshoot, so the end is cut to the exact length. The cut may split a UTF-8
    // character, which does not matter where only bytes are compared.
    b.truncate(n);
    return b;
}

struct Content {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A function rather than the bytes, so that contents of several MiB are made only when their
    // case runs.
    std::function<QByteArray()> bytes;
    // False for random bytes, which cannot be expected to shrink; they are spared the size check
    // but not the round trip.
    bool compressible = true;
};

const std::vector<Content>& contents() {
    // A static inside the function is built on first use, so the suite's registration does not
    // depend on the order in which globals are initialized.
    static const std::vector<Content> all = {
        {"empty", [] { return QByteArray(); }},
        {"one_byte", [] { return QByteArray("x"); }},
        {"two_bytes_same", [] { return QByteArray("aa"); }},
        {"one_symbol_run", [] { return QByteArray(70000, 'z'); }},
        {"zeros_2MiB_and_one", [] { return QByteArray((2 << 20) + 1, '\0'); }},
        {"random_3MiB", [] { return randomBytes(3 << 20, 1); }, false},
        {"exactly_1MiB_random", [] { return randomBytes(1 << 20, 2); }, false},
        {"rows_5MiB", [] { return rowLikeBytes(5 << 20); }},
        {"meet_template", [] { return bytesOf(QDir(SmallMeet::builtProgramFolder()).filePath("ReviVor5.xxx")); }},
    };
    return all;
}

class LhaRoundTrip : public ::testing::TestWithParam<std::tuple<Content, Method>> {
protected:
    QTemporaryDir dir;
    QString file(const QString& name) const { return dir.filePath(name); }
};

TEST_P(LhaRoundTrip, LiblhasaAndTheLhasaToolGiveBackTheSameBytes) {
    const auto& [content, method] = GetParam();
    const QByteArray original = content.bytes();
    // A missing template would read as empty bytes, and those would make the round trip and pass.
    // The size check stops that.
    ASSERT_TRUE(content.name != std::string("meet_template") || original.size() > 10000);
    writeBytes(file("source.bin"), original);
    const Result written = lha::writeArchive(file("BupRiri.LZH"), file("source.bin"), "BupRiri.MDB", method);
    ASSERT_TRUE(written.ok()) << written.detail.toStdString();
    const QByteArray archive = bytesOf(file("BupRiri.LZH"));
    // The two bytes before the method name are the header size.
    EXPECT_EQ(archive.mid(2, 5), lha::methodName(method));
    EXPECT_EQ(archive.back(), '\0') << "the end-of-archive byte";

    // The member was written as "BupRiri.MDB" and is asked for in lower case: the lookup must
    // ignore case.
    const Result read = lha::extractMember(file("BupRiri.LZH"), "bupriri.mdb", file("back.bin"));
    ASSERT_TRUE(read.ok()) << read.detail.toStdString();
    // Compared inside EXPECT_TRUE so that a failure does not print megabytes of data.
    EXPECT_TRUE(bytesOf(file("back.bin")) == original);

    // The real peer: Debian's lhasa tool tests the CRC and extracts the member.
    QString said;
    ASSERT_EQ(runToolStatus("lhasa", {"t", file("BupRiri.LZH")}, &said), 0) << said.toStdString();
    // The tool gets a folder of its own, so its BupRiri.MDB cannot be mistaken for a file our own
    // code wrote.
    QDir().mkpath(file("peer"));
    ASSERT_EQ(runToolStatus("lhasa", {"xfw=" + file("peer"), file("BupRiri.LZH")}, &said), 0)
        << said.toStdString();
    EXPECT_TRUE(bytesOf(file("peer/BupRiri.MDB")) == original);
    // Small contents are left out, as the header and code tables weigh too much there; the run of
    // 70000 bytes is below the limit as well.
    if (method == Method::Compressed && original.size() > 100000 && content.compressible)
        EXPECT_LT(archive.size(), original.size() / 2) << "compression that does not compress";
}

INSTANTIATE_TEST_SUITE_P(
    Contents, LhaRoundTrip,
    ::testing::Combine(::testing::ValuesIn(contents()), ::testing::Values(Method::Stored, Method::Compressed)),
    [](const auto& info) {
        // Gives names such as "empty_stored", which let one content and method be run alone with a
        // filter.
        return std::string(std::get<0>(info.param).name) +
               (std::get<1>(info.param) == Method::Stored ? "_stored" : "_compressed");
    });

TEST(LhaCrc, IsTheCrc16OfLhaArchives) {
    // 0xBB3D is the published check value of this CRC for the digits 1 to 9. The first argument is
    // the CRC so far, 0 at the start.
    EXPECT_EQ(lha::crc16(0, "123456789", 9), 0xBB3D);
    // Taken in pieces of any size it is the same.
    const QByteArray b = randomBytes(1000, 3);
    quint16 crc = 0;
    // 1000 bytes make 76 pieces of 13 and a last one of 12, which the min cuts to size. Each
    // result is the start value of the next piece.
    for (qsizetype i = 0; i < b.size(); i += 13) crc = lha::crc16(crc, b.constData() + i, std::min<qsizetype>(13, b.size() - i));
    EXPECT_EQ(crc, lha::crc16(0, b.constData(), b.size()));
}

TEST(LhaHeader, IsALevelTwoHeaderWhoseOwnCrcChecksIt) {
    const QByteArray h = lha::levelTwoHeader(Method::Stored, 10, 10, 0x12345678, 0xBEEF, "BupRiri.MDB");
    // Numbers in the header are stored low byte first, and the size counts the whole header, these
    // two bytes included. The casts are needed because a signed char above 0x7F would turn
    // negative and spoil the OR.
    EXPECT_EQ(quint8(h[0]) | (quint8(h[1]) << 8), h.size());
    EXPECT_EQ(h.mid(2, 5), QByteArray("-lh0-"));
    EXPECT_EQ(h[20], char(2)) << "header level";
    // The CRC of the member's contents, as handed in; the header's own CRC is a separate field at
    // bytes 27 and 28.
    EXPECT_EQ(quint8(h[21]) | (quint8(h[22]) << 8), 0xBEEF);
    EXPECT_TRUE(h.contains("BupRiri.MDB"));
    QByteArray zeroed = h;
    // The header's CRC is taken with its own two bytes at zero, so they must be cleared in a copy
    // before it is worked out again.
    zeroed[27] = zeroed[28] = 0;
    EXPECT_EQ(lha::crc16(0, zeroed.constData(), zeroed.size()), quint8(h[27]) | (quint8(h[28]) << 8));
}

// A header 256 bytes long would begin with a zero byte that older readers take for the
// end of the archive: it gets a byte of padding, and the tools still read it.
TEST(LhaHeader, OneThatWouldBe256BytesLongIsPaddedAndStillRead) {
    const QString name = QString(222, QLatin1Char('n'));
    // A name of 222 bytes brings the header to 256, or 0x0100, whose low byte 00 would come first.
    // One more byte makes it 0x0101.
    EXPECT_EQ(lha::levelTwoHeader(Method::Stored, 1, 1, 0, 0, name.toLatin1()).size(), 257);
    QTemporaryDir dir;
    writeBytes(dir.filePath("s"), "payload");
    ASSERT_TRUE(lha::writeArchive(dir.filePath("a.lzh"), dir.filePath("s"), name, Method::Stored).ok());
    ASSERT_TRUE(lha::extractMember(dir.filePath("a.lzh"), name, dir.filePath("back")).ok());
    EXPECT_EQ(bytesOf(dir.filePath("back")), QByteArray("payload"));
    QString said;
    EXPECT_EQ(runToolStatus("lhasa", {"t", dir.filePath("a.lzh")}, &said), 0) << said.toStdString();
}

class LhaDamage : public ::testing::TestWithParam<Method> {
protected:
    // A failed ASSERT here keeps the test body from running, so the damage tests start from an
    // archive that was really written.
    void SetUp() override {
        original = rowLikeBytes(300000);
        writeBytes(dir.filePath("source"), original);
        ASSERT_TRUE(lha::writeArchive(dir.filePath("a.lzh"), dir.filePath("source"), "BupRiri.MDB", GetParam()).ok());
        archive = bytesOf(dir.filePath("a.lzh"));
    }
    // The damaged copy has its own name, so the good archive stays as it was. Callers check after
    // each round that "back" does not exist, which also keeps the next round from finding an old
    // one.
    Result extractAfter(const QByteArray& damaged) {
        writeBytes(dir.filePath("d.lzh"), damaged);
        return lha::extractMember(dir.filePath("d.lzh"), "BupRiri.MDB", dir.filePath("back"));
    }
    QTemporaryDir dir;
    QByteArray original;
    QByteArray archive;
};

TEST_P(LhaDamage, AChangedByteInTheMemberIsTold) {
    // Three places in the member's data: shortly after the header, in the middle and near the end.
    // The last byte of the archive is its end mark, so size - 3 is the last data byte but one.
    for (qsizetype at : {qsizetype(60), archive.size() / 2, archive.size() - 3}) {
        QByteArray damaged = archive;
        // XOR with a value other than zero changes the byte whatever it was.
        damaged[at] = char(damaged[at] ^ 0x5A);
        const Result r = extractAfter(damaged);
        EXPECT_EQ(r.code, Result::Damaged) << at << " " << r.detail.toStdString();
        EXPECT_FALSE(QFile::exists(dir.filePath("back"))) << at;
    }
}

TEST_P(LhaDamage, ACutArchiveIsTold) {
    // The first cut takes the end mark and 1000 bytes of data, the second most of the data, and
    // the third leaves 30 bytes, less than a whole header.
    for (qsizetype keep : {archive.size() - 1 - 1000, archive.size() / 3, qsizetype(30)}) {
        const Result r = extractAfter(archive.left(keep));
        // Both codes are accepted, because a cut inside the header may leave nothing that can be
        // recognized as an archive.
        EXPECT_TRUE(r.code == Result::Damaged || r.code == Result::NotArchive) << keep << " " << r.code;
        EXPECT_FALSE(QFile::exists(dir.filePath("back"))) << keep;
    }
}

INSTANTIATE_TEST_SUITE_P(Methods, LhaDamage, ::testing::Values(Method::Stored, Method::Compressed),
                         [](const auto& info) { return info.param == Method::Stored ? "stored" : "compressed"; });

TEST(LhaReader, TellsAFileThatIsNoArchiveAMissingMemberAndAMissingArchive) {
    QTemporaryDir dir;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    writeBytes(dir.filePath("text.lzh"), QByteArray("SQLite format 3\0 and what follows, no archive", 45));
    EXPECT_EQ(lha::extractMember(dir.filePath("text.lzh"), "BupRiri.MDB", dir.filePath("back")).code, Result::NotArchive);
    writeBytes(dir.filePath("source"), "abc");
    ASSERT_TRUE(lha::writeArchive(dir.filePath("a.lzh"), dir.filePath("source"), "Other.MDB", Method::Stored).ok());
    // The archive itself is sound and only the name is not in it, which must not be reported as
    // damage.
    EXPECT_EQ(lha::extractMember(dir.filePath("a.lzh"), "BupRiri.MDB", dir.filePath("back")).code, Result::NoMember);
    EXPECT_EQ(lha::extractMember(dir.filePath("none.lzh"), "BupRiri.MDB", dir.filePath("back")).code,
              Result::SourceUnreadable);
    EXPECT_FALSE(QFile::exists(dir.filePath("back")));
}

// Archives of other writers: a lead-in before the first header (a self-extractor), and
// several members, compressed and stored, the one asked for anywhere among them.
TEST(LhaReader, GivesBackEachMemberOfAnArchiveOfSeveral) {
    QTemporaryDir dir;
    const QByteArray first = rowLikeBytes(200000);
    writeBytes(dir.filePath("first"), first);
    ASSERT_TRUE(lha::writeArchive(dir.filePath("c.lzh"), dir.filePath("first"), "First.MDB", Method::Compressed).ok());
    // The end byte would tell a reader to stop here, and the two members appended below would not
    // be found.
    const QByteArray compressed = bytesOf(dir.filePath("c.lzh")).chopped(1);  // without its end byte
    // Builds a member by hand, header and then bytes. Stored data is not packed, so both sizes are
    // the same, and the CRC must be that of the bytes for the member to pass its check.
    const auto storedMember = [](const QByteArray& name, const QByteArray& bytes) {
        return lha::levelTwoHeader(Method::Stored, quint32(bytes.size()), quint32(bytes.size()), 0,
                                   lha::crc16(0, bytes.constData(), bytes.size()), name) +
               bytes;
    };
    // 17 bytes over 1 MiB, so reaching the last member means passing over more than one full MiB
    // of data.
    const QByteArray second = randomBytes((1 << 20) + 17, 4);
    const QByteArray third("the last member");
    writeBytes(dir.filePath("a.lzh"), QByteArray(300, 'x') + compressed + storedMember("Second.MDB", second) +
                                          storedMember("BupRiri.MDB", third) + QByteArray(1, '\0'));
    QString said;
    // The tool has to accept the joined archive first; otherwise a failure below could lie in how
    // the test put it together.
    ASSERT_EQ(runToolStatus("lhasa", {"t", dir.filePath("a.lzh")}, &said), 0) << said.toStdString();

    // All three go to the same target file, so each extraction must also replace what the one
    // before left there.
    for (const auto& [name, bytes] : {std::pair{"First.MDB", first}, {"second.mdb", second}, {"BupRiri.MDB", third}}) {
        const Result r = lha::extractMember(dir.filePath("a.lzh"), name, dir.filePath("back"));
        ASSERT_TRUE(r.ok()) << name << " " << r.detail.toStdString();
        EXPECT_TRUE(bytesOf(dir.filePath("back")) == bytes) << name;
    }
}

TEST(LhaWriter, KeepsAnEarlierArchiveWhenTheNewOneCannotBeMade) {
    QTemporaryDir dir;
    writeBytes(dir.filePath("a.lzh"), "earlier");
    // The source is missing, so the call fails and the target must still hold its old bytes.
    EXPECT_EQ(lha::writeArchive(dir.filePath("a.lzh"), dir.filePath("missing"), "BupRiri.MDB", Method::Stored).code,
              Result::SourceUnreadable);
    EXPECT_EQ(bytesOf(dir.filePath("a.lzh")), QByteArray("earlier"));
    writeBytes(dir.filePath("source"), "abc");
    EXPECT_EQ(lha::writeArchive(dir.filePath("no/such/folder/a.lzh"), dir.filePath("source"), "BupRiri.MDB",
                                Method::Stored)
                  .code,
              Result::TargetUnwritable);
    // The two files are a.lzh and source. Hidden files are counted too, so a leftover under a
    // dotted name would show.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << "no temporary file left";
}

TEST(LhaWriter, CallsBackAfterEveryBlock) {
    QTemporaryDir dir;
    writeBytes(dir.filePath("source"), QByteArray((3 << 20) + 5, 'q'));
    int blocks = 0;
    ASSERT_TRUE(lha::writeArchive(dir.filePath("a.lzh"), dir.filePath("source"), "m", Method::Stored, [&] { ++blocks; }).ok());
    // 3 MiB and 5 bytes give four calls, as blocks of 1 MiB do: three full ones and one of 5
    // bytes.
    EXPECT_EQ(blocks, 4);
    int read = 0;
    ASSERT_TRUE(lha::extractMember(dir.filePath("a.lzh"), "m", dir.filePath("back"), [&] { ++read; }).ok());
    // For reading only one call is demanded, so the reader's block size stays free.
    EXPECT_GE(read, 1);
}

}  // namespace
