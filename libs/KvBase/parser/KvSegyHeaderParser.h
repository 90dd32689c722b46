#ifndef KVSEGYHEADERPARSER_H
#define KVSEGYHEADERPARSER_H

#include "KvBaseGlobal.h"
#include "KvTraceHeaderDefine.h"

#include <QMap>
#include <QObject>
#include <QScopedPointer>
#include <QVector2D>
#include <QVector>

class KvSegyHeaderParserPrivate;
class QWidget;

//! Reads rows of trace-header words and the shot structure from the SEG-Y header file that
//! KvSegyHeaderSpliter writes ("<SEG-Y name>.hed", beside the SEG-Y file). A file whose
//! size does not match its trace and run counts is not read. GUI thread.
class KVBASE_EXPORT KvSegyHeaderParser : public QObject
{
    Q_OBJECT

public:
    //! One trace's header words.
    struct SegyHeader
    {
        qint32 trace_no = 0; //!< 1-based
        qint32 ffid = 0;
        qint32 channel_no = 0;
        qint32 offset = 0;
        qint32 group_elev = 0;
        qint32 source_elev = 0;
        qint32 source_depth = 0;
        qint32 source_x = 0;
        qint32 source_y = 0;
        qint32 group_x = 0;
        qint32 group_y = 0;
        qint32 source_line = 0;
        qint32 source_stat = 0;
        qint32 group_line = 0;
        qint32 group_stat = 0;
        //! The words of the two custom fields (setCustomField).
        qint32 custom_one = 0;
        qint32 custom_two = 0;

        //! All 17 words equal.
        bool operator==(const SegyHeader &other) const;
        bool operator!=(const SegyHeader &other) const { return !(*this == other); }
    };

    explicit KvSegyHeaderParser(const QString &headerPath, QObject *parent = nullptr);
    ~KvSegyHeaderParser() override;

    //! Opens \a headerPath read-only and reads its counts; with a file that cannot be opened
    //! or is damaged there is no file and both totals are 0 (errorString says why).
    void setFilename(const QString &headerPath);
    //! The open file's name; empty when there is none.
    QString filename() const;
    //! Why the last file was not opened or its shot structure not read; empty otherwise.
    QString errorString() const;

    int totalTraces() const;
    int totalShots() const;

    //! Takes effect at the next getSegyHeaders.
    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);
    //! Stores the 1-based position and byte count of custom field 0 or 1; other indexes are
    //! ignored. A field of 1, 2 or 4 bytes inside the header reads that signed word; any other
    //! byte count or position reads 0. Takes effect at the next getSegyHeaders.
    void setCustomField(int index, int position, int width);

    //! Fills \a rows with the headers of min(count, totalTraces() - first) traces from
    //! \a first on and returns how many. Words are read by their width (4 bytes as int32,
    //! others as int16 with their sign), the custom fields by their own rule; a word outside
    //! the header reads 0. A line position
    //! of 0 gives line 1, one above 240 divides the station word (which stays as stored).
    int getSegyHeaders(QVector<SegyHeader> &rows, int first, int count);

    //! Each run's FFID mapped to the first and last trace index of its run; a later run of
    //! the same FFID replaces an earlier one. Read on first use; empty without a file.
    const QMap<int, QVector2D> &ffidMapper();

    //! Makes sure the header file of \a segyPath ("sgy" or "segy" in any case) exists,
    //! splitting it under a progress dialog when it does not. Its path, or an empty text
    //! when there is no such SEG-Y file, the suffix is another, the user cancelled or
    //! nothing could be written (also when the project's trace-header definition could not
    //! be read: a warning names the database).
    static QString generate(const QString &segyPath, QWidget *parent);

private:
    QScopedPointer<KvSegyHeaderParserPrivate> d;
};

#endif
