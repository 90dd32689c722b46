#ifndef KVTRACEHEADERCHECK_H
#define KVTRACEHEADERCHECK_H

#include "KvTraceHeaderDefine.h"
#include "KvTraceIdHeader.h"

#include <QBitArray>
#include <QStringList>
#include <QVector>

//! The plausibility checks of the trace-header preview, free of widgets. Given the
//! identities of a file's first traces as one definition reads them, it keeps the cells of
//! each trace as the preview shows them and one flag a word, set while the word's values
//! look plausible: values inside the ranges of a survey, and within one shot one source
//! and distinct channels.
class KvTraceHeaderCheck
{
public:
    //! How the coordinates are shown: multiplied by factor, with that many decimals.
    struct Scale
    {
        float factor = 1.0f;
        int decimals = 0;
        bool scaled = false;
    };

    //! Every word plausible, but the two elevations when they share a position.
    explicit KvTraceHeaderCheck(const KvTraceHeaderDefine &define);

    //! A trace's coordinate scale: with the scalar on, a positive scalar multiplies, a
    //! negative one divides, and 0 leaves the coordinates as stored.
    static Scale coordinateScale(bool enabled, qint32 scalar);

    //! Shows and checks one more trace.
    void addTrace(const KvTraceIdHeader &header);
    //! The checks across the traces; once, after the last one.
    void finish();

    //! One bit a word, in the order of KvTraceHeaderDefine::Word.
    const QBitArray &flags() const { return m_flags; }
    //! The 15 cell texts of each trace added, in word order.
    const QVector<QStringList> &rows() const { return m_rows; }

private:
    void checkTrace(const KvTraceIdHeader &header, float factor);
    void require(KvTraceHeaderDefine::Word word, bool passes);
    //! A cell read back as the number it shows.
    double shown(int row, KvTraceHeaderDefine::Word word) const;

    bool m_scalarEnabled;
    QBitArray m_flags;
    QVector<QStringList> m_rows;
};

#endif
