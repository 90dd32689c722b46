/*
 * Special members are defaulted out of line, so the exported class's definitions live in the
 * library.
 */
#include "OryxLibs.h"

OryxLibs::OryxLibs() = default;
OryxLibs::OryxLibs(const OryxLibs &) = default;
OryxLibs::OryxLibs(OryxLibs &&) noexcept = default;
OryxLibs &OryxLibs::operator=(const OryxLibs &) = default;
OryxLibs &OryxLibs::operator=(OryxLibs &&) noexcept = default;
