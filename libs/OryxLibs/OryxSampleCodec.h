#ifndef ORYXSAMPLECODEC_H
#define ORYXSAMPLECODEC_H

#include "OryxLibsGlobal.h"

//! SEG-Y sample formats: big-endian samples to floats and back.
//!
//! Format codes: 1 IBM float, 2 int32, 3 int16, 4 fixed point with gain, 5 IEEE float, 8 int8,
//! and the other codes of SEG-Y rev 2, which are sized but not decoded. The decoders read codes
//! 1, 3 and 5 as such and every other code as 1-byte integers; the callers that need a readable
//! code check it with isReadable first.
class ORYXLIBS_EXPORT OryxSampleCodec
{
public:
    //! Bytes one sample takes, as SEG-Y rev 2 sizes the code: 4 for 1, 2, 4, 5 and 10, 2 for 3
    //! and 11, 1 for 8 and 16, 3 for 7 and 15, 8 for 6, 9 and 12; 0 for any other code.
    static int bytesPerSample(int formatCode);

    //! Whether samples of this code can be decoded and written: 1, 3, 5 and 8.
    static bool isReadable(int formatCode);

    //! Bytes one sample takes as the decoders read the code: 4 for 1 and 5, 2 for 3, else 1.
    static int decodedBytes(int formatCode);

    //! IBM single precision to IEEE bits. Surplus fraction bits are truncated; words beyond the
    //! IEEE range give a signed infinity, words below it a denormal or a signed zero.
    static quint32 ibmToIeee(quint32 ibm);

    //! IEEE bits to IBM single precision, truncating. Zeros keep their sign, denormals are
    //! converted by value, infinities give the largest IBM magnitude and NaN gives 0.
    static quint32 ieeeToIbm(quint32 ieee);

    //! Decodes n big-endian samples from src into dst.
    static void decode(const char *src, int formatCode, float *dst, qsizetype n);

    //! Decodes samples 0, step, 2 * step, ... (count of them) multiplied by factor: an integer
    //! sample is multiplied as an integer, a float sample as a float.
    static void decode(const char *src, int formatCode, float *dst, qsizetype count,
                       qsizetype step, int factor);

    //! Encodes n samples big-endian in code 1, 3, 5 or 8 (any other code as 8). Integer codes
    //! truncate toward zero and saturate to the type's range; NaN stores 0.
    static void encode(const float *src, qsizetype n, int formatCode, char *dst);

    //! Saturating conversions of the integer codes (truncation toward zero; NaN gives 0).
    //! Inline, so that loops over many samples can convert several at once.
    static qint16 toInt16(float value) { return saturated<qint16, -32768, 32767>(value); }
    static qint8 toInt8(float value) { return saturated<qint8, -128, 127>(value); }

private:
    template <typename Integer, int Lowest, int Highest>
    static Integer saturated(float value)
    {
        if (!(value == value))
            return 0;
        if (value <= float(Lowest))
            return Integer(Lowest);
        if (value >= float(Highest))
            return Integer(Highest);
        return Integer(value);
    }
};

#endif
