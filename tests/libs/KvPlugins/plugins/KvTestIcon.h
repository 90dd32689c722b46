#ifndef KVTESTICON_H
#define KVTESTICON_H

#include <QIcon>
#include <QPainter>
#include <QPixmap>

//! An icon that shows an order key, so that pictures of the main gadget read by key.
inline QIcon kvTestKeyIcon(int key)
{
    QPixmap pixmap(24, 24);
    pixmap.fill(QColor::fromHsv((key * 37) % 360, 90, 230));
    QPainter painter(&pixmap);
    QFont font = painter.font();
    font.setPixelSize(11);
    painter.setFont(font);
    painter.drawText(pixmap.rect(), Qt::AlignCenter, QString::number(key));
    return QIcon(pixmap);
}

#endif
