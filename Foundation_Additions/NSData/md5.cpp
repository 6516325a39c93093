/*
 * Computes MD5 digests the same way on any processor. md5_buffer hands the input's whole 64-byte
 * blocks to md5_process_block, which runs compress on each in order, then builds one or two padded
 * tail blocks holding a 0x80 marker and the bit length, and md5_read_ctx writes the four state
 * words out. The context carries only those four words, so md5_init_ctx must run before the first
 * block, and direct callers of md5_process_block must do their own padding. Byte order is fixed by
 * loadLE and storeLE rather than by the machine.
 */
#include <tzkit/Foundation_Additions/NSData/md5.h>

#include <cstring>

namespace {

inline std::uint32_t loadLE(const unsigned char* p)
{
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

inline void storeLE(unsigned char* p, std::uint32_t v)
{
    p[0] = static_cast<unsigned char>(v);
    p[1] = static_cast<unsigned char>(v >> 8);
    p[2] = static_cast<unsigned char>(v >> 16);
    p[3] = static_cast<unsigned char>(v >> 24);
}

inline std::uint32_t rotl(std::uint32_t x, int s)
{
    // Every shift amount used below lies between 4 and 23, so neither x << s nor x >> (32 - s)
    // shifts by the full 32 bits.
    return (x << s) | (x >> (32 - s));
}

// One step is a = b + ((a + f(b, c, d) + x + t) <<< s), with b the result of the step before.
// The sums are written so that little waits for b: a + x + t and the parts of f without b are
// ready early (G as (b & d) + (c & ~d), whose halves have no bits in common).
#define MD5_F(a, b, c, d, x, t, s) a = b + rotl(a + (x) + (t) + (d ^ (b & (c ^ d))), s)
#define MD5_G(a, b, c, d, x, t, s) a = b + rotl(a + (x) + (t) + (c & ~d) + (b & d), s)
#define MD5_H(a, b, c, d, x, t, s) a = b + rotl(a + (x) + (t) + (b ^ (c ^ d)), s)
#define MD5_I(a, b, c, d, x, t, s) a = b + rotl(a + (x) + (t) + (c ^ (b | ~d)), s)

// Compresses one 64-byte block into the state: four rounds of sixteen steps, each step passing the
// roles of a, b, c, d along by one so that it updates the word after the one the step before
// wrote.
void compress(const unsigned char* p, md5_ctx* ctx)
{
    std::uint32_t X[16];
    for (int i = 0; i < 16; ++i)
        X[i] = loadLE(p + 4 * i);
    std::uint32_t a = ctx->A, b = ctx->B, c = ctx->C, d = ctx->D;

    MD5_F(a, b, c, d, X[0], 0xd76aa478, 7);
    MD5_F(d, a, b, c, X[1], 0xe8c7b756, 12);
    MD5_F(c, d, a, b, X[2], 0x242070db, 17);
    MD5_F(b, c, d, a, X[3], 0xc1bdceee, 22);
    MD5_F(a, b, c, d, X[4], 0xf57c0faf, 7);
    MD5_F(d, a, b, c, X[5], 0x4787c62a, 12);
    MD5_F(c, d, a, b, X[6], 0xa8304613, 17);
    MD5_F(b, c, d, a, X[7], 0xfd469501, 22);
    MD5_F(a, b, c, d, X[8], 0x698098d8, 7);
    MD5_F(d, a, b, c, X[9], 0x8b44f7af, 12);
    MD5_F(c, d, a, b, X[10], 0xffff5bb1, 17);
    MD5_F(b, c, d, a, X[11], 0x895cd7be, 22);
    MD5_F(a, b, c, d, X[12], 0x6b901122, 7);
    MD5_F(d, a, b, c, X[13], 0xfd987193, 12);
    MD5_F(c, d, a, b, X[14], 0xa679438e, 17);
    MD5_F(b, c, d, a, X[15], 0x49b40821, 22);

    MD5_G(a, b, c, d, X[1], 0xf61e2562, 5);
    MD5_G(d, a, b, c, X[6], 0xc040b340, 9);
    MD5_G(c, d, a, b, X[11], 0x265e5a51, 14);
    MD5_G(b, c, d, a, X[0], 0xe9b6c7aa, 20);
    MD5_G(a, b, c, d, X[5], 0xd62f105d, 5);
    MD5_G(d, a, b, c, X[10], 0x02441453, 9);
    MD5_G(c, d, a, b, X[15], 0xd8a1e681, 14);
    MD5_G(b, c, d, a, X[4], 0xe7d3fbc8, 20);
    MD5_G(a, b, c, d, X[9], 0x21e1cde6, 5);
    MD5_G(d, a, b, c, X[14], 0xc33707d6, 9);
    MD5_G(c, d, a, b, X[3], 0xf4d50d87, 14);
    MD5_G(b, c, d, a, X[8], 0x455a14ed, 20);
    MD5_G(a, b, c, d, X[13], 0xa9e3e905, 5);
    MD5_G(d, a, b, c, X[2], 0xfcefa3f8, 9);
    MD5_G(c, d, a, b, X[7], 0x676f02d9, 14);
    MD5_G(b, c, d, a, X[12], 0x8d2a4c8a, 20);

    MD5_H(a, b, c, d, X[5], 0xfffa3942, 4);
    MD5_H(d, a, b, c, X[8], 0x8771f681, 11);
    MD5_H(c, d, a, b, X[11], 0x6d9d6122, 16);
    MD5_H(b, c, d, a, X[14], 0xfde5380c, 23);
    MD5_H(a, b, c, d, X[1], 0xa4beea44, 4);
    MD5_H(d, a, b, c, X[4], 0x4bdecfa9, 11);
    MD5_H(c, d, a, b, X[7], 0xf6bb4b60, 16);
    MD5_H(b, c, d, a, X[10], 0xbebfbc70, 23);
    MD5_H(a, b, c, d, X[13], 0x289b7ec6, 4);
    MD5_H(d, a, b, c, X[0], 0xeaa127fa, 11);
    MD5_H(c, d, a, b, X[3], 0xd4ef3085, 16);
    MD5_H(b, c, d, a, X[6], 0x04881d05, 23);
    MD5_H(a, b, c, d, X[9], 0xd9d4d039, 4);
    MD5_H(d, a, b, c, X[12], 0xe6db99e5, 11);
    MD5_H(c, d, a, b, X[15], 0x1fa27cf8, 16);
    MD5_H(b, c, d, a, X[2], 0xc4ac5665, 23);

    MD5_I(a, b, c, d, X[0], 0xf4292244, 6);
    MD5_I(d, a, b, c, X[7], 0x432aff97, 10);
    MD5_I(c, d, a, b, X[14], 0xab9423a7, 15);
    MD5_I(b, c, d, a, X[5], 0xfc93a039, 21);
    MD5_I(a, b, c, d, X[12], 0x655b59c3, 6);
    MD5_I(d, a, b, c, X[3], 0x8f0ccc92, 10);
    MD5_I(c, d, a, b, X[10], 0xffeff47d, 15);
    MD5_I(b, c, d, a, X[1], 0x85845dd1, 21);
    MD5_I(a, b, c, d, X[8], 0x6fa87e4f, 6);
    MD5_I(d, a, b, c, X[15], 0xfe2ce6e0, 10);
    MD5_I(c, d, a, b, X[6], 0xa3014314, 15);
    MD5_I(b, c, d, a, X[13], 0x4e0811a1, 21);
    MD5_I(a, b, c, d, X[4], 0xf7537e82, 6);
    MD5_I(d, a, b, c, X[11], 0xbd3af235, 10);
    MD5_I(c, d, a, b, X[2], 0x2ad7d2bb, 15);
    MD5_I(b, c, d, a, X[9], 0xeb86d391, 21);

    // The block's result is added to the state it started from, wrapping modulo 2^32; the next
    // block builds on this sum.
    ctx->A += a;
    ctx->B += b;
    ctx->C += c;
    ctx->D += d;
}

#undef MD5_F
#undef MD5_G
#undef MD5_H
#undef MD5_I

} // namespace

// Any state already in ctx is overwritten, so a context can be reused by calling this again.
md5_ctx* md5_init_ctx(md5_ctx* ctx)
{
    ctx->A = 0x67452301;
    ctx->B = 0xefcdab89;
    ctx->C = 0x98badcfe;
    ctx->D = 0x10325476;
    return ctx;
}

void md5_process_block(const void* buffer, std::size_t len, md5_ctx* ctx)
{
    const auto* p = static_cast<const unsigned char*>(buffer);
    // Each pass compresses the next 64 bytes in order; a len of 0 compresses nothing and leaves
    // the state as it was.
    for (const unsigned char* end = p + len; p < end; p += 64)
        compress(p, ctx);
}

void* md5_read_ctx(const md5_ctx* ctx, void* resbuf)
{
    auto* out = static_cast<unsigned char*>(resbuf);
    storeLE(out, ctx->A);
    storeLE(out + 4, ctx->B);
    storeLE(out + 8, ctx->C);
    storeLE(out + 12, ctx->D);
    return resbuf;
}

void* md5_buffer(const char* buffer, std::size_t len, void* resblock)
{
    md5_ctx ctx;
    md5_init_ctx(&ctx);
    // Rounds len down to a multiple of 64: for len 150, whole is 128 and the 22 bytes left over go
    // to the tail.
    const std::size_t whole = len & ~std::size_t(63);
    if (whole)
        md5_process_block(buffer, whole, &ctx);

    // Zero-filled, so the padding after the marker needs no extra writes; rest is below 64, so
    // tail[rest] is always in range.
    unsigned char tail[128] = {};
    const std::size_t rest = len - whole;
    if (rest)
        std::memcpy(tail, buffer + whole, rest);
    tail[rest] = 0x80;
    // The bit length takes the last 8 bytes of a block. With rest 22 it fits in one block (marker
    // at 22, length at 56..63); with rest 60 the marker at 60 leaves no room, so a second block
    // follows and the length goes at 120..127.
    const std::size_t padded = rest < 56 ? 64 : 128;
    // Together these two words store len * 8 as a 64-bit little-endian count: the low word keeps
    // len << 3, and the high word takes the bits that shift out past bit 31; len 150 gives 1200
    // and 0.
    storeLE(tail + padded - 8, static_cast<std::uint32_t>(len << 3));
    storeLE(tail + padded - 4, static_cast<std::uint32_t>(static_cast<std::uint64_t>(len) >> 29));
    md5_process_block(tail, padded, &ctx);
    return md5_read_ctx(&ctx, resblock);
}
