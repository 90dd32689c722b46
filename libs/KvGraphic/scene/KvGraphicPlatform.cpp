/*
 * Tells whether two paths name one file. Each path is turned into a comparable form: the canonical
 * path for an existing file, else the cleaned absolute path.
 */
#include "KvGraphicPlatform.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Linux file names differ by letter case.
constexpr Qt::CaseSensitivity FileNameCase = Qt::CaseSensitive;

QString comparable(const QString &path)
{
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    // `canonicalFilePath` is empty for a file that does not exist, hence the fallback.
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}

} // namespace

bool KvGraphicPlatform::isSameFile(const QString &first, const QString &second)
{
    // Two empty paths match; an empty path and a non-empty one do not.
    if (first.isEmpty() || second.isEmpty())
        return first.isEmpty() && second.isEmpty();
    return QString::compare(comparable(first), comparable(second), FileNameCase) == 0;
}
