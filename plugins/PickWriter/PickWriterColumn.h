#ifndef PICKWRITERCOLUMN_H
#define PICKWRITERCOLUMN_H

#include <QString>
#include <QStringList>
#include <QVector>

//! One column of the first-break text export. Row i of the table is written as field i of a
//! line; its key "0i" (or "i") selects it.
struct PickWriterColumn
{
    //! The row number in decimal, "0" to "15".
    QString id;
    //! The long name of the value.
    QString name;
    //! The column's text in the title line.
    QString shortName;
    //! The field width: a value is right-aligned in it and never cut.
    qint32 width = 0;
    bool selected = false;

    enum Row {
        FbNo,
        Ffid,
        Channel,
        FbTime,
        Offset,
        GroupElev,
        SourceElev,
        SourceDepth,
        SourceX,
        SourceY,
        GroupX,
        GroupY,
        SourceLine,
        SourceStat,
        GroupLine,
        GroupStat,
        RowCount
    };

    //! The 16 rows in row order, ffid, channel and fb_time selected.
    static QVector<PickWriterColumn> table();
    //! The table with \a keys applied. An empty list keeps the default selection; otherwise
    //! exactly the rows the keys name (as decimal numbers) are selected, whatever their order
    //! or repetitions, and keys that name no row are ignored.
    static QVector<PickWriterColumn> table(const QStringList &keys);
};

#endif
