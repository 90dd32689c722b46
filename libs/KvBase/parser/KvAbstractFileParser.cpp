/*
 * Keeps the parser's file name behind a private object and signals two kinds of change.
 * setFileName calls the subclass hook fileNameChanged only for a new name. notifyChanged emits
 * dataChanged for changes of the parsed content.
 */
#include "KvAbstractFileParser.h"

class KvAbstractFileParser::KvAbstractFileParserPrivate
{
public:
    KvAbstractFileParserPrivate(KvAbstractFileParser *owner, const QString &fileName)
        : q(owner)
        , fileName(fileName)
    {
    }

    KvAbstractFileParser *q;
    QString fileName;
};

KvAbstractFileParser::KvAbstractFileParser(const QString &fileName, QObject *parent)
    : QObject(parent)
    , d(new KvAbstractFileParserPrivate(this, fileName))
{
}

KvAbstractFileParser::~KvAbstractFileParser()
{
    delete d;
}

const QString &KvAbstractFileParser::fileName() const
{
    return d->fileName;
}

void KvAbstractFileParser::setFileName(const QString &fileName)
{
    if (fileName == d->fileName)
        return;
    d->fileName = fileName;
    fileNameChanged();
}

void KvAbstractFileParser::notifyChanged()
{
    emit dataChanged();
}
