#ifndef KVINDEXFILEPARSER_H
#define KVINDEXFILEPARSER_H

#include "KvAuxiliaryFileParser.h"

//! The auxiliary parser of a SEG-Y index file (see KvSegyIndexRecord), through which the SEG-Y
//! section view pages a SEG-Y file shot by shot.
//!
//! Records are read as far as whole records go; the size is not checked against a SEG-Y file.
//! The FFID operations answer from a cache of the FFID runs, built on first use by a
//! KvCountFFIDWithIndexFile job under a modal progress dialog; a cancelled build leaves the
//! cache unbuilt, and a change of file name drops it. GUI thread.
class KVBASE_EXPORT KvIndexFileParser : public KvAuxiliaryFileParser
{
    Q_OBJECT

public:
    explicit KvIndexFileParser(const QString &fileName);
    ~KvIndexFileParser() override;

    //! File size / 16; 0 when there is no file.
    int indexCount() const override;
    //! The first record of the (last) run of \a ffid; -1 when no record carries it.
    int ffidAt(int ffid) const override;
    //! Every FFID of the file once, ascending.
    QVector<int> ffids() const override;
    QVector2D ffidRange() const override;
    //! Records \a first onward, \a count of them (a negative count: all the rest); empty when
    //! \a first is not a record. Each identity holds ffid, channel_no and offset, and trace_no
    //! = the stored trace number - 1; its other words are 0.
    QVector<KvTraceIdHeader> traceHeaders(int first, int count) const override;

protected:
    void fileNameChanged() override;

private:
    class KvIndexFileParserPrivate;
    KvIndexFileParserPrivate *d;
};

#endif
