#include "TraceWriterSettings.h"

namespace {

const int Intervals[] = {1000, 2000, 4000, 8000, 16000};

// ".sgy" in any letter case, else the last five characters (".segy").
int extensionLength(const QString &name)
{
    return name.endsWith(QLatin1String(".sgy"), Qt::CaseInsensitive) ? 4 : 5;
}

} // namespace

int TraceWriterSettings::outputInterval(int index)
{
    return index >= 0 && index < int(sizeof Intervals / sizeof *Intervals) ? Intervals[index]
                                                                          : 4000;
}

void TraceWriterSettings::composeOutputFiles()
{
    outputFileNames.clear();
    if (fileNum == 0)
        return;
    for (const QString &input : qAsConst(inputFileNames))
        outputFileNames << outputNameOf(input, customizedStr);
}

QString TraceWriterSettings::outputNameOf(const QString &input, const QString &customizedStr)
{
    return stripExtension(input) + outputSuffix(customizedStr)
           + input.right(extensionLength(input));
}

QString TraceWriterSettings::stripExtension(const QString &name)
{
    return name.left(qMax(0, name.size() - extensionLength(name)));
}

QString TraceWriterSettings::outputSuffix(const QString &customizedStr)
{
    QString text = customizedStr;
    text.remove(QLatin1Char(' '));
    return text.isEmpty() ? QString() : QLatin1Char('_') + text;
}
