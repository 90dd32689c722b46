#ifndef TRACETABLESHOT_H
#define TRACETABLESHOT_H

#include "OryxHeaderDef.h"
#include "OryxRecords.h"

#include <QPair>
#include <QString>
#include <QVector>

//! The trace headers of one shot of a SEG-Y file as the trace-header table shows them: the
//! defined words of each trace and two custom words, read through one mapping of the
//! shot's traces. No widgets: the table shows the rows and the boxes.
class TraceTableShot
{
public:
    //! A custom word: 1-based position and byte count (4, or 2 for any other count).
    struct Word
    {
        int position;
        int bytes;
    };

    enum class Result { Read, NotOpened };

    //! Reads traces \a first to \a last (0-based, inclusive) of \a segyName with the words
    //! of \a def. A shot that does not lie wholly inside the file gives no rows.
    Result read(const QString &segyName, const OryxHeaderDef &def, int first, int last,
                Word custom1, Word custom2);

    //! No rows.
    void clear()
    {
        m_records.clear();
        m_customs.clear();
    }

    //! A row a trace.
    const QVector<fbRec> &records() const { return m_records; }
    //! The two custom words of each row.
    const QVector<QPair<qint32, qint32>> &customs() const { return m_customs; }

private:
    QVector<fbRec> m_records;
    QVector<QPair<qint32, qint32>> m_customs;
};

#endif
