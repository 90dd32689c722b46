#ifndef KVMOUSE_H
#define KVMOUSE_H

#include <QPoint>
#include <Qt>

class QWidget;

//! Mouse events sent straight to a widget, through its event filters, the way the window
//! system would deliver them: moves included, which QTest's clicks leave out.
namespace KvMouse {

void press(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void release(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier);
//! A press and a release at one point.
void click(QWidget *widget, const QPoint &pos, Qt::MouseButton button = Qt::LeftButton,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier);
//! A move to \a pos with \a held buttons down.
void move(QWidget *widget, const QPoint &pos, Qt::MouseButtons held = Qt::NoButton);
//! The mouse entering the widget.
void enter(QWidget *widget, const QPoint &pos);

} // namespace KvMouse

#endif
