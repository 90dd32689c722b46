/*
 * Checks that a card's output names do not land on an input or on an earlier card's output,
 * comparing resolved paths. It also maps SEG-Y sample format codes to byte widths, builds the
 * error lines the jobs write, and commits a card's save files together. takenBefore and cardClash
 * add the same suffixes to inputs and outputs, so companion files are compared as well.
 */
#include "ToolOutputCheck.h"

#include "OryxSegy.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// Links followed to a name that does not exist yet; a longer chain is taken as it stands.
const int MaxLinkDepth = 40;

} // namespace

QString ToolOutputCheck::canonicalPath(const QString &path)
{
    QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // An existing file resolves through the system; names not yet written are resolved by hand
    // below.
    if (!canonical.isEmpty())
        return canonical;
    // A link to a name not written yet is written through: the name it points at counts.
    for (int depth = 0; depth < MaxLinkDepth && info.isSymLink(); ++depth)
        info.setFile(info.symLinkTarget());
    const QString folder = info.absoluteDir().canonicalPath();
    // When even the folder does not exist, the cleaned absolute path is the best comparable form.
    if (folder.isEmpty())
        return QDir::cleanPath(info.absoluteFilePath());
    return folder + QLatin1Char('/') + info.fileName();
}

QString ToolOutputCheck::inputClash(const QString &output, const QStringList &taken)
{
    const QString canonical = canonicalPath(output);
    for (const QString &path : taken) {
        if (canonicalPath(path) == canonical)
            return tr("Error: the output file is an input file: %1").arg(output);
    }
    return QString();
}

QString ToolOutputCheck::inputClash(const QStringList &outputs, const QStringList &taken)
{
    for (const QString &output : outputs) {
        const QString clash = inputClash(output, taken);
        if (!clash.isEmpty())
            return clash;
    }
    return QString();
}

QStringList ToolOutputCheck::withSuffixes(const QStringList &paths, const QStringList &suffixes)
{
    QStringList names;
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        for (const QString &suffix : suffixes)
            names << path + suffix;
    }
    return names;
}

QStringList ToolOutputCheck::takenBefore(int card, const QStringList &inputs,
                                         const QStringList &inputSuffixes,
                                         const QStringList &outputs,
                                         const QStringList &outputSuffixes)
{
    // For card 2 the taken names are every input plus the outputs of cards 0 and 1; card 0 takes
    // inputs only.
    return withSuffixes(inputs, inputSuffixes)
           + withSuffixes(outputs.mid(0, qMax(0, card)), outputSuffixes);
}

QString ToolOutputCheck::cardClash(int card, const QStringList &inputs,
                                   const QStringList &outputs, const QStringList &suffixes)
{
    // value() gives an empty name past the list's end, and withSuffixes skips empty names, so such
    // a card reports no clash.
    return inputClash(withSuffixes({outputs.value(card)}, suffixes),
                      takenBefore(card, inputs, suffixes, outputs, suffixes));
}

int ToolOutputCheck::copiedSampleBytes(int formatCode)
{
    // Codes 1, 2, 4 and 5 copy 4 bytes a sample, 3 copies 2 and 8 copies 1; any other code gives
    // 0, which unreadable rejects.
    switch (formatCode) {
    case 1:
    case 2:
    case 4:
    case 5:
        return 4;
    case 3:
        return 2;
    case 8:
        return 1;
    default:
        return 0;
    }
}

QString ToolOutputCheck::unreadable(const OryxSegy &segy, bool needsInterval)
{
    if (copiedSampleBytes(segy.formatCode()) == 0)
        return tr("Error: the sample format code %1 is not supported!").arg(segy.formatCode());
    // A trace must hold more bytes than its header, that is at least one sample byte.
    if (segy.totalTraces() <= 0 || segy.trBytes() <= OryxSegy::TraceHeaderBytes
        || (needsInterval && segy.samInterval() <= 0))
        return tr("Error: the file holds no trace that can be read: %1").arg(segy.segyName());
    return QString();
}

QString ToolOutputCheck::readFailure(const QString &path)
{
    return tr("Error: fail to read the file: %1").arg(path);
}

QString ToolOutputCheck::writeFailure(const QString &path)
{
    return tr("Error: fail to write the file: %1").arg(path);
}

QString ToolOutputCheck::commitAll(const QList<QSaveFile *> &files)
{
    QString error;
    for (QSaveFile *file : files) {
        // Every file is flushed before any is committed; the first failure stops further flushing
        // and becomes the only error reported.
        if (error.isEmpty() && !file->flush())
            error = writeFailure(file->fileName());
    }
    // Once an error is set, every file not yet committed is cancelled, while files committed
    // before the failure stay written.
    for (QSaveFile *file : files) {
        if (error.isEmpty() && !file->commit())
            error = writeFailure(file->fileName());
        else if (!error.isEmpty())
            file->cancelWriting();
    }
    return error;
}
