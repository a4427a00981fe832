#pragma once
// The -lh5- compression of LHA archives: LZ77 over an 8 KiB window (matches of 3 to 256
// bytes) with the matches and literals sent in blocks, each under Huffman codes of its
// own whose lengths travel in front of it. Fed a stream of bytes, it hands the
// compressed bytes to a sink as they are ready.
#include <QByteArray>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

namespace lha {

class Lh5Encoder {
public:
    // The sink takes compressed bytes; false stops the encoder (a write failed).
    using Sink = std::function<bool(const char* data, qsizetype size)>;
    explicit Lh5Encoder(Sink sink);

    // Takes the next bytes of the member; false when the sink failed.
    bool write(const char* data, qsizetype size);
    // Compresses what is left and hands out the last bits; false when the sink failed.
    bool finish();

private:
    void compress(bool final);
    qint64 longestMatch(qint64 pos, qint64 available, qint64& distance) const;
    void insert(qint64 pos);
    void addCode(int c, int p);
    void sendBlock();
    void putBits(int count, unsigned value);
    bool flushOut(bool all);

    Sink m_sink;
    bool m_failed = false;
    // The input: the window behind m_pos and the bytes not yet coded; m_base is the
    // stream position of its first byte.
    QByteArray m_in;
    qint64 m_base = 0;
    qint64 m_pos = 0;   // stream position of the next byte to code
    qint64 m_hashed = 0;  // stream positions below this are in the hash chains
    std::vector<qint64> m_head;
    std::vector<qint64> m_prev;
    // The codes of the block being gathered: a literal or a match length (c), and for
    // a match its distance less one (p).
    std::vector<uint16_t> m_c;
    std::vector<uint16_t> m_p;
    // The bits not yet handed out, and the bytes waiting for the sink.
    std::uint64_t m_bitBuffer = 0;
    int m_bitCount = 0;
    QByteArray m_out;
};

}  // namespace lha
