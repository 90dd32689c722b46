#ifndef PICKWRITERLINE_H
#define PICKWRITERLINE_H

#include "PickWriterColumn.h"
#include "PickWriterSettings.h"

#include <QByteArray>
#include <QVector>

//! Turns 84-byte first-break records into lines of the text export: the selected columns in
//! row order, each right-aligned in its width and written whole when longer, no separator,
//! then the line end. Writes plain ASCII bytes, without a text codec, since every character
//! of the export is ASCII; safe to share between threads once made.
class PickWriterLine
{
public:
    //! Station words are joined again (line * factor + station) when settings.initStation is
    //! set and the side's factor, its line's byte position, lies beyond 240.
    PickWriterLine(const QVector<PickWriterColumn> &columns, const PickWriterSettings &settings,
                   qint32 sourceFactor, qint32 groupFactor);

    //! The title line with its line end.
    QByteArray title() const;

    //! The most bytes that write() can add for one record with these columns.
    int maxLineBytes() const { return m_maxLineBytes; }

    //! Writes the line of \a record (84 little-endian bytes), the \a number-th record of its
    //! file, at \a out, which has room for maxLineBytes(); returns the end of what it wrote.
    char *write(char *out, const uchar *record, qint64 number) const;

    //! Writes the lines of records \a begin to \a end - 1 of a file's records mapped at
    //! \a records (record k at byte 84 k), at \a out, which has room for maxLineBytes() for
    //! each; returns the end of what it wrote.
    char *writeRecords(char *out, const uchar *records, qint64 begin, qint64 end) const;

    //! The first-break time written for a record's time and status.
    float fbTime(float time, qint32 status) const;

    //! The three number forms of the export, without padding; each returns the end.
    //! An integer in decimal.
    static char *integer(char *out, qint64 value);
    //! Fixed notation with two decimals, of the value widened to double.
    static char *fixed2(char *out, float value);
    //! General notation with six significant digits and no trailing zeros.
    static char *general6(char *out, float value);

private:
    struct Field
    {
        int row;
        int width;
    };

    static char *pad(char *out, const char *text, int length, int width);
    //! The longest text that the format of \a row can give.
    static int widest(int row);

    QVector<Field> m_fields;
    QVector<PickWriterColumn> m_columns;
    bool m_zeroFB;
    float m_nullFB;
    qint32 m_sourceFactor;
    qint32 m_groupFactor;
    bool m_joinSource;
    bool m_joinGroup;
    QByteArray m_lineEnd;
    int m_maxLineBytes;
};

#endif
