#ifndef KVAPPLICATION_H
#define KVAPPLICATION_H

#include "KvBaseGlobal.h"

#include <QApplication>
#include <QScopedPointer>

class KvApplicationPrivate;

//! The program's application object. While it is constructed it makes sure that only one
//! instance runs for each local user: a second start of the same user tells the first one
//! and shows a warning; users do not see each other's instances.
class KVBASE_EXPORT KvApplication : public QApplication
{
    Q_OBJECT

public:
    KvApplication(int &argc, char **argv);
    ~KvApplication() override;

    //! True when this process holds the instance of its user; false when another instance
    //! answered or the instance server could not listen. The program then ends with -1.
    bool isValid() const;

private:
    QScopedPointer<KvApplicationPrivate> d;
};

#endif
