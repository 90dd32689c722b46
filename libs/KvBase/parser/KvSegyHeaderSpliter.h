#ifndef KVSEGYHEADERSPLITER_H
#define KVSEGYHEADERSPLITER_H

#include "KvBaseGlobal.h"
#include "KvTraceHeaderDefine.h"

#include <QScopedPointer>
#include <QThread>

class KvSegyHeaderSpliterPrivate;

//! Writes the SEG-Y header file of a SEG-Y file on its own thread: int32 trace count T and
//! run count S (little-endian), the 240-byte trace headers of all traces as stored, then
//! the FFID of each run of traces with one FFID and the trace count of each run (S int32
//! each, little-endian). The file appears only when it was written whole; a stopped or
//! failed run leaves no file (and an earlier file of that name as it was).
class KVBASE_EXPORT KvSegyHeaderSpliter : public QThread
{
    Q_OBJECT

public:
    //! Takes the FFID position and width from the open project's trace-header definition.
    //! When the database cannot be read, a run writes nothing (errorString() says so) until
    //! setTraceHeaderDefine gives a definition.
    KvSegyHeaderSpliter(const QString &segyPath, const QString &headerPath,
                        QObject *parent = nullptr);
    //! Stops a running split and waits for it.
    ~KvSegyHeaderSpliter() override;

    void setTraceHeaderDefine(const KvTraceHeaderDefine &define);
    //! Whether the splitter has the project's definition or one set by the caller.
    bool hasTraceHeaderDefine() const;

    //! Whether the last run wrote the whole header file.
    bool isWritten() const;
    //! Why the last run wrote nothing; empty after a whole file or a stop.
    QString errorString() const;

signals:
    //! Percent of the traces done, each whole value once, 0 first and 100 last.
    void progress(int percent);

public slots:
    //! Raises the stop flag and waits until the thread has ended.
    void stop();

protected:
    void run() override;

private:
    QScopedPointer<KvSegyHeaderSpliterPrivate> d;
};

#endif
