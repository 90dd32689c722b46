#ifndef ORYXDATA_H
#define ORYXDATA_H

#include "OryxFileRecords.h"
#include "OryxGeometryRecords.h"
#include "OryxLibsGlobal.h"

#include <QFile>
#include <QVector>

#include <memory>

class OryxDataPrivate;

//! Reader of a YDF trace-data file: a 64-byte header, the source table (sgeo), the receiver
//! table (rgeo), one trHdryd a trace, then each trace's stored samples (1 byte each for sample
//! code 8, 2 bytes for any other code), all little-endian.
//!
//! Wraps a QFile that the caller opened and keeps owning; the base QFile is never opened. The
//! header is read once at construction. A file whose header counts more records than the file
//! holds is not valid (errorString() says why) and gives no records. Sample reads take the
//! byte position of a trace's first stored sample from the caller and store nothing when the
//! samples are not inside the file's sample data or the output is too short for them.
class ORYXLIBS_EXPORT OryxData : public QFile
{
    Q_OBJECT

public:
    static constexpr int HeaderBytes = 64;
    static constexpr int SourceBytes = 36;
    static constexpr int GroupBytes = 28;
    static constexpr int TraceBytes = 24;

    //! The parent is not used: the creator destroys the object.
    explicit OryxData(QFile *file, QObject *parent = nullptr);
    ~OryxData() override;

    bool isValid() const;

    // The header as read at construction.
    int sources() const;
    int groups() const;
    int totalTrs() const;
    short samRate() const;
    short startTime() const;
    short trSamples() const;
    signed char ydCode() const;
    signed char pickPol() const;
    signed char ydfVer() const;
    int absMinOff() const;
    int absMaxOff() const;
    short datum() const;
    short repVel() const;
    float stdExp() const;
    float offMulti() const;
    float timeMulti() const;
    int expMinOff() const;
    int expMaxOff() const;
    int reservedOne() const;
    int reservedTwo() const;
    int reservedThree() const;
    ydfHdr getYDFHeader() const;
    qint64 fileSize() const;
    //! Where the trace headers begin, as the header's counts say.
    qint64 hdrBytes() const;
    //! Where the sample data begins, as the header's counts say.
    qint64 dataBytes() const;

    // Tables; a record outside the table is all zero, a table of a file that is not valid empty.
    sgeo souGeo(int i);
    rgeo grpGeo(int i);
    void getAllSouGeo(QVector<sgeo> &out);
    void getAllGrpGeo(QVector<rgeo> &out);
    trHdryd trHeader(int i);
    void getAllTrHdr(QVector<trHdryd> &out);
    //! count headers from first, cut to those that exist.
    void getMultiTrHdr(int first, int count, QVector<trHdryd> &out);
    //! Writes the first totalTrs() headers of headers back (the file must be open for writing).
    void upDateTrHdr(const QVector<trHdryd> &headers);

    //! Appends the runs of consecutive traces of one FFID (the FFID of each trace's source);
    //! nothing when a trace names a source that is not in the table.
    void ffidIndexFromYDF(const QVector<trHdryd> &headers, QVector<ffidIndex> &runs);
    //! Appends the runs of consecutive traces of one source index.
    void shotIndexFromYDF(const QVector<trHdryd> &headers, QVector<shotNoIndex> &runs);

    //! Mean distance between neighbouring sources of a line; 0 when there are none.
    float souInterval();
    //! Mean distance between neighbouring receivers of a line among the first 1000.
    float grpInterval();

    // Samples start to end (inclusive) of the trace whose first stored sample is at byte
    // position, into out[start] to out[end]; out must hold end + 1 elements.
    void getTrData(qint64 position, short code, QVector<float> &out, short start, short end,
                   int multiplier);
    void getTrDataInt16(const qint64 &position, QVector<short> &out, short start, short end);
    //! Samples times multiplier, saturated to 16 bits.
    void getTrDataInt16(const qint64 &position, QVector<short> &out, short start, short end,
                        int multiplier);
    void getTrDataInt8(const qint64 &position, QVector<signed char> &out, short start,
                       short end);
    //! Samples times multiplier, saturated to 8 bits.
    void getTrDataInt8(const qint64 &position, QVector<signed char> &out, short start, short end,
                       int multiplier);
    //! As getTrDataInt8, from a mapping of the file; nothing when it cannot be mapped.
    void getTrDataInt8Map(const qint64 &position, QVector<signed char> &out, short start,
                          short end, int multiplier);
    //! The raw (end - start + 1) x 2 bytes into buf; nothing when they are not in the file.
    void getTrDataInt16Block(const qint64 &position, char *buf, short start, short end);
    //! The raw end - start + 1 bytes into buf; nothing when they are not in the file.
    void getTrDataInt8Block(const qint64 &position, char *buf, short start, short end);

    //! Traces first to last in one read: their positions (int64 each, at 8 x trace) from
    //! offsets, their windows from headers (the headers of those traces, or of every trace),
    //! samples times multiplier into out[k][gateStart .. gateEnd - 1]. Nothing is stored when
    //! the positions, windows or output vectors do not fit.
    void getMultiTrData(QFile *offsets, uint first, uint last, const QVector<trHdryd> &headers,
                        int multiplier, signed char code, QVector<QVector<float>> &out);

private:
    void init();

    std::unique_ptr<OryxDataPrivate> d;
};

#endif
