#ifndef KVTEMPFILE_H
#define KVTEMPFILE_H

#include "KvBaseGlobal.h"

#include <QFile>
#include <QScopedPointer>

class KvTempFilePrivate;

//! A file that removes itself from the disk when the object is destroyed.
class KVBASE_EXPORT KvTempFile : public QFile
{
    Q_OBJECT

public:
    //! A file on \a name; nothing is opened or created yet.
    explicit KvTempFile(const QString &name);
    ~KvTempFile() override;

    //! Opens the file for reading and writing, creating it when missing.
    bool open();
    using QFile::open;

    //! A path for a new temporary file "wtemp.<n>" in \a folder, which should end with a
    //! separator and is created when missing. Names differ within a run; earlier runs'
    //! files are removed at start-up.
    static QString uniqueName(const QString &folder);

private:
    QScopedPointer<KvTempFilePrivate> d;
};

#endif
