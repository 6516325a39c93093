// Digests, codecs and the stable hash, each beside its anchors (OpenSSL, QByteArray), in the same
// allocation regime: "whole call" figures return a freshly allocated result, as callers get it,
// against anchors that allocate too; "codec alone" figures write into a buffer kept across
// calls, against anchors that do the same, in two regimes: 64 KiB that stay in the caches over
// many calls, and 64 MiB. The heap keeps freed blocks, so the page faults of a first-touch
// 64-256 MiB mapping stay out of every figure. Each figure is our speed over the anchor's.
#include <tzkit/Foundation_Additions/NSData/TzNSDataBase64Encoding.h>
#include <tzkit/Foundation_Additions/NSData/TzNSDataHexadecimalRepresentation.h>
#include <tzkit/Foundation_Additions/NSData/TzPreTigerHash.h>
#include <tzkit/Foundation_Additions/NSData/md5.h>

#include "PairedFigures.h"

#include <benchmark/benchmark.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <QString>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

// 64 << 20 is 67,108,864 bytes, the size of the data for every whole-call figure and of the large
// codec regime.
constexpr qsizetype bigSize = qsizetype(64) << 20;

const QByteArray& bigData()
{
    // Built once on first use and then shared by every figure, so generating it is never part of a
    // measured run.
    static const QByteArray data = [] {
        QByteArray bytes(bigSize, Qt::Uninitialized);
        // A fixed seed and a linear congruential step give the same bytes on every run, so figures
        // from different runs compare the same input.
        std::uint32_t x = 0x12345678;
        for (char& c : bytes) {
            x = x * 1664525 + 1013904223;
            // Only the top byte of each state is kept, since the low bits of such a generator
            // repeat with short periods.
            c = char(x >> 24);
        }
        return bytes;
    }();
    return data;
}

const QByteArray& bigHex()
{
    // 134,217,728 hex digits, two per byte, which the QByteArray and OpenSSL decoders read.
    static const QByteArray hex = bigData().toHex().toUpper();
    return hex;
}
const QString& bigHexText()
{
    // The same digits as UTF-16, 256 MiB, for our decoder.
    static const QString text = QString::fromLatin1(bigHex());
    return text;
}
const QByteArray& bigBase64()
{
    static const QByteArray base64 = bigData().toBase64();
    return base64;
}
const QString& bigBase64Text()
{
    static const QString text = QString::fromLatin1(bigBase64());
    return text;
}

// OpenSSL takes unsigned char pointers, so this views the same bytes without copying them.
const unsigned char* bigBytes()
{
    return reinterpret_cast<const unsigned char*>(bigData().constData());
}

template <typename Work>
tz::bench::Side keeping(Work work)
{
    // DoNotOptimize keeps the result observable so the call is not dropped; the result is
    // destroyed at the end of each call, so its allocation and release are inside the measurement.
    return {[work] { benchmark::DoNotOptimize(work()); }};
}

// A buffer of n elements kept for the whole figure, touched once.
template <typename T>
std::shared_ptr<std::vector<T>> keptBuffer(std::size_t n)
{
    // make_shared value-initializes all n elements, so the pages are touched here during setup and
    // not in the first measured run; the shared_ptr lets every copy of a side's lambda use one
    // buffer.
    return std::make_shared<std::vector<T>>(n);
}

tz::bench::Contenders md5()
{
    const auto digest = std::make_shared<std::array<unsigned char, 16>>();
    // Fetched once outside the measured lambdas and freed by EVP_MD_free when the last copy of the
    // anchor's lambda goes.
    const std::shared_ptr<EVP_MD> md5(EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free);
    return {[=] {
                md5_buffer(bigData().constData(), std::size_t(bigSize), digest->data());
                benchmark::DoNotOptimize(digest->data());
            },
            [=] {
                // Receives the digest length, which is not needed here.
                unsigned int n = 0;
                EVP_Digest(bigData().constData(), std::size_t(bigSize), digest->data(), &n, md5.get(), nullptr);
                benchmark::DoNotOptimize(digest->data());
            }};
}

