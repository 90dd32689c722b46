/*
 * Pairs each Windows font family named by the forms with a Latin-first or Chinese-first list of
 * installed families, and registers the pairs as Qt font substitutions at application start.
 */
#include "KvFontFallback.h"

#include <QCoreApplication>
#include <QFont>

namespace {

// Debian's packages fonts-dejavu-core and fonts-wqy-microhei; Liberation Sans and Carlito
// match the metrics of Arial and Calibri where they are installed.
const QString Latin = QStringLiteral("DejaVu Sans");
const QString Chinese = QStringLiteral("WenQuanYi Micro Hei");
const QStringList LatinFaces{Latin, Chinese};
const QStringList ChineseFaces{Chinese, Latin};

} // namespace

QList<QPair<QString, QStringList>> KvFontFallback::table()
{
    return {
        {QStringLiteral("Segoe UI"), LatinFaces},
        {QStringLiteral("Calibri"), QStringList{QStringLiteral("Carlito")} + LatinFaces},
        {QStringLiteral("MS Shell Dlg 2"), LatinFaces},
        {QStringLiteral("Arial"), QStringList{QStringLiteral("Liberation Sans")} + LatinFaces},
        {QStringLiteral("simsun"), ChineseFaces},
        {QStringLiteral("Microsoft YaHei UI"), ChineseFaces},
    };
}

void KvFontFallback::install()
{
    // Only faces not already listed for a family are inserted, compared without case, so a second
    // call adds nothing: after the first call, "Arial" already has Liberation Sans, DejaVu Sans
    // and WenQuanYi Micro Hei.
    for (const auto &entry : table()) {
        const QStringList present = QFont::substitutes(entry.first);
        for (const QString &face : entry.second) {
            if (!present.contains(face, Qt::CaseInsensitive))
                QFont::insertSubstitution(entry.first, face);
        }
    }
}

namespace {

void installAtStart()
{
    KvFontFallback::install();
}

} // namespace

// Runs installAtStart when the application object is constructed.
Q_COREAPP_STARTUP_FUNCTION(installAtStart)
