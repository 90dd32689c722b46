/*
 * Derives each output name from its input by stripping the extension and appending the custom part
 * and the chosen suffix; composeOutputFiles rebuilds the whole list.
 */
#include "SeisLockSettings.h"

#include "ToolFileList.h"

void SeisLockSettings::composeOutputFiles()
{
    outputFileNames.clear();
    // Both bounds apply, so a count larger than the list names only the listed inputs.
    for (int i = 0; i < totalFiles && i < inputFileNames.size(); ++i)
        outputFileNames << outputNameOf(inputFileNames.at(i), customizedStr, suffixIndex);
}

QString SeisLockSettings::outputNameOf(const QString &input, const QString &customizedStr,
                                       int suffixIndex)
{
    return ToolFileList::stripExtension(input) + ToolFileList::outputSuffix(customizedStr)
           + suffix(suffixIndex);
}

QString SeisLockSettings::suffix(int suffixIndex)
{
    return suffixIndex == 0 ? QStringLiteral(".sgy") : QStringLiteral(".segy");
}
