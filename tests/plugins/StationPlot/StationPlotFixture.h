#ifndef STATIONPLOTFIXTURE_H
#define STATIONPLOTFIXTURE_H

#include "KvYdfFile.h"

#include <QByteArray>
#include <QPointF>
#include <QString>
#include <QVector>

//! The station map's input files by hand, for its reader's and its window's tests.
namespace StationPlotFixture {

using Points = QVector<QPointF>;

//! A geometry file: the counts, then 36-byte sources and 28-byte groups with only their
//! positions (and a source's FFID, 100 + i) set.
QByteArray geometryBytes(const Points &sources, const Points &groups);

//! A YDF file whose tables hold only the stations' positions.
KvYdfFile ydfOf(const Points &sources, const Points &groups);

//! Writes \a bytes to \a path, replacing the file; false when it cannot.
bool writeBytes(const QString &path, const QByteArray &bytes);

} // namespace StationPlotFixture

#endif
