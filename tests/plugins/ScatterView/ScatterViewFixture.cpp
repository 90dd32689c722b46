/*
 * Builds first-break files for the density plot's tests. pick and file only fill in fields.
 * twoRefractors generates the same synthetic survey on each run from a fixed seed.
 */
#include "ScatterViewFixture.h"

#include <algorithm>
#include <random>

KvFbRecord ScatterViewFixture::pick(qint32 offset, float time, qint32 status)
{
    KvFbRecord record;
    record.offset = offset;
    record.fb_time = time;
    record.status = status;
    return record;
}

KvFbFile ScatterViewFixture::file(qint32 minOff, qint32 maxOff,
                                  const QVector<KvFbRecord> &records)
{
    KvFbFile f;
    f.minOff = minOff;
    f.maxOff = maxOff;
    f.records = records;
    return f;
}

KvFbFile ScatterViewFixture::twoRefractors()
{
    constexpr int Shots = 48;
    constexpr int Channels = 120;
    // The draws come in a fixed order: scatter and oneIn for every record, anyTime only for error
    // picks. Reordering them changes every later pick.
    std::mt19937 random(48);
    std::normal_distribution<float> scatter(0.0f, 3.0f);
    std::uniform_real_distribution<float> anyTime(0.0f, 800.0f);
    std::uniform_int_distribution<int> oneIn(0, 19);
    KvFbFile f;
    f.minOff = 0;
    f.maxOff = 3100;
    for (int s = 0; s < Shots; ++s) {
        for (int c = 0; c < Channels; ++c) {
            // For example, s=3 and c=0 give 25+9=34 m; the largest, s=7 and c=119, give 3021 m.
            const int distance = 25 * (c + 1) + 3 * (s % 8);
            // Odd shots lie on the negative side of the source.
            KvFbRecord r = pick(s % 2 ? -distance : distance, 0.0f);
            r.ffid = 100 + s;
            r.channel = c + 1;
            r.trace_no = s * Channels + c + 1;
            const float direct = distance / 1.8f;
            const float refracted = 40.0f + distance / 4.5f;
            // The two arrivals cross where d/1.8 = 40+d/4.5, at d=120 m. At 25 m the direct time
            // of 13.9 ms wins over the refracted 45.6 ms. The time is clamped at 0 when the
            // scatter is negative.
            r.fb_time = std::max(0.0f, std::min(direct, refracted) + scatter(random));
            // The range 0 to 19 gives a chance of one in twenty.
            if (oneIn(random) == 0) {
                r.status = 2;
                r.fb_time = anyTime(random);
            }
            f.records.append(r);
        }
    }
    return f;
}
