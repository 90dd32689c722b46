#ifndef KVAUXILIARYFILEPARSER_H
#define KVAUXILIARYFILEPARSER_H

#include "KvAbstractFileParser.h"
#include "KvTraceIdHeader.h"

#include <QVector2D>
#include <QVector>

class QFile;

//! The base of the parsers of files that describe a SEG-Y file's traces record by record (the
//! first-break and the SEG-Y index file), so that views treat both alike.
//!
//! It owns the one QFile through which such a file is read and written, opened on first use.
//! A missing or unopenable file is no error here: every record operation then gives its empty
//! result. Record indexes run from 0 to indexCount() - 1.
class KVBASE_EXPORT KvAuxiliaryFileParser : public KvAbstractFileParser
{
    Q_OBJECT

public:
    //! Opens nothing yet.
    explicit KvAuxiliaryFileParser(const QString &fileName, QObject *parent = nullptr);
    ~KvAuxiliaryFileParser() override;

    //! Records the parser shows; 0 by default.
    virtual int indexCount() const;
    //! The index of the first record of the shot \a ffid (an FFID, not an index); -1 when no
    //! record carries it.
    virtual int ffidAt(int ffid) const;
    //! The FFIDs of the shown records, in the order the subclass gives.
    virtual QVector<int> ffids() const;
    //! Smallest FFID as x, largest as y; (0, 0) when nothing is known.
    virtual QVector2D ffidRange() const;
    //! The identities of up to \a count records from \a first on. Both files store 1-based
    //! trace numbers, so trace_no is the 0-based SEG-Y trace index.
    virtual QVector<KvTraceIdHeader> traceHeaders(int first, int count) const;

    //! The trace_no of each identity of traceHeaders(first, count), in order: the SEG-Y traces
    //! that those records describe.
    QVector<int> indexes(int first, int count) const;

protected:
    //! The file, opened read-write, or read-only when the file allows no more (check
    //! isWritable() before writing); reopened when something closed it. Null while no file of
    //! that name exists or it cannot be opened, so a parser whose file appears later starts to
    //! work without further calls.
    QFile *auxiliaryFile() const;

    //! Drops the open file; the next auxiliaryFile() opens the new name.
    void fileNameChanged() override;

private:
    class KvAuxiliaryFileParserPrivate;
    KvAuxiliaryFileParserPrivate *d;
};

#endif
