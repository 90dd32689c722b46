#ifndef WIDGETFIXTURES_H
#define WIDGETFIXTURES_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

//! What became of a drag that entered a widget, moved and was dropped.
struct DropResult
{
    bool enterAccepted = false;
    bool moveAccepted = false;
    bool dropAccepted = false;
    int roleWhileOver = -1;
    int roleAfterDrop = -1;
};

//! Drags \a urls (none: a drag of plain text) over \a target, the widget that receives
//! the events (a scroll area's viewport), and drops them; \a owner is the widget whose
//! background role shows the feedback.
DropResult dropUrls(QWidget *owner, QWidget *target, const QList<QUrl> &urls);

//! Enters \a target and leaves it again without a drop.
bool dragAway(QWidget *owner, QWidget *target, int *roleAfter);

//! Empty when a drag of \a url over \a target shows on \a owner as on every drop target of
//! the library: each event taken, Highlight while over it, Dark after the drop, and Highlight
//! after a drag that leaves again; else the first step that differs.
QString dragFeedbackMismatch(QWidget *owner, QWidget *target, const QUrl &url);

//! The object names of the first \a count widgets that Tab reaches from \a start on.
QStringList tabOrder(QWidget *start, int count);

#endif
