#ifndef PICKWRITEREXPECTED_H
#define PICKWRITEREXPECTED_H

#include "KvFbFile.h"

#include <QByteArray>
#include <QString>
#include <QVector>

//! The export of a test first-break file as the tests work it out with Qt's own number
//! forms, independent of the writer's code.
struct PickWriterExpected
{
    //! Rows of the column table to write, in any order.
    QVector<int> rows{1, 2, 3};
    bool initStation = true;
    bool zeroFB = false;
    bool unixText = true;
    int nullFB = -9999;
    int sourceFactor = 181;
    int groupFactor = 189;

    QString title() const;
    //! Record \a number (from 1) as its line, without the line end.
    QString line(const KvFbRecord &record, int number) const;
    //! Title and every record, each line ended.
    QByteArray text(const QVector<KvFbRecord> &records) const;
};

#endif
