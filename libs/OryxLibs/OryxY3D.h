#ifndef ORYXY3D_H
#define ORYXY3D_H

#include "OryxFileRecords.h"
#include "OryxLibsGlobal.h"

#include <QFile>
#include <QVector>

#include <memory>

class OryxY3DPrivate;

//! Reader of a Y3D volume: a 64-byte header, one coordinate record a trace (inline by inline),
//! then the samples in inline, crossline or slice order.
//!
//! Wraps a QFile that the caller opened and keeps owning; the base QFile is never opened. The
//! header is read once at construction. A file whose header counts more traces or samples than
//! it holds, or names an unknown sample order, is not valid (errorString() says why) and gives
//! no traces; indexes outside the volume give empty results.
class ORYXLIBS_EXPORT OryxY3D : public QFile
{
    Q_OBJECT

public:
    static constexpr int HeaderBytes = 64;
    static constexpr int CoorBytes = 12;

    //! The parent is not used: the creator destroys the object.
    explicit OryxY3D(QFile *file, QObject *parent = nullptr);
    ~OryxY3D() override;

    bool isValid() const;

    y3dHdr getY3DHeader() const;
    //! inlines x crosslines; 0 for a file that is not valid.
    int totalTrs() const;
    int cdpCoorSize() const;
    //! Bytes a sample: 4 for code 5, 2 for code 3, 1 for any other code.
    int sampleLen() const;

    cdpCoor trCoor(int trace);
    void getAllCoor(QVector<cdpCoor> &out);
    void getMultiCDPCoor(int first, int count, QVector<cdpCoor> &out);
    void getInlineCoor(int inlineNo, QVector<cdpCoor> &out);
    void getXlineCoor(int xlineNo, QVector<cdpCoor> &out);

    // Section reads: samples 0, step, 2 x step, ... (samples / step of them) of each trace.
    // A polarity of -1 negates every value.
    //! The traces of one inline, crossline by crossline.
    void getInlineData(int inlineNo, int step, int polarity, QVector<float> &out);
    //! The traces of one crossline, inline by inline.
    void getXlineData(int xlineNo, int step, int polarity, QVector<float> &out);
    //! One time sample of every trace, inline by inline.
    void getSliceData(int sample, int polarity, QVector<float> &out);
    //! One trace, each value times factor.
    void getTrData(int inlineNo, int xlineNo, int step, int factor, QVector<float> &out);

private:
    void init();

    std::unique_ptr<OryxY3DPrivate> d;
};

#endif
