#ifndef KVSEGYINDEXGENERATOR_H
#define KVSEGYINDEXGENERATOR_H

#include "KvBaseGlobal.h"

#include <QThread>

//! A worker thread that writes the SEG-Y index file of one SEG-Y file (see KvSegyIndexRecord),
//! mapping 10240 traces at a time.
//!
//! The FFID, channel and offset words are read where the current project's trace-header
//! definition puts them, as it stood when the generator was made; when the database could
//! not be read then, the generator writes nothing and touches no file. A run ends with
//! progress(1, 1) and progress(100), whatever happened; succeeded() then tells whether the
//! index was written whole (16 bytes for every trace). A run that fails or is stopped leaves no
//! index file behind, not even an older one: an index that may not match its SEG-Y file must
//! not be taken for one.
class KVBASE_EXPORT KvSegyIndexGenerator : public QThread
{
    Q_OBJECT

public:
    static constexpr int ChunkTraces = 10240;

    explicit KvSegyIndexGenerator(QObject *parent = nullptr);
    //! Stops a running generation and waits for it.
    ~KvSegyIndexGenerator() override;

    //! Starts writing \a indexFile for \a segyFile and returns at once. False, with nothing
    //! started, when either path is empty, the SEG-Y file does not exist, both paths name the
    //! same file, the trace-header definition could not be read (errorString() says so) or
    //! a generation is still running.
    bool generate(const QString &segyFile, const QString &indexFile);

    //! Whether the project's trace-header definition was read when the generator was made.
    bool hasTraceHeaderDefine() const;

    //! Whether the last run wrote the index whole; read it after the thread ended.
    bool succeeded() const;
    //! Why the last run or generate() failed; empty after a success or a stop.
    QString errorString() const;

signals:
    void progress(int value);
    void progress(int numGenerated, int numToGenerate);

public slots:
    //! Raises the stop flag and, called from another thread, waits for the run to end.
    void stop();

protected:
    void run() override;

private:
    class KvSegyIndexGeneratorPrivate;
    KvSegyIndexGeneratorPrivate *d;
};

#endif
