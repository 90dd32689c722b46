#ifndef HEADERAUDITSURVEY_H
#define HEADERAUDITSURVEY_H

#include "KvSegyFile.h"

#include <QStringList>

//! The fixtures of the header audit's tests: small surveys whose header words all lie
//! within the audit's bounds, to be broken one word at a time, and the report lines that
//! the audit writes for them.
namespace HeaderAuditSurvey {

//! Shots of \a channels traces each, FFID 101 on; sources 100 m apart at y 2000 m, the
//! receivers 25 m apart ahead of each source (offset 25, 50, ... m, the true distance);
//! elevations 300 m (receiver) and 310 m (source), depth 5 m; source line 1, station 10 on,
//! receiver line 2, station 100 on. Coordinates are stored in tenths of a metre (scalar
//! -10), for a definition that applies the scalar, or \a inMetres (scalar 1) for one that
//! does not. Four IEEE samples a trace.
KvSegyFile clean(int shots, int channels, bool inMetres = false);
//! A coordinate in metres as its stored word (tenths).
qint32 tenths(double metres);
//! Sets a 4-byte word of \a trace (a later word wins).
void set(KvSegyFile &survey, int trace, int position, qint64 value);
//! The same word of every trace.
void setAll(KvSegyFile &survey, int position, qint64 value);

//! One shot of \a channels traces, all at receiver line 2, station 100.
KvSegyFile sameReceiver(int channels);
//! One shot of \a channels traces, each with channel 0, negative y coordinates (-10 m, the
//! distance unchanged) and source line 0: nine lines and a count of nine a trace.
KvSegyFile badTraces(int channels);

//! The report lines of the three checks of a card, after "Check for source redundancy
//! ...", for small files (no percentage lines).
QStringList checks(const QStringList &shots, const QStringList &traces,
                   const QStringList &header);
//! "FFID: 101, segy trace no.T is redundant!" for T from \a first to \a last.
QStringList redundant(int first, int last);
//! The nine lines of trace T of badTraces, for T from \a first to \a last.
QStringList bad(int first, int last);

} // namespace HeaderAuditSurvey

#endif
