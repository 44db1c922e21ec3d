/*
 * Times the project's XTEA and Adler-32 helpers on one 16 KiB patterned buffer, each beside the
 * matching Crypto++ primitive run directly. Every benchmark derives bytes per second from the
 * fixed buffer size and labels which side of the pair it is.
 */
#include "shared/hashhelper.h"
#include "shared/xteahelper.h"

#include <cryptopp/adler32.h>
#include <cryptopp/modes.h>
#include <cryptopp/tea.h>

#include <benchmark/benchmark.h>

#include <vector>

// Each helper benchmark has a "Baseline" twin that does the same work with the bare Crypto++
// primitive on a preallocated buffer; the bytes_per_second of the pair gives our overhead (the
// copy into the result and, for XTEA, the little-endian word conversion).

namespace
{

constexpr int kBufferSize = 16 * 1024;

// A fixed pattern that is not all one value, so every run and every benchmark processes identical
// input.
QByteArray benchmarkData()
{
    QByteArray data(kBufferSize, '\0');
    for (int i = 0; i < data.size(); ++i)
    {
        data[i] = static_cast<char>((i * 131 + 7) & 0xff);
    }
    return data;
}

const unsigned char kKey[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};

// Bytes processed is the iteration count times the full buffer, so both sides of each pair are
// scaled alike.
void setBytes(benchmark::State& state, const char* label)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * kBufferSize);
    state.SetLabel(label);
}

void BM_XteaEncrypt_Ours(benchmark::State& state)
{
    shared::TXteaHelper helper(1);
    helper.setKey(QByteArray(reinterpret_cast<const char*>(kKey), 16));
    const QByteArray plain = benchmarkData();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(helper.encrypt(plain));
    }
    setBytes(state, "ours");
}

void BM_XteaEncrypt_Baseline(benchmark::State& state)
{
    // ECB over the whole 16 KiB, a multiple of XTEA's 8-byte block, so a single ProcessData call
    // covers the buffer with no padding.
    CryptoPP::ECB_Mode<CryptoPP::XTEA>::Encryption cipher(kKey, sizeof(kKey));
    const QByteArray plain = benchmarkData();
    std::vector<unsigned char> out(kBufferSize);
    for (auto _ : state)
    {
        cipher.ProcessData(out.data(), reinterpret_cast<const unsigned char*>(plain.constData()),
                           kBufferSize);
        benchmark::DoNotOptimize(out.data());
        // ClobberMemory makes the writes to out count as observed, so the compiler cannot drop the
        // cipher work as unused.
        benchmark::ClobberMemory();
    }
    setBytes(state, "baseline: bare Crypto++ ECB XTEA");
}

void BM_XteaDecrypt_Ours(benchmark::State& state)
{
    shared::TXteaHelper helper(1);
    helper.setKey(QByteArray(reinterpret_cast<const char*>(kKey), 16));
    // The helper decrypts its own ciphertext while the baseline decrypts the plain pattern. XTEA
    // does the same rounds whatever the bytes are, so the pair stays comparable.
    const QByteArray cipherText = helper.encrypt(benchmarkData());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(helper.decrypt(cipherText));
    }
    setBytes(state, "ours");
}

void BM_XteaDecrypt_Baseline(benchmark::State& state)
{
    CryptoPP::ECB_Mode<CryptoPP::XTEA>::Decryption cipher(kKey, sizeof(kKey));
    const QByteArray cipherText = benchmarkData();
    std::vector<unsigned char> out(kBufferSize);
    for (auto _ : state)
    {
        cipher.ProcessData(out.data(), reinterpret_cast<const unsigned char*>(cipherText.constData()),
                           kBufferSize);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    setBytes(state, "baseline: bare Crypto++ ECB XTEA");
}

void BM_Adler32_Ours(benchmark::State& state)
{
    shared::THashHelper helper;
    const QByteArray data = benchmarkData();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(helper.adler32(data));
    }
    setBytes(state, "ours");
}

void BM_Adler32_Baseline(benchmark::State& state)
{
    const QByteArray data = benchmarkData();
    unsigned char digest[CryptoPP::Adler32::DIGESTSIZE];
    for (auto _ : state)
    {
        // A new Adler32 object each iteration, so every digest starts from the initial state
        // rather than continuing the previous sum.
        CryptoPP::Adler32().CalculateDigest(digest, reinterpret_cast<const unsigned char*>(data.constData()),
                                            kBufferSize);
        benchmark::DoNotOptimize(digest);
        benchmark::ClobberMemory();
    }
    setBytes(state, "baseline: bare Crypto++ Adler32");
}

} // namespace

BENCHMARK(BM_XteaEncrypt_Ours);
BENCHMARK(BM_XteaEncrypt_Baseline);
BENCHMARK(BM_XteaDecrypt_Ours);
BENCHMARK(BM_XteaDecrypt_Baseline);
BENCHMARK(BM_Adler32_Ours);
BENCHMARK(BM_Adler32_Baseline);
