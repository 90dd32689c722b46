#include "OryxSampleCodec.h"

#include <QtEndian>

#include <cstring>

namespace {

#if defined(__GNUC__)
#define ORYX_INLINE inline __attribute__((always_inline))
#define ORYX_PREFETCH(address) __builtin_prefetch(address)
#else
#define ORYX_INLINE inline
#define ORYX_PREFETCH(address) ((void)(address))
#endif

// The decoders run over memory-mapped traces in blocks of a few cache lines, asking for the
// bytes a little ahead so that loading overlaps the conversion.
constexpr qsizetype BlockSamples = 64;
constexpr quintptr PrefetchAhead = 8192;
constexpr quintptr CacheLine = 64;

ORYX_INLINE quint32 floatBits(float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

ORYX_INLINE float bitsFloat(quint32 bits)
{
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

ORYX_INLINE void prefetchBlock(const uchar *block, qsizetype bytes)
{
    const quintptr start = reinterpret_cast<quintptr>(block) + PrefetchAhead;
    for (quintptr at = 0; at < quintptr(bytes); at += CacheLine)
        ORYX_PREFETCH(reinterpret_cast<const void *>(start + at));
}

// IBM word: sign, 7-bit base-16 exponent e (excess 64), 24-bit fraction f; its value is
// f * 2^(4e - 280). Converting f to float is exact, and so is scaling it by a power of two as
// long as the result is a normal float or overflows (to infinity, as the IBM conversion wants):
// two multiplications by a = 2^(2e - 140) do that without normalising loops. A lane whose result
// would be a denormal (or a zero from a nonzero fraction) is flagged for ibmExact, which truncates
// where the multiplication would round. a is clamped to the smallest normal; the lanes where
// that matters (e < 7) are far below the float range and therefore flagged.
ORYX_INLINE quint32 ibmFast(quint32 w, quint32 &needsExact)
{
    const qint32 fraction = qint32(w & 0xffffffu);
    const qint32 aBits = qMax(qint32(w & 0x7f000000u) - qint32(13u << 23), qint32(1u << 23));
    const float a = bitsFloat(quint32(aBits));
    const quint32 r = floatBits(float(fraction) * a * a);
    needsExact |= quint32((r & 0x7f800000u) == 0) & quint32(fraction != 0);
    return r | (w & 0x80000000u);
}

// The conversion with truncation everywhere, denormal results included. Converting the fraction
// to float normalises it: its exponent field is 127 plus the index of the top set bit (a
// leading-zero count without a loop), its mantissa the bits below that one. The IEEE exponent E
// adds 4e, rebased. A denormal mantissa is the normalised fraction shifted right by 1 - E,
// truncated; that is done as an exact float scaling by 2^-(1 - E) and a truncating conversion.
ORYX_INLINE quint32 ibmExact(quint32 w)
{
    const quint32 sign = w & 0x80000000u;
    const qint32 fraction = qint32(w & 0xffffffu);
    const quint32 fb = floatBits(float(fraction));
    const qint32 e = qint32(fb >> 23) + qint32((w >> 22) & 0x1fcu) - 280;
    const quint32 mantissa = fb & 0x7fffffu;
    const quint32 normal = (quint32(e) << 23) | mantissa;
    const qint32 shift = qMin(qMax(1 - e, 0), 31);
    const float leading = float(qint32(mantissa | 0x800000u));
    const quint32 denormal = quint32(qint32(leading * bitsFloat(quint32(127 - shift) << 23)));
    const quint32 infinite = 0u - quint32(e >= 255);
    const quint32 small = 0u - quint32(e <= 0);
    const quint32 zero = 0u - quint32(fraction == 0);
    quint32 r = (normal & ~infinite) | (0x7f800000u & infinite);
    r = (r & ~small) | (denormal & small);
    return (r & ~zero) | sign;
}

ORYX_INLINE void decodeIbmKernel(const uchar *src, float *dst, qsizetype n)
{
    for (qsizetype at = 0; at < n; at += BlockSamples) {
        const qsizetype len = qMin(BlockSamples, n - at);
        const uchar *in = src + 4 * at;
        float *out = dst + at;
        prefetchBlock(in, 4 * len);
        quint32 needsExact = 0;
        for (qsizetype i = 0; i < len; ++i) {
            const quint32 bits = ibmFast(qFromBigEndian<quint32>(in + 4 * i), needsExact);
            std::memcpy(out + i, &bits, sizeof bits);
        }
        if (needsExact) {
            for (qsizetype i = 0; i < len; ++i)
                out[i] = bitsFloat(ibmExact(qFromBigEndian<quint32>(in + 4 * i)));
        }
    }
}

struct IeeeSample
{
    static constexpr int Bytes = 4;
    static ORYX_INLINE float decode(const uchar *p)
    {
        return bitsFloat(qFromBigEndian<quint32>(p));
    }
};

struct Int16Sample
{
    static constexpr int Bytes = 2;
    static ORYX_INLINE float decode(const uchar *p) { return float(qFromBigEndian<qint16>(p)); }
};

struct Int8Sample
{
    static constexpr int Bytes = 1;
    static ORYX_INLINE float decode(const uchar *p) { return float(qint8(*p)); }
};

template <typename Sample>
ORYX_INLINE void decodeKernel(const uchar *src, float *dst, qsizetype n)
{
    for (qsizetype at = 0; at < n; at += BlockSamples) {
        const qsizetype len = qMin(BlockSamples, n - at);
        const uchar *in = src + Sample::Bytes * at;
        prefetchBlock(in, Sample::Bytes * len);
        for (qsizetype i = 0; i < len; ++i)
            dst[at + i] = Sample::decode(in + Sample::Bytes * i);
    }
}

using Kernel = void (*)(const uchar *, float *, qsizetype);

// The kernels vectorise only with byte shuffles (SSSE3) and run fastest with AVX2, neither of
// which the baseline x86-64 target has: they are compiled for each (they are always inlined into
// the wrappers below) and chosen once at run time.
#if defined(__GNUC__) && defined(__x86_64__)
template <Kernel K>
__attribute__((target("avx2"))) void onAvx2(const uchar *src, float *dst, qsizetype n)
{
    K(src, dst, n);
}

template <Kernel K>
__attribute__((target("ssse3"))) void onSsse3(const uchar *src, float *dst, qsizetype n)
{
    K(src, dst, n);
}

template <Kernel K>
Kernel forThisCpu()
{
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return onAvx2<K>;
    if (__builtin_cpu_supports("ssse3"))
        return onSsse3<K>;
    return K;
}
#else
template <Kernel K>
Kernel forThisCpu()
{
    return K;
}
#endif

struct Kernels
{
    Kernel ibm = forThisCpu<decodeIbmKernel>();
    Kernel ieee = forThisCpu<decodeKernel<IeeeSample>>();
    Kernel int16 = forThisCpu<decodeKernel<Int16Sample>>();
    Kernel int8 = forThisCpu<decodeKernel<Int8Sample>>();
};

const Kernels &kernels()
{
    static const Kernels chosen;
    return chosen;
}

} // namespace

int OryxSampleCodec::bytesPerSample(int formatCode)
{
    switch (formatCode) {
    case 1:
    case 2:
    case 4:
    case 5:
    case 10:
        return 4;
    case 3:
    case 11:
        return 2;
    case 8:
    case 16:
        return 1;
    case 7:
    case 15:
        return 3;
    case 6:
    case 9:
    case 12:
        return 8;
    default:
        return 0;
    }
}

bool OryxSampleCodec::isReadable(int formatCode)
{
    return formatCode == 1 || formatCode == 3 || formatCode == 5 || formatCode == 8;
}

int OryxSampleCodec::decodedBytes(int formatCode)
{
    return formatCode == 1 || formatCode == 5 ? 4 : formatCode == 3 ? 2 : 1;
}

quint32 OryxSampleCodec::ibmToIeee(quint32 ibm)
{
    return ibmExact(ibm);
}

quint32 OryxSampleCodec::ieeeToIbm(quint32 ieee)
{
    const quint32 sign = ieee & 0x80000000u;
    const int exponent = int((ieee >> 23) & 0xffu);
    quint32 mantissa = ieee & 0x7fffffu;
    if (exponent == 0xff)
        return mantissa ? 0u : (sign | 0x7fffffffu);
    if (exponent == 0 && mantissa == 0)
        return sign;
    // A denormal has no implicit one bit and the exponent of the smallest normal.
    int e = exponent == 0 ? 1 - 126 : exponent - 126;
    if (exponent != 0)
        mantissa |= 0x800000u;
    while (e & 3) {
        ++e;
        mantissa >>= 1;
    }
    return sign | (quint32(e / 4 + 64) << 24) | mantissa;
}

void OryxSampleCodec::decode(const char *src, int formatCode, float *dst, qsizetype n)
{
    if (n <= 0)
        return;
    const uchar *in = reinterpret_cast<const uchar *>(src);
    switch (formatCode) {
    case 1:
        kernels().ibm(in, dst, n);
        break;
    case 5:
        kernels().ieee(in, dst, n);
        break;
    case 3:
        kernels().int16(in, dst, n);
        break;
    default:
        kernels().int8(in, dst, n);
        break;
    }
}

void OryxSampleCodec::decode(const char *src, int formatCode, float *dst, qsizetype count,
                             qsizetype step, int factor)
{
    if (count <= 0 || step <= 0)
        return;
    if (step == 1 && factor == 1) {
        decode(src, formatCode, dst, count);
        return;
    }
    const uchar *in = reinterpret_cast<const uchar *>(src);
    const float scale = float(factor);
    for (qsizetype i = 0; i < count; ++i) {
        const qsizetype at = i * step;
        switch (formatCode) {
        case 1:
            dst[i] = bitsFloat(ibmExact(qFromBigEndian<quint32>(in + 4 * at))) * scale;
            break;
        case 5:
            dst[i] = IeeeSample::decode(in + 4 * at) * scale;
            break;
        case 3:
            dst[i] = float(qint64(qFromBigEndian<qint16>(in + 2 * at)) * factor);
            break;
        default:
            dst[i] = float(qint64(qint8(in[at])) * factor);
            break;
        }
    }
}

void OryxSampleCodec::encode(const float *src, qsizetype n, int formatCode, char *dst)
{
    for (qsizetype i = 0; i < n; ++i) {
        switch (formatCode) {
        case 1:
            qToBigEndian<quint32>(ieeeToIbm(floatBits(src[i])), dst + 4 * i);
            break;
        case 5:
            qToBigEndian<quint32>(floatBits(src[i]), dst + 4 * i);
            break;
        case 3:
            qToBigEndian<qint16>(toInt16(src[i]), dst + 2 * i);
            break;
        default:
            dst[i] = char(toInt8(src[i]));
            break;
        }
    }
}
