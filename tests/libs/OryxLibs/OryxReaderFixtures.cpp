/*
 * Builds what the reader suites share: a file rewritten and reopened in place, and a first-break
 * record whose field values are distinct.
 */
#include "OryxReaderFixtures.h"

namespace OryxReaderFixtures {

bool writeAndOpen(QFile &file, const QString &path, const QByteArray &bytes,
                  QIODevice::OpenMode mode)
{
    file.close();
    file.setFileName(path);
    // False on a failed open or a short write. The file is then closed and opened again in the
    // given mode, so the reader receives it as a tool would hand it over.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || file.write(bytes) != qint64(bytes.size()))
        return false;
    file.close();
    return file.open(mode);
}

KvFbRecord firstBreakRecord()
{
    KvFbRecord r;
    r.ffid = 1001;
    r.channel = -1;
    r.offset = -250;
    r.g_elev = 120;
    r.s_elev = 121;
    r.s_depth = 3;
    r.source_x = 1234.56f;
    r.source_y = -7.5f;
    r.group_x = 0.25f;
    r.group_y = 100.0f;
    r.s_line = 12;
    r.s_stat = 345;
    r.g_line = 13;
    r.g_stat = 346;
    r.trace_no = 7;
    r.fb_time = 12.5f;
    r.status = 2;
    return r;
}

} // namespace OryxReaderFixtures
