/*
 * Stores a caption that text() puts, followed by a space, before the bar's own text.
 */
#include "KvCustomProgressBar.h"

KvCustomProgressBar::KvCustomProgressBar(QWidget *parent)
    : QProgressBar(parent)
{
}

void KvCustomProgressBar::setText(const QString &caption)
{
    m_caption = caption;
}

QString KvCustomProgressBar::text() const
{
    const QString own = QProgressBar::text();
    return m_caption.isEmpty() ? own : m_caption + QLatin1Char(' ') + own;
}
