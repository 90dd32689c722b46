/*
 * Derives each card's geometry file name from its input path.
 */
#include "StationExtractSettings.h"

void StationExtractSettings::composeOutputFiles()
{
    geoNames.clear();
    for (const QString &name : qAsConst(inputFileNames))
        geoNames.append(name + QStringLiteral(".geo"));
}
