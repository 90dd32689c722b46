/*
 * Derives one text name for each first-break name from the custom string.
 */
#include "PickWriterSettings.h"

void PickWriterSettings::composeOutputNames()
{
    QString custom = customizedStr;
    custom.remove(QLatin1Char(' '));
    txtNames.clear();
    // Example: the custom string " a b" becomes "ab", so line1.fb gives line1.fb_ab.txt, while an
    // empty one gives line1.fb.txt.
    for (const QString &name : qAsConst(fbNames))
        txtNames.append(custom.isEmpty() ? name + QStringLiteral(".txt")
                                         : name + QLatin1Char('_') + custom
                                               + QStringLiteral(".txt"));
}
