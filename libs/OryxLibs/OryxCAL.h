#ifndef ORYXCAL_H
#define ORYXCAL_H

#include "OryxLibsGlobal.h"
#include "OryxRecords.h"

#include <QFile>
#include <QStringList>
#include <QVector>

#include <memory>

class QTemporaryFile;
class OryxCALPrivate;

//! Reader of a calibrated first-break file: a 16-byte header (record count, polarity, minimum and
//! maximum offset), then 84-byte records.
//!
//! Wraps a QFile that the caller opened for reading and keeps owning; the base QFile is never
//! opened. The header is read once at construction. A file shorter than its header, or whose
//! header counts more records than it holds, is not valid (errorString() says why); its
//! records can still be read as far as they are present, and no read goes beyond the file.
//!
//! OryxFB reads first-break files of the same layout. The two stay two classes, for their own
//! view of bytes 68-83 (calRec, fbRec) and their own columns; what they do alike is
//! OryxFBFile's.
class ORYXLIBS_EXPORT OryxCAL : public QFile
{
    Q_OBJECT

public:
    //! The parent is not used: the creator destroys the object.
    explicit OryxCAL(QFile *file, QObject *parent = nullptr);
    explicit OryxCAL(QTemporaryFile *file, QObject *parent = nullptr);
    ~OryxCAL() override;

    bool isValid() const;

    //! The header's values, as the file's writer stored them.
    int fbNum() const;
    int polarity() const;
    int minOff() const;
    int maxOff() const;

    //! Record i; all zero when it is not in the file.
    calRec fetchCalRec(int i);
    //! count records from first into out, resized to count. False, with out unchanged, when
    //! they are not all in the file; false, with out zero-filled, when they cannot be mapped.
    bool readCalData(int first, int count, QVector<calRec> &out);
    //! Appends the runs of consecutive records of one FFID (counted from the file's size).
    void calFFIDIndex(QVector<ffidIndex> &runs);

    //! The column titles as one line, without a line break.
    QString printCalTitle();
    //! One record as a line of fixed-width columns: the first fifteen, or all with fullLine.
    QString printCalRec(calRec &rec, const bool &fullLine);

private:
    void init();
    void setCalParNames();
    void setCalParWidth();

    std::unique_ptr<OryxCALPrivate> d;
};

#endif
