#ifndef ORYXLIBS_H
#define ORYXLIBS_H

#include "OryxLibsGlobal.h"

//! The library's name as a type; it carries no data and no behaviour.
class ORYXLIBS_EXPORT OryxLibs
{
public:
    OryxLibs();
    OryxLibs(const OryxLibs &other);
    OryxLibs(OryxLibs &&other) noexcept;
    OryxLibs &operator=(const OryxLibs &other);
    OryxLibs &operator=(OryxLibs &&other) noexcept;
};

#endif
