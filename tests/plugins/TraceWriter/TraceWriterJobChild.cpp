// Runs one subset card in a process of its own whose files may not grow beyond the size
// given, and prints the job's log. Arguments: <bytes> <SEG-Y file>. Traces are not trimmed.
#include "KvJobChild.h"
#include "KvQuillonTestSupport.h"
#include "TraceWriterJob.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KvQuillonTestSupport::startBaseLibrary();
    return KvJobChild::run(argc, argv, [](const QString &input) {
        TraceWriterSettings settings;
        settings.inputFileNames << input;
        settings.fileNum = 1;
        settings.trimTrace = false;
        settings.composeOutputFiles();
        return new TraceWriterJob(settings);
    });
}
