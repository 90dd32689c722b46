#ifndef KVORYXEDIT_H
#define KVORYXEDIT_H

#include "OryxEditGlobal.h"

#include <QObject>

//! The editing library's object: made once, on the first call of editFirstBreak or
//! findMaxValues, and kept while the library stays loaded.
class ORYXEDIT_EXPORT KvOryxEdit : public QObject
{
    Q_OBJECT

public:
    explicit KvOryxEdit(QObject *parent = nullptr);
    ~KvOryxEdit() override;
};

#endif
