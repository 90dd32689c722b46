#ifndef ORYXFILEPATHS_H
#define ORYXFILEPATHS_H

#include <QFileInfo>
#include <QString>

namespace OryxFilePaths {

//! Whether two paths name the same file, so that an output never replaces its own input.
inline bool sameFile(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

} // namespace OryxFilePaths

#endif
