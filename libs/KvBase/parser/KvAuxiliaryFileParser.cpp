/*
 * Gives the per-trace file parsers a common interface and a single QFile that is opened lazily.
 * The record methods here give empty results for subclasses to override. indexes is built on
 * traceHeaders, so it follows any override. auxiliaryFile opens the file on first use and reopens
 * it once it is closed; fileNameChanged drops it, so the next call opens the new name.
 */
#include "KvAuxiliaryFileParser.h"

#include <QFile>

class KvAuxiliaryFileParser::KvAuxiliaryFileParserPrivate
{
public:
    explicit KvAuxiliaryFileParserPrivate(KvAuxiliaryFileParser *owner)
        : q(owner)
    {
    }

    ~KvAuxiliaryFileParserPrivate() { delete file; }

    // Never creates the file: a read-write open of a missing name would.
    static bool open(QFile &file)
    {
        if (!QFile::exists(file.fileName()))
            return false;
        // Falls back to read-only when the file refuses writing, such as on a read-only medium.
        return file.open(QIODevice::ReadWrite) || file.open(QIODevice::ReadOnly);
    }

    KvAuxiliaryFileParser *q;
    QFile *file = nullptr;
};

KvAuxiliaryFileParser::KvAuxiliaryFileParser(const QString &fileName, QObject *parent)
    : KvAbstractFileParser(fileName, parent)
    , d(new KvAuxiliaryFileParserPrivate(this))
{
}

KvAuxiliaryFileParser::~KvAuxiliaryFileParser()
{
    delete d;
}

int KvAuxiliaryFileParser::indexCount() const
{
    return 0;
}

int KvAuxiliaryFileParser::ffidAt(int) const
{
    return -1;
}

QVector<int> KvAuxiliaryFileParser::ffids() const
{
    return {};
}

QVector2D KvAuxiliaryFileParser::ffidRange() const
{
    return QVector2D(0, 0);
}

QVector<KvTraceIdHeader> KvAuxiliaryFileParser::traceHeaders(int, int) const
{
    return {};
}

QVector<int> KvAuxiliaryFileParser::indexes(int first, int count) const
{
    // Headers with trace_no 4, 5, 6 give {4, 5, 6}.
    const QVector<KvTraceIdHeader> headers = traceHeaders(first, count);
    QVector<int> traces;
    traces.reserve(headers.size());
    for (const KvTraceIdHeader &header : headers)
        traces.append(header.trace_no);
    return traces;
}

QFile *KvAuxiliaryFileParser::auxiliaryFile() const
{
    if (!d->file) {
        // No QFile is made for a missing name, so a file that appears later is picked up on the
        // next call.
        if (!QFile::exists(fileName()))
            return nullptr;
        d->file = new QFile(fileName());
        if (!KvAuxiliaryFileParserPrivate::open(*d->file)) {
            // A failed open leaves no object behind, so the next call tries again from the start.
            delete d->file;
            d->file = nullptr;
            return nullptr;
        }
    } else if (!d->file->isOpen() && !KvAuxiliaryFileParserPrivate::open(*d->file)) {
        // Closed by a copy of it and not reopened: read nothing rather than a closed device.
        return nullptr;
    }
    return d->file;
}

void KvAuxiliaryFileParser::fileNameChanged()
{
    // Closes and frees the old file; the next auxiliaryFile() call opens the new name.
    delete d->file;
    d->file = nullptr;
}
