#ifndef KVFILEHANDLER_H
#define KVFILEHANDLER_H

#include "KvBaseGlobal.h"

#include <QThread>

class QFile;

//! A worker thread that copies one open file into another, byte for byte.
//!
//! The destination takes the source's size and is filled through memory mappings of at most
//! 256 MiB, each by one read of the source; its disk space is reserved first, so a full disk
//! fails the copy instead of the process. Progress comes as progress(int) in percent, 0 first
//! and 100 last (also after a stop or a failure); succeeded() then tells whether every byte
//! was copied. Both files belong to the caller and must stay untouched while the copy runs;
//! a destination cut short by another program meanwhile fails the copy.
class KVBASE_EXPORT KvFileHandler : public QThread
{
    Q_OBJECT

public:
    explicit KvFileHandler(QObject *parent = nullptr);
    //! Stops a running copy and waits for it.
    ~KvFileHandler() override;

    //! Starts copying \a source into \a destination (opened read-write) and returns at once;
    //! nothing while a copy runs.
    void copy(QFile *destination, QFile *source);

    //! Whether the last copy ran to its end: not stopped, every chunk mapped and filled.
    bool succeeded() const;

signals:
    void progress(int value);

public slots:
    //! Raises the stop flag, seen between chunks, and waits for the copy to end.
    void stop();

protected:
    void run() override;

private:
    class KvFileHandlerPrivate;
    KvFileHandlerPrivate *d;
};

#endif
