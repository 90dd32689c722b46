#ifndef ORYXHEADERDEF_H
#define ORYXHEADERDEF_H

#include "OryxLibsGlobal.h"
#include "OryxRecords.h"

//! Where the trace-header words of a SEG-Y file lie, and how they are read.
//!
//! The one place that knows trace-header positions: a (1-based position, byte count) pair for each
//! word of the project's trace-header definition, plus the flag that applies the coordinate
//! scalar. Positions come from outside (definition files, database rows, dialogs), so every read
//! checks that the word's bytes lie inside the 240-byte header and yields 0 where they do not.
class ORYXLIBS_EXPORT OryxHeaderDef
{
public:
    //! The words, in the order of the trace-header definition.
    enum Word {
        Ffid,
        ChannelNo,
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
        CoorScalar,
        WordCount
    };

    static constexpr int HeaderBytes = 240;

    //! The standard layout (FFID at 9, channel at 13, offset at 37, ...), coordinates unscaled.
    OryxHeaderDef();

    //! Entries 0-14 point to (position, byte count) of each word; entry 15 points to the scalar
    //! flag. A null table gives the standard layout.
    static OryxHeaderDef fromTable(const int *const *table);

    int position(Word word) const { return m_words[word].position; }
    int bytes(Word word) const { return m_words[word].bytes; }
    void setWord(Word word, int position, int bytes);

    //! 1 applies the coordinate-scalar word to the four coordinates; any other value does not.
    int scalarFlag() const { return m_scalarFlag; }
    void setScalarFlag(int flag) { m_scalarFlag = flag; }

    //! The word as defined here; 0 when its bytes are not inside the header.
    qint32 value(const char *header, Word word) const;

    //! Identity, coordinates, lines and stations of a 240-byte header; trace_no and the
    //! first-break fields stay 0.
    fbRec fbRecord(const char *header) const;

    //! The receiver's line, station, scaled coordinates and elevation.
    recHeader receiver(const char *header) const;

    //! Big-endian signed word at a 1-based position: 32-bit for 4 bytes, 16-bit (sign-extended)
    //! for any other count. 0 when the word does not lie inside the 240-byte header.
    static qint32 readWord(const char *header, int position, int bytes);

    //! Stores a big-endian word (the low 16 bits unless bytes is 4); false, and nothing written,
    //! when the word does not lie inside the header.
    static bool writeWord(char *header, int position, int bytes, qint32 value);

    //! Bytes that a word of this byte count occupies (4, or 2 for any other count).
    static int wordWidth(int bytes) { return bytes == 4 ? 4 : 2; }

    //! Whether the word at this position lies inside the header.
    static bool inHeader(int position, int bytes);

private:
    void lineAndStation(const char *header, Word line, Word station, qint32 &lineOut,
                        qint32 &stationOut) const;
    //! The scalar word when scaling is on, else 0 (no scaling).
    qint32 coordinateScalar(const char *header) const;

    struct Entry
    {
        int position;
        int bytes;
    };
    Entry m_words[WordCount];
    int m_scalarFlag = 0;
};

#endif
