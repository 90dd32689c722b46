// Runs one calibration card in a process of its own whose files may not grow beyond the
// size given, and prints the job's log. Arguments: <bytes> <compact file>.
#include "KvJobChild.h"
#include "KvQuillonTestSupport.h"
#include "PickAdjustJob.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    KvQuillonTestSupport::startBaseLibrary();
    return KvJobChild::run(argc, argv, [](const QString &input) {
        PickAdjustSettings settings;
        settings.cfbNames << input;
        settings.composeSegyFiles();
        settings.composeOutputFiles();
        return new PickAdjustJob(settings);
    });
}
