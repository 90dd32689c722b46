/*
 * Summarises a SEG-Y file in a modal box. Its reader supplies the sample interval, samples per
 * trace, format code and trace count, and the text is built one labelled line at a time.
 */
#include "KvQuillonUtil.h"

#include "KvBaseUtil.h"
#include "KvMessageBox.h"
#include "KvSegyParser.h"

#include <QFileInfo>
#include <QObject>

#include <algorithm>

namespace {

// Milliseconds from the first to the last sample, truncated. A trace without samples has no
// length, rather than a negative one.
int traceLengthMs(int samples, int intervalUs)
{
    // Counts intervals, not samples: 1001 samples at 2000 μs give 1000 × 2000 / 1000 = 2000 ms,
    // while 0 or 1 sample gives 0.
    return (std::max(samples - 1, 0) * intervalUs) / 1000;
}

QString segyInfoText(const QString &path)
{
    const KvSegyParser parser(path);
    const int interval = parser.sampleRate();
    const int samples = parser.traceLength();
    // Each line is its label followed by its value and a line break.
    const QString line = QStringLiteral("%1%2\n");

    QString text = QStringLiteral("\n");
    text += QObject::tr("File:         ") + path + QStringLiteral(".\n");
    text += line.arg(QObject::tr("File Size:    "),
                     QObject::tr("%1 Bytes.").arg(QFileInfo(path).size()));
    text += line.arg(QObject::tr("Sample Rate:  "), QObject::tr("%1 μs.").arg(interval));
    text += line.arg(QObject::tr("Trace Length: "),
                     QObject::tr("%1 ms.").arg(traceLengthMs(samples, interval)));
    text += line.arg(QObject::tr("Data Format:  "),
                     QStringLiteral("%1.").arg(KvBaseUtil::segyFormatInfo(parser.formatCode())));
    text += line.arg(QObject::tr("Total Traces: "),
                     QStringLiteral("%1.").arg(parser.totalTraces()));
    return text;
}

} // namespace

void KvQuillonUtil::displaySegyInfo(const QString &path, QWidget *parent)
{
    // A directory or a missing path is not a regular file, so no box is shown.
    if (!QFileInfo(path).isFile())
        return;
    KvMessageBox::information(parent, QObject::tr("Segy Information"), segyInfoText(path),
                              QMessageBox::Close, QMessageBox::Close);
}
