/*
 * Unpacks DEFLATE data block by block and computes the two checksums used around it. inflateZlib
 * checks the two-byte header, hands the rest to inflateRaw and then compares the Adler-32 of the
 * new bytes. inflateRaw drives one Decoder, whose loop reads a block header and takes the stored,
 * fixed or dynamic path; the last two supply Huffman tables to a shared symbol loop. The first
 * error stops the work, and output appended before it stays in the caller's buffer.
 */
#include "Inflate.h"

#include <array>

namespace cz {

namespace {

constexpr int kMaxBits = 15;
constexpr int kMaxLitLen = 286, kMaxDist = 30, kMaxCodeLengths = 19;

// A canonical Huffman code: how many codes of each length, and the symbols in
// code order. Decoding walks the lengths one bit at a time (codes are short and
// the streams are small, so no lookup table is needed).
struct Huffman {
    std::array<std::uint16_t, kMaxBits + 1> count{};
    // The 316 slots also hold the 288 symbols of the fixed table, two more than kMaxLitLen.
    std::array<std::uint16_t, kMaxLitLen + kMaxDist> symbol{};
};

// State of one stream, made for a single run. It keeps a view of the input and a reference to the
// output, so both must outlive it.
class Decoder {
public:
    Decoder(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxOut)
        : in_(in), out_(out), maxOut_(maxOut), start_(out.size()) {}

    bool run(std::string& error) {
        bool last = false;
        while (!last && ok()) {
            last = bits(1) == 1;
            switch (bits(2)) {
                case 0:
                    stored();
                    break;
                case 1:
                    fixed();
                    break;
                case 2:
                    dynamic();
                    break;
                default:
                    fail("malformed deflate data: invalid block type");
            }
        }
        // A block cut short can return without a message, because zeros stood in for the absent
        // input. This check turns that into a failure.
        if (ok() && overrun_) fail("deflate data ends early");
        if (!ok()) error = error_;
        return ok();
    }
    std::size_t used() const { return pos_; }

private:
    // An empty message means success, so the text given to fail must not be empty.
    bool ok() const { return error_.empty(); }
    void fail(const char* message) {
        if (ok()) error_ = message;
    }

    // Reads past the end count as zeros and mark the stream as cut short, so the
    // loops need no check of their own on every bit.
    int bits(int need) {
        // Bits are taken lowest first, and bytes are fetched only when needed, so fewer than 8
        // bits stay buffered between calls. With 3 bits left and a need of 5, one byte goes in
        // above them, 5 bits are returned and 6 remain. A need of 0 reads nothing and gives 0,
        // which the extra-bit tables rely on.
        std::uint32_t value = bitBuf_;
        while (bitCount_ < need) {
            std::uint32_t byte = 0;
            if (pos_ < in_.size())
                byte = in_[pos_++];
            else
                overrun_ = true;
            value |= byte << bitCount_;
            bitCount_ += 8;
        }
        bitBuf_ = value >> need;
        bitCount_ -= need;
        return int(value & ((1u << need) - 1));
    }

    bool room(std::size_t n) {
        // maxOut_ bounds the whole buffer, bytes present at the start included. The size test
        // comes first so that the subtraction cannot wrap.
        if (out_.size() > maxOut_ || n > maxOut_ - out_.size()) {
            fail("deflate data unpacks to more than the allowed size");
            return false;
        }
        return true;
    }

    void stored() {
        // Stored data starts on a byte boundary. The leftover bits all belong to the byte before
        // pos_, so dropping them is enough to align.
        bitBuf_ = 0;
        bitCount_ = 0;
        if (in_.size() - pos_ < 4) {
            overrun_ = true;
            fail("deflate data ends early");
            return;
        }
        unsigned len = in_[pos_] | in_[pos_ + 1] << 8;
        unsigned nlen = in_[pos_ + 2] | in_[pos_ + 3] << 8;
        pos_ += 4;
        // The second length is the complement of the first: bytes 05 00 FA FF give len 5 and nlen
        // 0xFFFA, whose inverted low 16 bits are 5 again.
        if (len != (~nlen & 0xFFFF)) return fail("malformed deflate data: stored block length check");
        if (in_.size() - pos_ < len) {
            overrun_ = true;
            return fail("deflate data ends early");
        }
        if (!room(len)) return;
        out_.insert(out_.end(), in_.begin() + pos_, in_.begin() + pos_ + len);
        pos_ += len;
    }

