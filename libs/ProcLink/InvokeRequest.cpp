/*
 * Builds a request from the caller's arguments. ret and val only point at the caller's values and
 * storage stays empty, so the request is valid only while those values live.
 */
#include "InvokeRequest.h"

InvokeRequest::InvokeRequest(const QString &objectName, const QString &member,
                             QGenericReturnArgument ret, QGenericArgument val0,
                             QGenericArgument val1, QGenericArgument val2, QGenericArgument val3,
                             QGenericArgument val4, QGenericArgument val5, QGenericArgument val6,
                             QGenericArgument val7, QGenericArgument val8, QGenericArgument val9)
    : objectName(objectName)
    , member(member)
    , ret(ret)
    , val{val0, val1, val2, val3, val4, val5, val6, val7, val8, val9}
{
}
