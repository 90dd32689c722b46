#ifndef INVOKEREQUEST_H
#define INVOKEREQUEST_H

#include "ProcLinkGlobal.h"

#include <QGenericArgument>
#include <QGenericReturnArgument>
#include <QString>

#include <memory>
#include <vector>

//! One call of a method of a named object in the other process.
//! A null type name marks an absent return value or argument.
class PROCLINK_EXPORT InvokeRequest
{
public:
    static constexpr int MaxArguments = 10;

    InvokeRequest() = default;
    InvokeRequest(const QString &objectName, const QString &member, QGenericReturnArgument ret,
                  QGenericArgument val0 = QGenericArgument(), QGenericArgument val1 = QGenericArgument(),
                  QGenericArgument val2 = QGenericArgument(), QGenericArgument val3 = QGenericArgument(),
                  QGenericArgument val4 = QGenericArgument(), QGenericArgument val5 = QGenericArgument(),
                  QGenericArgument val6 = QGenericArgument(), QGenericArgument val7 = QGenericArgument(),
                  QGenericArgument val8 = QGenericArgument(), QGenericArgument val9 = QGenericArgument());

    QString objectName;
    QString member;
    QGenericReturnArgument ret;
    QGenericArgument val[MaxArguments];

    //! Values made by decoding, which ret and val point into. Shared, so that a copy of the
    //! request stays valid as long as any copy lives.
    std::vector<std::shared_ptr<void>> storage;
};

#endif
