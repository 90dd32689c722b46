/*
 * Maps the interval choice to microseconds and composes each output name from its input. The
 * extension is stripped, the suffix is inserted and the extension is put back as written.
 */
#include "TraceWriterSettings.h"

#include "ToolFileList.h"

namespace {

const int Intervals[] = {1000, 2000, 4000, 8000, 16000};

} // namespace

int TraceWriterSettings::outputInterval(int index)
{
    // For example, index 3 gives 8000, while -1 or 5 give 4000.
    return index >= 0 && index < int(sizeof Intervals / sizeof *Intervals) ? Intervals[index]
                                                                          : 4000;
}

void TraceWriterSettings::composeOutputFiles()
{
    outputFileNames.clear();
    // With fileNum 0 the list stays empty, even when inputs are listed.
    if (fileNum == 0)
        return;
    for (const QString &input : qAsConst(inputFileNames))
        outputFileNames << outputNameOf(input, customizedStr);
}

QString TraceWriterSettings::outputNameOf(const QString &input, const QString &customizedStr)
{
    // For example, if extensionLength counts the four characters of ".SGY", then "a/line1.SGY"
    // with "oneSam" gives "a/line1_oneSam.SGY".
    return stripExtension(input) + outputSuffix(customizedStr)
           + input.right(ToolFileList::extensionLength(input));
}

QString TraceWriterSettings::stripExtension(const QString &name)
{
    return ToolFileList::stripExtension(name);
}

QString TraceWriterSettings::outputSuffix(const QString &customizedStr)
{
    return ToolFileList::outputSuffix(customizedStr);
}
