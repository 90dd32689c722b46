/*
 * Builds a SEG-Y index file under a modal progress dialog and reports the outcome. The steps run
 * in a fixed order: the SEG-Y file must exist, the trace-header definition must be readable, and
 * the user must allow an overwrite before the generator starts. After the dialog returns, the
 * generator is waited for before its result or a partial file is touched. Failures go to the log,
 * and also to a warning box while the library is initialised.
 */
#include "KvBaseUtilIndex.h"

#include "KvBaseUtilLog.h"
#include "KvBaseUtilStartup.h"
#include "KvMessageBox.h"
#include "KvModalProgress.h"
#include "KvSegyIndexGenerator.h"
#include "KvTraceHeaderDefineNode.h"

#include <QFile>
#include <QFileInfo>

namespace {

bool overwriteAllowed(const QString &indexFile, QWidget *parent)
{
    if (!QFile::exists(indexFile))
        return true;
    // Without an initialised library no question can be asked, so an existing index is kept.
    if (!KvBaseUtil::isInitialized())
        return false;
    const QString text =
        QObject::tr("File %1 already exists. Do you want to overwrite it?").arg(indexFile);
    return KvMessageBox::warning(parent, QObject::tr("Warning!"), text,
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

void reportFailure(const QString &why, QWidget *parent)
{
    // An empty reason reports nothing.
    if (why.isEmpty())
        return;
    KvBaseUtil::outputInfo(why, nullptr);
    if (KvBaseUtil::isInitialized())
        KvMessageBox::warning(parent, QObject::tr("Warning"), why);
}

} // namespace

bool KvBaseUtil::generateSegyIndex(const QString &segyFile, const QString &indexFile,
                                   QWidget *parent)
{
    if (!QFile::exists(segyFile))
        return false;
    KvSegyIndexGenerator generator;
    // Refused before the overwrite question: the index there, if any, stays as it is.
    if (!generator.hasTraceHeaderDefine()) {
        reportFailure(KvTraceHeaderDefineNode::readFailure(), parent);
        return false;
    }
    if (!overwriteAllowed(indexFile, parent))
        return false;
    const KvModalProgress::Texts texts{
        QObject::tr("Index creating..."),
        QObject::tr("Create") + QLatin1Char(' ') + QFileInfo(indexFile).fileName(),
        QObject::tr("Cancel")};
    // KvModalProgress calls this to start the work; it captures the generator by reference.
    const auto start = [&] { return generator.generate(segyFile, indexFile); };
    const KvModalProgress::Outcome outcome =
        KvModalProgress::exec(&generator, start, texts, parent);
    // The generator must have stopped writing before the partial file is removed or its result
    // read.
    generator.wait();
    if (outcome == KvModalProgress::Cancelled) {
        // A cancelled run removes the partial index; if removal fails, that is only logged.
        if (QFile::exists(indexFile) && !QFile::remove(indexFile))
            outputInfo(QObject::tr("Cannot remove %1!!!").arg(indexFile), nullptr);
        return false;
    }
    if (!generator.succeeded()) {
        reportFailure(generator.errorString(), parent);
        return false;
    }
    return true;
}
