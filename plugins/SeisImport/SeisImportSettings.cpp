/*
 * Turns the dialog's option indexes into an output interval, a YDF sample code and a precision
 * label, and builds one output name for each input from those options. composeOutputFiles rebuilds
 * ydfNames from segyNames, so it has to be called again after any option or input changes.
 */
#include "SeisImportSettings.h"

#include <QCoreApplication>

int SeisImportSettings::chosenInterval(int samRateIndex)
{
    switch (samRateIndex) {
    case 1:
        return 4;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        // Index 0 and any value outside 1 to 3 both give 8 ms.
        return 8;
    }
}

QString SeisImportSettings::intervalTag(int intervalMs)
{
    switch (intervalMs) {
    case 1:
    case 2:
    case 4:
    case 8:
        // Only reachable with one of the four listed intervals, and chosenInterval always returns
        // one of them.
        return QStringLiteral("_%1ms").arg(intervalMs);
    default:
        return QString();
    }
}

int SeisImportSettings::ydfCode(int ydCodeIndex)
{
    return ydCodeIndex == 1 ? 3 : 8;
}

QString SeisImportSettings::precisionText(int ydCodeIndex)
{
    return ydCodeIndex == 1 ? QCoreApplication::translate("SeisImportSettings", "2-byte integer")
                            : QCoreApplication::translate("SeisImportSettings", "1-byte integer");
}

QString SeisImportSettings::cleanCustomString(const QString &text)
{
    QString part = text;
    part.remove(QLatin1Char(' '));
    // For example, " a b" gives "_ab", while "   " gives an empty string.
    return part.isEmpty() ? QString() : QLatin1Char('_') + part;
}

QString SeisImportSettings::outputName(const QString &segyName, const QString &intervalTag) const
{
    QString name = segyName;
    // The offset part depends only on maxOffset, so a nonzero minOffset with maxOffset 0 leaves no
    // trace in the name.
    if (maxOffset != 0)
        name += QStringLiteral("_o%1-%2").arg(minOffset).arg(maxOffset);
    const QString precisionTag =
        ydCodeIndex == 1 ? QStringLiteral("_2byte") : QStringLiteral("_1byte");
    // For example, "data.sgy" with minOffset 0, maxOffset 3500, samRateIndex 0, ydCodeIndex 0 and
    // " a b" gives "data.sgy_o0-3500_8ms_1byte_ab.ydf".
    return name + intervalTag + precisionTag + cleanCustomString(customizedStr)
           + QStringLiteral(".ydf");
}

void SeisImportSettings::composeOutputFiles()
{
    // Cleared first so that the names stay one for one with segyNames, in the same order.
    ydfNames.clear();
    const QString tag = intervalTag(chosenInterval(samRateIndex));
    for (const QString &name : qAsConst(segyNames))
        ydfNames.append(outputName(name, tag));
}
