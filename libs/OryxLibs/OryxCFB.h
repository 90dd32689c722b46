#ifndef ORYXCFB_H
#define ORYXCFB_H

#include "OryxFileRecords.h"
#include "OryxLibsGlobal.h"

#include <QFile>
#include <QVector>

#include <memory>

class OryxCFBPrivate;

//! Reader of a compact first-break file: a 16-byte header (record count, picking interval,
//! polarity, minimum and maximum absolute offset), then 12-byte records.
//!
//! Wraps a QFile that the caller opened for reading and keeps owning; the base QFile is never
//! opened. The header is read once at construction. A file is valid when it is exactly as long
//! as its record count says (errorString() says why not); no read goes beyond the file.
class ORYXLIBS_EXPORT OryxCFB : public QFile
{
    Q_OBJECT

public:
    static constexpr int HeaderBytes = 16;
    static constexpr int RecordBytes = 12;

    //! The parent is not used: the creator destroys the object.
    explicit OryxCFB(QFile *file, QObject *parent = nullptr);
    ~OryxCFB() override;

    bool isValid() const;

    qint64 fileSize() const;
    int fbNum() const;
    short sampleRate() const;
    //! Below 1: negative picks; any other value: positive.
    short pickPol16Int() const;
    int absMinOff() const;
    int absMaxOff() const;

    //! Record i; all zero when it is not in the file.
    cfbRec getOneCFBRec(int i);
    //! Reads count records from first into out[0...], never more than out holds or the file
    //! has from first on; out is not resized.
    void getMultiCFBRec(int first, int count, QVector<cfbRec> &out);

private:
    void init();

    std::unique_ptr<OryxCFBPrivate> d;
};

#endif
