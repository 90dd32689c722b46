#ifndef ORYXFB_H
#define ORYXFB_H

#include "OryxLibsGlobal.h"
#include "OryxRecords.h"

#include <QFile>
#include <QStringList>
#include <QVector>

#include <memory>

class QTemporaryFile;
class OryxFBPrivate;

//! Reader of a first-break file: a 16-byte header (record count, polarity, minimum and
//! maximum offset), then 84-byte records.
//!
//! Wraps a QFile that the caller opened for reading and keeps owning; the base QFile is never
//! opened. The header is read once at construction. A file shorter than its header, or whose
//! header counts more records than it holds, is not valid (errorString() says why); its
//! records can still be read as far as they are present, and no read goes beyond the file.
//!
//! OryxCAL reads calibrated files of the same layout. The two stay two classes, for their own
//! view of bytes 68-83 (fbRec, calRec) and their own columns; what they do alike is
//! OryxFBFile's.
class ORYXLIBS_EXPORT OryxFB : public QFile
{
    Q_OBJECT

public:
    //! The parent is not used: the creator destroys the object.
    explicit OryxFB(QFile *file, QObject *parent = nullptr);
    explicit OryxFB(QTemporaryFile *file, QObject *parent = nullptr);
    ~OryxFB() override;

    bool isValid() const;

    //! The header's values, as the file's writer stored them.
    int fbNum() const;
    int polarity() const;
    int minOff() const;
    int maxOff() const;

    //! Record i; all zero when it is not in the file.
    fbRec fetchFBRec(int i);
    //! count records from first into out, resized to count. False, with out unchanged, when
    //! they are not all in the file; false, with out zero-filled, when they cannot be mapped.
    bool readFBData(int first, int count, QVector<fbRec> &out);
    //! Appends the runs of consecutive records of one FFID (counted from the file's size).
    void fbFFIDIndex(QVector<ffidIndex> &runs);

    //! The column titles as one line, without a line break.
    QString printFBTitle();
    //! One record as a line of fixed-width columns: the first fifteen, or all with fullLine.
    QString printFBRec(fbRec &rec, const bool &fullLine);

private:
    void init();
    void setFBParNames();
    void setFBParWidth();

    std::unique_ptr<OryxFBPrivate> d;
};

#endif