    int decode(const Huffman& h) {
        // `first` is the lowest code of the current length, `index` the place of its symbol. With
        // lengths 1, 2, 2 for symbols 0 to 2, the bits 1, 0 miss at length 1, leave first at 2 and
        // index at 1, and match at length 2 as symbol[1 + 0], which is symbol 1. A match may rest
        // on made-up zero bits, so callers test overrun_ as well as ok().
        int code = 0, first = 0, index = 0;
        for (int len = 1; len <= kMaxBits; ++len) {
            code |= bits(1);
            int count = h.count[len];
            if (code - count < first) return h.symbol[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
            if (overrun_) break;
        }
        fail(overrun_ ? "deflate data ends early" : "malformed deflate data: invalid code");
        return -1;
    }

    // False for an over-subscribed set of lengths; an incomplete one is allowed
    // only where DEFLATE allows it (a single distance code), which `decode` reports
    // as an invalid code if a missing code is met.
    static bool build(Huffman& h, const std::uint8_t* lengths, int n, bool& complete) {
        h.count.fill(0);
        for (int s = 0; s < n; ++s) ++h.count[lengths[s]];
        if (h.count[0] == n) {
            complete = false;
            return true;
        }
        // `left` counts the codes still free, doubling with each added bit. Lengths 1, 2, 2 give 2
        // - 1 = 1, then 2 - 2 = 0, a complete code; three codes of length 1 give -1 and are
        // refused.
        int left = 1;
        for (int len = 1; len <= kMaxBits; ++len) {
            left <<= 1;
            left -= h.count[len];
            if (left < 0) return false;
        }
        std::array<std::uint16_t, kMaxBits + 1> offs{};
        // offs[len] is the slot of the first symbol of that length. Placing symbols in rising
        // order then sorts them by length and, within a length, by value, which is the order of
        // canonical codes.
        for (int len = 1; len < kMaxBits; ++len) offs[len + 1] = offs[len] + h.count[len];
        for (int s = 0; s < n; ++s)
            if (lengths[s] != 0) h.symbol[offs[lengths[s]]++] = std::uint16_t(s);
        complete = left == 0;
        return true;
    }

    void codes(const Huffman& lit, const Huffman& dist) {
        static constexpr std::uint16_t kLenBase[] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                                     31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::uint8_t kLenExtra[] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static constexpr std::uint16_t kDistBase[] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                                      33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                                      1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static constexpr std::uint8_t kDistExtra[] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                      6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int sym = decode(lit);
            if (!ok() || overrun_) return;
            if (sym < 256) {
                if (!room(1)) return;
                out_.push_back(std::uint8_t(sym));
                continue;
            }
            if (sym == 256) return;
            sym -= 257;
            // Symbols 286 and 287 have codes in the fixed table but no length; they arrive here as
            // 29 and 30.
            if (sym >= 29) return fail("malformed deflate data: invalid length code");
            // Symbol 266 becomes 9: base 13 plus one extra bit, so a length of 13 or 14. These
            // bits come before the distance code in the stream and must be read first.
            std::size_t len = kLenBase[sym] + bits(kLenExtra[sym]);
            int dsym = decode(dist);
            if (!ok() || overrun_) return;
            if (dsym >= 30) return fail("malformed deflate data: invalid distance code");
            std::size_t distance = kDistBase[dsym] + bits(kDistExtra[dsym]);
            // Only bytes unpacked by this decoder can be copied, not what the caller already had
            // in the buffer.
            if (distance > out_.size() - start_) return fail("malformed deflate data: distance too far back");
            if (!room(len)) return;
            std::size_t from = out_.size() - distance;
            // Source and target may overlap, so the copy goes byte by byte: distance 1 with length
            // 5 repeats the last byte five times.
            for (std::size_t i = 0; i < len; ++i) out_.push_back(out_[from + i]);
        }
    }

    void fixed() {
        static const auto tables = [] {
            std::pair<Huffman, Huffman> t;
            std::uint8_t lengths[288];
            int s = 0;
            for (; s < 144; ++s) lengths[s] = 8;
            for (; s < 256; ++s) lengths[s] = 9;
            for (; s < 280; ++s) lengths[s] = 7;
            for (; s < 288; ++s) lengths[s] = 8;
            // All 288 lengths count: the two unused symbols shift the 9-bit codes.
            bool complete = false;
            build(t.first, lengths, 288, complete);
            // Fills 30 of the 32 five-bit codes; the other two match nothing and decode reports
            // them.
            for (s = 0; s < kMaxDist; ++s) lengths[s] = 5;
            build(t.second, lengths, kMaxDist, complete);
            return t;
        }();
        codes(tables.first, tables.second);
    }

