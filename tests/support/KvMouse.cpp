/*
 * Builds mouse events by hand and hands each to the widget synchronously, so it and its filters
 * have handled the event before the call returns. Each event carries a global position mapped from
 * the widget-local point.
 */
#include "KvMouse.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

void send(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
          Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, buttons, modifiers);
    QApplication::sendEvent(widget, &event);
}

} // namespace

void KvMouse::press(QWidget *widget, const QPoint &pos, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers)
{
    // During a press, the pressed button already counts as held.
    send(widget, QEvent::MouseButtonPress, pos, button, button, modifiers);
}

void KvMouse::release(QWidget *widget, const QPoint &pos, Qt::MouseButton button,
                      Qt::KeyboardModifiers modifiers)
{
    // After a release no button is held.
    send(widget, QEvent::MouseButtonRelease, pos, button, Qt::NoButton, modifiers);
}

void KvMouse::click(QWidget *widget, const QPoint &pos, Qt::MouseButton button,
                    Qt::KeyboardModifiers modifiers)
{
    press(widget, pos, button, modifiers);
    release(widget, pos, button, modifiers);
}

void KvMouse::move(QWidget *widget, const QPoint &pos, Qt::MouseButtons held)
{
    // A move names no button of its own, only the held ones.
    send(widget, QEvent::MouseMove, pos, Qt::NoButton, held, Qt::NoModifier);
}

void KvMouse::enter(QWidget *widget, const QPoint &pos)
{
    // QEnterEvent takes local, window and screen positions; the window one reuses the local point.
    QEnterEvent event(pos, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
}
