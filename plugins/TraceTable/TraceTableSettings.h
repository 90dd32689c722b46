#ifndef TRACETABLESETTINGS_H
#define TRACETABLESETTINGS_H

#include <QString>

//! The options of the trace-header table: the SEG-Y file, two custom header words and the
//! fast step of the table, stored as project values "TraceTable_TraceTableDialog_<field>".
struct TraceTableSettings
{
    QString segyName;
    //! 1-based position and byte count (2 or 4) of custom word 1.
    int cust1Pos = 71;
    int cust1Len = 2;
    int cust2Pos = 237;
    int cust2Len = 4;
    //! Stored with the others; the table always opens at the first shot.
    int nowShIdx = 0;
    //! Shots of one fast step of the table.
    int fastStep = 10;

    //! Reads every field, the current value as its default.
    void load();
    //! Stores all seven fields.
    void store() const;

    //! A custom word lies inside the 240-byte header while position + byte count <= 241.
    static constexpr int WordLimit = 241;
    //! \a position moved back so that position + \a bytes <= 241.
    static int keptInHeader(int position, int bytes);
};

#endif