// Whole call: a fresh result every time, against anchors that allocate too.
tz::bench::Side hexEncodeCall()
{
    return keeping([] { return tz::hexadecimalRepresentation(bigData()); });
}
tz::bench::Side hexEncodeOpenSSLCall()
{
    return keeping([] {
        // Two characters per byte plus the terminating zero; a '\0' separator means none is
        // written between bytes.
        const std::size_t size = std::size_t(2 * bigSize + 1);
        // Left uninitialized, like a fresh result that is about to be overwritten, so the anchor
        // pays for allocation and not for zeroing.
        const auto out = std::make_unique_for_overwrite<char[]>(size);
        std::size_t n = 0;
        OPENSSL_buf2hexstr_ex(out.get(), size, &n, bigBytes(), std::size_t(bigSize), '\0');
        // Returning a byte of the output makes the write observable.
        return out[0];
    });
}
tz::bench::Side hexDecodeCall()
{
    return keeping([] { return tz::dataWithHexadecimalRepresentation(bigHexText()); });
}
tz::bench::Side hexDecodeOpenSSLCall()
{
    return keeping([] {
        // Two digits decode to one byte, so bigSize bytes hold the whole result.
        const auto out = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(bigSize));
        std::size_t n = 0;
        OPENSSL_hexstr2buf_ex(out.get(), std::size_t(bigSize), &n, bigHex().constData(), '\0');
        return out[0];
    });
}
tz::bench::Side base64EncodeCall(quint32 lineLength)
{
    return keeping([lineLength] { return tz::base64EncodingWithLineLength(bigData(), lineLength); });
}
tz::bench::Side base64EncodeOpenSSLCall()
{
    return keeping([] {
        // Four characters per started group of three bytes plus the zero: (67,108,864 + 2) / 3 =
        // 22,369,622 groups, times 4 is 89,478,488, plus 1.
        const auto out = std::make_unique_for_overwrite<unsigned char[]>(std::size_t((bigSize + 2) / 3 * 4 + 1));
        return EVP_EncodeBlock(out.get(), bigBytes(), int(bigSize));
    });
}
tz::bench::Side base64DecodeCall()
{
    return keeping([] { return tz::dataWithBase64EncodedString(bigBase64Text()); });
}
tz::bench::Side base64DecodeOpenSSLCall()
{
    return keeping([] {
        // EVP_DecodeBlock writes 3 bytes for every group, padding included: 67,108,864 leaves 1
        // over modulo 3, so 22,369,622 groups give 67,108,866 bytes, which fits in bigSize + 3.
        const auto out = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(bigSize + 3));
        return EVP_DecodeBlock(out.get(), reinterpret_cast<const unsigned char*>(bigBase64().constData()),
                               int(bigBase64().size()));
    });
}

// Codec alone: the first n bytes of the data (or their text), into buffers kept across calls.
tz::bench::Contenders hexEncodeAlone(qsizetype n)
{
    // Ours writes two UTF-16 units per byte; OpenSSL also needs one more character for its zero.
    const auto out = keptBuffer<char16_t>(std::size_t(2 * n));
    const auto anchorOut = keptBuffer<char>(std::size_t(2 * n + 1));
    return {[=] {
                tz::writeHexadecimal(bigBytes(), n, out->data());
                benchmark::DoNotOptimize(out->data());
            },
            [=] {
                std::size_t length = 0;
                OPENSSL_buf2hexstr_ex(anchorOut->data(), anchorOut->size(), &length, bigBytes(), std::size_t(n), '\0');
                benchmark::DoNotOptimize(anchorOut->data());
            }};
}
tz::bench::Contenders hexDecodeAlone(qsizetype n)
{
    const auto out = keptBuffer<unsigned char>(std::size_t(n + 1));
    const auto anchorOut = keptBuffer<unsigned char>(std::size_t(n));
    // OpenSSL reads up to the terminating zero: a text of its own for a part.
    const QByteArray hex = n == bigSize ? bigHex() : bigHex().first(2 * n);
    const QString text = n == bigSize ? bigHexText() : bigHexText().first(2 * n);
    return {[=] {
                const auto* in = reinterpret_cast<const char16_t*>(text.constData());
                // QString stores UTF-16, so its units can be read as char16_t.
                benchmark::DoNotOptimize(tz::readHexadecimal(in, text.size(), out->data()));
            },
            [=] {
                std::size_t length = 0;
                OPENSSL_hexstr2buf_ex(anchorOut->data(), anchorOut->size(), &length, hex.constData(), '\0');
                benchmark::DoNotOptimize(length);
            }};
}
tz::bench::Contenders base64EncodeAlone(qsizetype n)
{
    const auto out = keptBuffer<char16_t>(std::size_t(tz::base64EncodedLength(n, 0)));
    const auto anchorOut = keptBuffer<unsigned char>(std::size_t((n + 2) / 3 * 4 + 1));
    return {[=] {
                tz::writeBase64(bigBytes(), n, 0, out->data());
                benchmark::DoNotOptimize(out->data());
            },
            [=] { benchmark::DoNotOptimize(EVP_EncodeBlock(anchorOut->data(), bigBytes(), int(n))); }};
}
tz::bench::Contenders base64DecodeAlone(qsizetype n)
{
    const auto out = keptBuffer<unsigned char>(std::size_t(n + 4));
    const auto anchorOut = keptBuffer<unsigned char>(std::size_t(n + 3));
    // The part is encoded on its own, so its text ends in its own padding: 65,536 bytes give
    // 21,846 groups, 87,384 characters, and OpenSSL writes 65,538 bytes, within n + 3.
    const QByteArray base64 = n == bigSize ? bigBase64() : bigData().first(n).toBase64();
    const QString text = QString::fromLatin1(base64);
    return {[=] {
                const auto* in = reinterpret_cast<const char16_t*>(text.constData());
                benchmark::DoNotOptimize(tz::readBase64(in, text.size(), out->data()));
            },
            [=] {
                const auto* in = reinterpret_cast<const unsigned char*>(base64.constData());
                benchmark::DoNotOptimize(EVP_DecodeBlock(anchorOut->data(), in, int(base64.size())));
            }};
}

