#ifndef KVFBSTYLE_H
#define KVFBSTYLE_H

#include "KvGraphicGlobal.h"

#include <QPen>

#include <qwt_symbol.h>

//! How a first break of each status is marked: 0 green, 1 violet (set by a pick), 2 and 3
//! red (erroneous; 3 also set by a delete) as stars, 4 (never changed by editing) as a
//! wider red cross. Statuses 5 to 15 have no style of their own and are marked as status 0.
class KVGRAPHIC_EXPORT KvFBStyle
{
public:
    //! The status of a status word: its low four bits.
    static int status(qint32 word) { return word & 0xF; }

    //! A solid pen with square caps and bevel joins.
    static QPen pen(int status);
    static QwtSymbol::Style symbol(int status);
};

#endif