    void dynamic() {
        // The counts stand in the stream in this order, and each declarator is finished before the
        // next begins, so the reads keep it.
        int nlen = bits(5) + 257, ndist = bits(5) + 1, ncode = bits(4) + 4;
        if (nlen > kMaxLitLen || ndist > kMaxDist) return fail("malformed deflate data: too many codes");
        static constexpr std::uint8_t kOrder[kMaxCodeLengths] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                                 11, 4,  12, 3, 13, 2, 14, 1, 15};
        // Used twice: first for the lengths of the code-length code, then, once lencode is built
        // from them, overwritten with the literal and distance lengths back to back.
        std::uint8_t lengths[kMaxLitLen + kMaxDist] = {};
        for (int i = 0; i < ncode; ++i) lengths[kOrder[i]] = std::uint8_t(bits(3));
        Huffman lencode;
        bool complete = false;
        if (!build(lencode, lengths, kMaxCodeLengths, complete) || !complete)
            return fail("malformed deflate data: invalid code lengths");
        // Both sets are read as one run, so a repeat may start among the literal lengths and carry
        // on into the distance lengths.
        for (int index = 0; index < nlen + ndist;) {
            int sym = decode(lencode);
            if (!ok() || overrun_) return;
            if (sym < 16) {
                lengths[index++] = std::uint8_t(sym);
                continue;
            }
            int repeat = 0;
            std::uint8_t len = 0;
            if (sym == 16) {
                if (index == 0) return fail("malformed deflate data: repeat with no previous length");
                len = lengths[index - 1];
                repeat = 3 + bits(2);
            } else if (sym == 17) {
                repeat = 3 + bits(3);
            } else {
                repeat = 11 + bits(7);
            }
            if (index + repeat > nlen + ndist) return fail("malformed deflate data: too many lengths");
            while (repeat--) lengths[index++] = len;
        }
        if (lengths[256] == 0) return fail("malformed deflate data: no end-of-block code");
        Huffman lit, dist;
        if (!build(lit, lengths, nlen, complete) || (!complete && nlen - lit.count[0] != 1))
            return fail("malformed deflate data: invalid literal/length code");
        // An incomplete distance code passes with one symbol or none, as a block of literals alone
        // needs no distances.
        if (!build(dist, lengths + nlen, ndist, complete) || (!complete && ndist - dist.count[0] > 1))
            return fail("malformed deflate data: invalid distance code");
        codes(lit, dist);
    }

    std::span<const std::uint8_t> in_;
    std::vector<std::uint8_t>& out_;
    std::size_t maxOut_, start_;
    std::size_t pos_ = 0;
    std::uint32_t bitBuf_ = 0;
    int bitCount_ = 0;
    bool overrun_ = false;
    std::string error_;
};

std::uint32_t adler32(std::span<const std::uint8_t> bytes) {
    std::uint32_t a = 1, b = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        // 5552 bytes is the longest run before the sums can overflow 32 bits.
        std::size_t end = std::min(bytes.size(), i + 5552);
        for (; i < end; ++i) {
            a += bytes[i];
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

}  // namespace

bool inflateRaw(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxOut,
                std::string& error, std::size_t* used) {
    Decoder d(in, out, maxOut);
    bool ok = d.run(error);
    // Set on failure too. A partly read last byte counts as used.
    if (used) *used = d.used();
    return ok;
}

bool inflateZlib(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& out, std::size_t maxOut,
                 std::string& error) {
    if (in.size() < 6) {
        error = "zlib data ends early";
        return false;
    }
    // The two bytes, read as one big-endian number, must divide by 31: 0x78 0x9C is 30876, or 31 *
    // 996.
    if ((in[0] & 0x0F) != 8 || (in[0] >> 4) > 7 || (in[0] << 8 | in[1]) % 31 != 0 || (in[1] & 0x20)) {
        error = "malformed zlib header";
        return false;
    }
    // The buffer may already hold data, and the checksum covers only what is added from here on.
    const std::size_t start = out.size();
    std::size_t used = 0;
    if (!inflateRaw(in.subspan(2), out, maxOut, error, &used)) return false;
    std::size_t at = 2 + used;
    if (in.size() - at < 4) {
        error = "zlib data ends early";
        return false;
    }
    std::uint32_t want =
        std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 | std::uint32_t(in[at + 2]) << 8 | in[at + 3];
    if (adler32(std::span(out).subspan(start)) != want) {
        error = "zlib data damaged: Adler-32 mismatch";
        return false;
    }
    return true;
}

std::uint32_t crc32(std::span<const std::uint8_t> bytes, std::uint32_t crc) {
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            // Each entry is one byte value pushed through eight shift steps: 128 shifts down to 1
            // in seven, and the eighth yields 0xEDB88320.
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting here undoes the inversion of the previous result, which is what lets a running sum
    // continue.
    crc = ~crc;
    for (std::uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace cz