// The stable hash reads a bounded part: 16 bytes and 64 MiB take the same time.
tz::bench::Contenders preTigerHash()
{
    // The first 16 bytes are copied once when the lambda is made, so only the hash is timed;
    // readOnly means the ratio is only reported.
    return {keeping([] { return tz::preTigerHash(bigData()); }),
            keeping([first = bigData().first(16)] { return tz::preTigerHash(first); })};
}
tz::bench::Contenders tzPreTigerHash()
{
    // The first 64 Mi of the 128 Mi digits, copied once at setup, against 16 of them.
    return {keeping([whole = bigHexText().first(bigSize)] { return tz::tzPreTigerHash(whole); }),
            keeping([first = bigHexText().first(16)] { return tz::tzPreTigerHash(first); })};
}

void addWholeCalls()
{
    using namespace tz::bench;
    // Plain function pointers: the factories and the captureless lambdas below both convert to
    // them.
    const auto add = [](const char* name, Side (*ours)(), Side (*anchor)()) {
        figure(name, atLeast(2), [=] { return Contenders{ours(), anchor()}; });
    };
    add("hex encode, whole call vs QByteArray, 64 MiB", hexEncodeCall,
        [] { return keeping([] { return bigData().toHex(); }); });
    add("hex encode, whole call vs OpenSSL, 64 MiB", hexEncodeCall, hexEncodeOpenSSLCall);
    add("hex decode, whole call vs QByteArray, 64 MiB", hexDecodeCall,
        [] { return keeping([] { return QByteArray::fromHex(bigHex()); }); });
    add("hex decode, whole call vs OpenSSL, 64 MiB", hexDecodeCall, hexDecodeOpenSSLCall);
    const auto toBase64 = [] { return keeping([] { return bigData().toBase64(); }); };
    add("Base64 encode, whole call vs QByteArray, 64 MiB", [] { return base64EncodeCall(0); }, toBase64);
    add("Base64 encode, whole call vs OpenSSL, 64 MiB", [] { return base64EncodeCall(0); }, base64EncodeOpenSSLCall);
    add("Base64 encode, lines of 76, whole call vs QByteArray, 64 MiB", [] { return base64EncodeCall(76); },
        toBase64);
    add("Base64 encode, lines of 76, whole call vs OpenSSL, 64 MiB", [] { return base64EncodeCall(76); },
        base64EncodeOpenSSLCall);
    add("Base64 decode, whole call vs QByteArray, 64 MiB", base64DecodeCall,
        [] { return keeping([] { return QByteArray::fromBase64(bigBase64()); }); });
    add("Base64 decode, whole call vs OpenSSL, 64 MiB", base64DecodeCall, base64DecodeOpenSSLCall);
}

void addCodecsAlone()
{
    using namespace tz::bench;
    // 65,536 bytes, within the caches across repeated calls.
    constexpr qsizetype cached = qsizetype(64) << 10;
    const struct
    {
        const char* name;
        tz::bench::Contenders (*make)(qsizetype);
    } codecs[] = {{"hex encode", hexEncodeAlone},
                  {"hex decode", hexDecodeAlone},
                  {"Base64 encode", base64EncodeAlone},
                  {"Base64 decode", base64DecodeAlone}};
    for (const auto& codec : codecs) {
        const std::string name = std::string(codec.name) + ", codec alone vs OpenSSL, ";
        // Each codec gives two figures, one at each size, each with a fresh pair of kept buffers.
        figure(name + "64 KiB cached", atLeast(2), [make = codec.make] { return make(cached); });
        figure(name + "64 MiB kept buffer", atLeast(2), [make = codec.make] { return make(bigSize); });
    }
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tz::bench;
    // MD5 has a lower goal: at least 0.9 of OpenSSL's speed, where the codecs must be at least
    // twice as fast.
    figure("MD5 vs OpenSSL, 64 MiB", atLeast(0.9), md5);
    addCodecsAlone();
    addWholeCalls();
    figure("stable hash time(64 MiB) / time(16 bytes)", readOnly(), preTigerHash);
    figure("stable text hash time(64 Mi units) / time(16 units)", readOnly(), tzPreTigerHash);
    return runFigures(argc, argv);
}
