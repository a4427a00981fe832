/*
 * Compresses a byte stream into -lh5- data. write appends to m_in, and compress codes whatever has
 * a full 256 bytes ahead of it; finish codes the rest and must come last, since it pads the final
 * byte. For each position compress asks longestMatch for an earlier copy, queues a match or a
 * literal through addCode, and has insert enter the bytes just coded in the hash chains. sendBlock
 * turns the queued codes into bits, which putBits packs into m_out and flushOut passes to the
 * sink. Positions count from the start of the stream; subtracting m_base gives the index in m_in.
 */
#include "platform/archive/Lh5Encoder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <queue>

namespace lha {

namespace {

constexpr qint64 kWindow = 1 << 13;          // the dictionary of -lh5-
constexpr qint64 kFarthest = kWindow - 1;    // the greatest distance a match reaches back
constexpr int kMaxMatch = 256;
constexpr int kMinMatch = 3;
constexpr int kLiterals = 256;
constexpr int kNC = kLiterals + kMaxMatch - kMinMatch + 1;  // 510 codes: literals and match lengths
constexpr int kCBit = 9;
constexpr int kNP = 14;                       // distance codes: the bit length of the distance
constexpr int kPBit = 4;
constexpr int kNT = 19;                       // codes of the code lengths
constexpr int kTBit = 5;
constexpr int kMaxCodeLength = 16;
constexpr int kHashBits = 15;
constexpr int kMaxChain = 96;                 // candidates looked at per position
constexpr size_t kBlockCodes = 16384;
constexpr qint64 kKeepBeforeTrim = 1 << 20;   // input kept before the window is moved up
constexpr qsizetype kOutChunk = 1 << 16;

// When single is 0 or more, every length is 0, so sending a symbol takes no bits and the table in
// front of the block has to name the symbol instead.
struct Code {
    std::vector<uint8_t> length;
    std::vector<uint16_t> bits;
    int single = -1;  // the only symbol in use (0 when none), or -1: a real code
};

// Huffman code lengths of at most 16 bits for the frequencies, and their canonical codes.
Code makeCode(const uint32_t* freq, int n) {
    Code code;
    code.length.assign(size_t(n), 0);
    code.bits.assign(size_t(n), 0);
    std::vector<int> used;
    for (int i = 0; i < n; ++i)
        if (freq[i]) used.push_back(i);
    if (used.size() < 2) {
        code.single = used.empty() ? 0 : used.front();
        return code;
    }
    // The tree, then each leaf's depth.
    std::vector<int> parent(size_t(2 * n), -1);
    using Node = std::pair<uint64_t, int>;
    std::priority_queue<Node, std::vector<Node>, std::greater<>> queue;
    // Symbols are their own node numbers and joined nodes count up from n. Equal weights are
    // ordered by node number, so the same frequencies give the same tree.
    for (int s : used) queue.push({freq[s], s});
    int next = n;
    while (queue.size() > 1) {
        const Node a = queue.top();
        queue.pop();
        const Node b = queue.top();
        queue.pop();
        parent[size_t(a.second)] = parent[size_t(b.second)] = next;
        queue.push({a.first + b.first, next++});
    }
    std::array<int, kMaxCodeLength + 1> count{};
    for (int s : used) {
        int depth = 0;
        for (int node = s; parent[size_t(node)] >= 0; node = parent[size_t(node)]) ++depth;
        ++count[size_t(std::min(depth, kMaxCodeLength))];
    }
    // Deeper leaves were brought up to 16 bits: lengthen shorter codes until the lengths
    // make a whole code again.
    uint32_t total = 0;
    for (int i = 1; i <= kMaxCodeLength; ++i) total += uint32_t(count[size_t(i)]) << (kMaxCodeLength - i);
    // total is the code space used, in units of 1/65536. Each round drops one 16-bit leaf and
    // splits a leaf of length i into two of i + 1: the number of leaves stays the same and total
    // falls by exactly 1.
    while (total != (1u << kMaxCodeLength)) {
        --count[kMaxCodeLength];
        for (int i = kMaxCodeLength - 1; i > 0; --i) {
            if (count[size_t(i)]) {
                --count[size_t(i)];
                count[size_t(i + 1)] += 2;
                break;
            }
        }
        --total;
    }
    // The rarest symbols take the longest codes.
    std::stable_sort(used.begin(), used.end(), [freq](int a, int b) { return freq[a] < freq[b]; });
    size_t k = 0;
    for (int len = kMaxCodeLength; len > 0; --len)
        for (int c = 0; c < count[size_t(len)]; ++c) code.length[size_t(used[k++])] = uint8_t(len);
    std::array<uint32_t, kMaxCodeLength + 2> start{};
    // The first code of each length follows the last of the length before, shifted by one bit.
    // With lengths 1, 2, 2 start[1] is 0 and start[2] is (0 + 1) << 1 = 2, giving the codes 0, 10
    // and 11. Handing them out in symbol order lets a reader rebuild them from the lengths alone.
    for (int len = 1; len <= kMaxCodeLength; ++len)
        start[size_t(len + 1)] = (start[size_t(len)] + uint32_t(count[size_t(len)])) << 1;
    for (int s = 0; s < n; ++s)
        if (code.length[size_t(s)]) code.bits[size_t(s)] = uint16_t(start[code.length[size_t(s)]]++);
    return code;
}

int bitLength(unsigned value) { return value ? int(std::bit_width(value)) : 0; }

}  // namespace

// The -1 in m_head marks an empty chain: it lies below any m_base, so it ends the search in
// longestMatch.
Lh5Encoder::Lh5Encoder(Sink sink)
    : m_sink(std::move(sink)), m_head(size_t(1) << kHashBits, -1), m_prev(size_t(kWindow), -1) {
    m_c.reserve(kBlockCodes);
    m_p.reserve(kBlockCodes);
}

bool Lh5Encoder::write(const char* data, qsizetype size) {
    if (m_failed) return false;
    m_in.append(data, size);
    compress(false);
    return !m_failed;
}

// The order matters: the remaining input is coded, the part-filled block is sent, then the last
// byte is filled up with zero bits, and only then is m_out emptied whatever its size.
bool Lh5Encoder::finish() {
    if (m_failed) return false;
    compress(true);
    if (!m_c.empty()) sendBlock();
    if (m_bitCount > 0) putBits(8 - m_bitCount, 0);
    return flushOut(true);
}

void Lh5Encoder::insert(qint64 pos) {
    // The hash takes three bytes, so a position with fewer than three left in m_in is not entered.
    if (pos + 2 >= m_base + m_in.size()) return;
    const auto* p = reinterpret_cast<const unsigned char*>(m_in.constData()) + (pos - m_base);
    const unsigned h = ((unsigned(p[0]) << 10) ^ (unsigned(p[1]) << 5) ^ p[2]) & ((1u << kHashBits) - 1);
    // The slot is reused every 8192 positions. A candidate within kFarthest still has its own
    // link, because only a position 8192 later overwrites it.
    m_prev[size_t(pos & (kWindow - 1))] = m_head[h];
    m_head[h] = pos;
}

// Needs at least three bytes at pos for the hash, which has to be computed exactly as in insert.
// Returns 0 and leaves distance alone when nothing matches.
qint64 Lh5Encoder::longestMatch(qint64 pos, qint64 available, qint64& distance) const {
    const auto* data = reinterpret_cast<const unsigned char*>(m_in.constData());
    const unsigned char* cur = data + (pos - m_base);
    const unsigned h = ((unsigned(cur[0]) << 10) ^ (unsigned(cur[1]) << 5) ^ cur[2]) & ((1u << kHashBits) - 1);
    // Bytes before m_base are no longer in m_in, so the search stops there even if the window
    // would reach further.
    const qint64 limit = std::max(m_base, pos - kFarthest);
    qint64 best = 0;
    int chain = kMaxChain;
    for (qint64 cand = m_head[h]; cand >= limit && chain-- > 0;) {
        const unsigned char* m = data + (cand - m_base);
        // A candidate that differs at index best cannot beat the best length, so it is passed over
        // without a full comparison. best is below available here, as reaching available ends the
        // loop.
        if (m[best] == cur[best] && m[0] == cur[0]) {
            qint64 len = 0;
            while (len + 8 <= available) {
                uint64_t a;
                uint64_t b;
                std::memcpy(&a, m + len, 8);
                std::memcpy(&b, cur + len, 8);
                if (a != b) {
                    // The lowest differing bit gives the first differing byte on a little-endian
                    // machine: a difference starting in byte 3 has its lowest bit at 24 to 31, and
                    // dividing by 8 gives 3.
                    len += std::countr_zero(a ^ b) / 8;
                    break;
                }
                len += 8;
            }
            if (len + 8 > available)
                while (len < available && m[len] == cur[len]) ++len;
            len = std::min(len, available);
            // Chains run from the newest position back, so among equal lengths the nearest is
            // kept, whose distance takes no more extra bits than a farther one.
            if (len > best) {
                best = len;
                distance = pos - cand;
                if (len >= available) break;
            }
        }
        const qint64 next = m_prev[size_t(cand & (kWindow - 1))];
        if (next >= cand) break;
        cand = next;
    }
    return best;
}

void Lh5Encoder::compress(bool final) {
    const qint64 end = m_base + m_in.size();
    const auto* data = reinterpret_cast<const unsigned char*>(m_in.constData());
    while (m_pos < end && !m_failed) {
        const qint64 available = std::min<qint64>(end - m_pos, kMaxMatch);
        // Short input waits for the next write, so that a match is not cut off where one call's
        // data happens to end.
        if (!final && available < kMaxMatch) break;
        qint64 distance = 0;
        const qint64 len = available >= kMinMatch ? longestMatch(m_pos, available, distance) : 0;
        if (len >= kMinMatch) {
            // Lengths 3 to 256 become codes 256 to 509, after the literals. A match of 10 bytes at
            // distance 100 is queued as 263 and 99.
            addCode(int(len - kMinMatch + kLiterals), int(distance - 1));
            for (qint64 k = 0; k < len; ++k) insert(m_pos + k);
            m_pos += len;
        } else {
            addCode(data[m_pos - m_base], 0);
            insert(m_pos);
            ++m_pos;
        }
    }
    // The window behind the next byte is all that is kept.
    const qint64 keepFrom = m_pos - kWindow;
    // Moving the bytes up only after more than 1 MiB has gathered keeps the copying rare. The
    // chains hold stream positions and stay valid.
    if (keepFrom - m_base > kKeepBeforeTrim) {
        m_in.remove(0, keepFrom - m_base);
        m_base = keepFrom;
    }
}

void Lh5Encoder::addCode(int c, int p) {
    m_c.push_back(uint16_t(c));
    // Literals store a 0 here too, so that both lists keep the same index.
    m_p.push_back(uint16_t(p));
    if (m_c.size() >= kBlockCodes) sendBlock();
}

// Writes the number of codes, the table for the code lengths, the lengths of the literal and match
// codes, those of the distance codes, and last the codes themselves. A reader needs each part to
// understand the next.
void Lh5Encoder::sendBlock() {
    std::array<uint32_t, kNC> cFreq{};
    std::array<uint32_t, kNP> pFreq{};
    for (size_t i = 0; i < m_c.size(); ++i) {
        ++cFreq[m_c[i]];
        if (m_c[i] >= kLiterals) ++pFreq[size_t(bitLength(m_p[i]))];
    }
    const Code c = makeCode(cFreq.data(), kNC);
    putBits(16, unsigned(m_c.size()));
    if (c.single < 0) {
        // The code lengths of the literals and lengths, themselves under a code: runs of
        // zeros as 0 (one), 1 (3 to 18), 2 (20 and more); a length k as k + 2.
        int n = kNC;
        while (n > 0 && c.length[size_t(n - 1)] == 0) --n;
        // This count has to split the zero runs exactly as the sending loop below does, or a
        // symbol would be sent that was given no code.
        std::array<uint32_t, kNT> tFreq{};
        for (int i = 0; i < n;) {
            const int k = c.length[size_t(i++)];
            if (k != 0) {
                ++tFreq[size_t(k + 2)];
                continue;
            }
            int zeros = 1;
            while (i < n && c.length[size_t(i)] == 0) ++i, ++zeros;
            if (zeros <= 2) tFreq[0] += uint32_t(zeros);
            else if (zeros <= 18) ++tFreq[1];
            else if (zeros == 19) ++tFreq[0], ++tFreq[1];
            else ++tFreq[2];
        }
        const Code t = makeCode(tFreq.data(), kNT);
        if (t.single < 0) {
            int tn = kNT;
            while (tn > 0 && t.length[size_t(tn - 1)] == 0) --tn;
            putBits(kTBit, unsigned(tn));
            for (int i = 0; i < tn;) {
                const int k = t.length[size_t(i++)];
                if (k <= 6) putBits(3, unsigned(k));
                else putBits(k - 3, (1u << (k - 3)) - 2);
                // After the third length two bits tell how many of the next three are zero and
                // left out. If symbols 3 and 4 are unused and 5 is used, 2 is sent and the loop
                // goes on at 5.
                if (i == 3) {
                    while (i < 6 && t.length[size_t(i)] == 0) ++i;
                    putBits(2, unsigned(i - 3) & 3);
                }
            }
        } else {
            putBits(kTBit, 0);
            putBits(kTBit, unsigned(t.single));
        }
        const auto putT = [&](int symbol) { putBits(t.length[size_t(symbol)], t.bits[size_t(symbol)]); };
        putBits(kCBit, unsigned(n));
        for (int i = 0; i < n;) {
            const int k = c.length[size_t(i++)];
            if (k != 0) {
                putT(k + 2);
                continue;
            }
            int zeros = 1;
            while (i < n && c.length[size_t(i)] == 0) ++i, ++zeros;
            if (zeros <= 2) {
                for (int z = 0; z < zeros; ++z) putT(0);
            } else if (zeros <= 18) {
                putT(1);
                // Runs of 3 to 18 fit four bits as 0 to 15. A run of 19 is one zero plus a run of
                // 18, since symbol 2 starts at 20.
                putBits(4, unsigned(zeros - 3));
            } else if (zeros == 19) {
                putT(0);
                putT(1);
                putBits(4, 15);
            } else {
                putT(2);
                putBits(kCBit, unsigned(zeros - 20));
            }
        }
    } else {
        // With one code in the whole block both tables are sent as empty, followed by the code
        // itself; the loop at the end then adds no bits for it.
        putBits(kTBit, 0);
        putBits(kTBit, 0);
        putBits(kCBit, 0);
        putBits(kCBit, unsigned(c.single));
    }
    const Code p = makeCode(pFreq.data(), kNP);
    if (p.single < 0) {
        int pn = kNP;
        while (pn > 0 && p.length[size_t(pn - 1)] == 0) --pn;
        putBits(kPBit, unsigned(pn));
        for (int i = 0; i < pn; ++i) {
            const int k = p.length[size_t(i)];
            if (k <= 6) putBits(3, unsigned(k));
            else putBits(k - 3, (1u << (k - 3)) - 2);
        }
    } else {
        putBits(kPBit, 0);
        putBits(kPBit, unsigned(p.single));
    }
    for (size_t i = 0; i < m_c.size(); ++i) {
        const int symbol = m_c[i];
        putBits(c.length[size_t(symbol)], c.bits[size_t(symbol)]);
        if (symbol < kLiterals) continue;
        const unsigned distance = m_p[i];
        // The code gives the bit length of the distance less one, and its top bit is implied.
        // Distance 100 is held as 99, of 7 bits, so code 7 is followed by 99 - 64 = 35 in 6 bits;
        // 0 and 1 need no further bits.
        const int k = bitLength(distance);
        putBits(p.length[size_t(k)], p.bits[size_t(k)]);
        if (k > 1) putBits(k - 1, distance & ((1u << (k - 1)) - 1));
    }
    m_c.clear();
    m_p.clear();
    flushOut(false);
}

void Lh5Encoder::putBits(int count, unsigned value) {
    if (count <= 0) return;
    // Bits go out highest first. Fewer than 8 remain between calls and at most 16 are added here,
    // so the 64-bit buffer loses none that are still due.
    m_bitBuffer = (m_bitBuffer << count) | (value & ((1u << count) - 1));
    m_bitCount += count;
    while (m_bitCount >= 8) {
        m_bitCount -= 8;
        m_out.append(char((m_bitBuffer >> m_bitCount) & 0xFF));
    }
}

bool Lh5Encoder::flushOut(bool all) {
    if (m_failed) return false;
    if (m_out.isEmpty() || (!all && m_out.size() < kOutChunk)) return true;
    // A refusal is remembered in m_failed, and the sink is not called again.
    if (!m_sink(m_out.constData(), m_out.size())) m_failed = true;
    m_out.clear();
    return !m_failed;
}

}  // namespace lha
