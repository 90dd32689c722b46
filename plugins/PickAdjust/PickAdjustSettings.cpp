/*
 * Derives each card's SEG-Y and output name from its compact path by string edits alone, without
 * touching any file.
 */
#include "PickAdjustSettings.h"


QString PickAdjustSettings::segyNameOf(const QString &cfbName)
{
    // ".sgy" is tried before ".segy", at its first place in any letter case; "d/a.SGY_fb.cfb"
    // gives "d/a.SGY".
    for (const QLatin1String suffix : {QLatin1String(".sgy"), QLatin1String(".segy")}) {
        const int at = cfbName.indexOf(suffix, 0, Qt::CaseInsensitive);
        if (at >= 0)
            return cfbName.left(at + suffix.size());
    }
    return QString();
}

void PickAdjustSettings::composeSegyFiles()
{
    segyNames.clear();
    for (const QString &name : qAsConst(cfbNames))
        segyNames.append(segyNameOf(name));
}

void PickAdjustSettings::composeOutputFiles()
{
    calNames.clear();
    QString custom = customizedStr;
    custom.remove(QLatin1Char(' '));
    for (const QString &name : qAsConst(cfbNames)) {
        // For example, "d/x.cfb" with the custom string "v 2" gives "d/x_v2.cal"; a name shorter
        // than four characters loses everything.
        QString output = name.left(qMax(0, name.size() - 4));
        if (!custom.isEmpty())
            output += QLatin1Char('_') + custom;
        calNames.append(output + QStringLiteral(".cal"));
    }
}
