/*
 * Helpers shared by widget tests. They drive drag and drop by sending enter, move, drop and leave
 * events straight to a target widget, and read the owner widget's background role between steps.
 * dragFeedbackMismatch chains dropUrls and dragAway and reports, as text, the first step that
 * differs from the expected feedback, or an empty string when all match. tabOrder walks the focus
 * chain to list the widgets that Tab can reach.
 */
#include "WidgetFixtures.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPalette>
#include <QWidget>

DropResult dropUrls(QWidget *owner, QWidget *target, const QList<QUrl> &urls)
{
    QMimeData data;
    // Without urls the drag carries only text, so a test can see how a target treats a drag with
    // no files in it.
    if (urls.isEmpty())
        data.setText(QStringLiteral("plain text"));
    else
        data.setUrls(urls);
    const QPoint at(5, 5);
    DropResult result;

    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Each event is marked ignored before it is sent, since Qt events start accepted. isAccepted()
    // afterwards is then true only if the target accepted it.
    enter.ignore();
    QApplication::sendEvent(target, &enter);
    result.enterAccepted = enter.isAccepted();
    // The role is read after the enter and before the move and drop, as the feedback shown while
    // the drag is over the target.
    result.roleWhileOver = owner->backgroundRole();

    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    move.ignore();
    QApplication::sendEvent(target, &move);
    result.moveAccepted = move.isAccepted();

    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    drop.ignore();
    QApplication::sendEvent(target, &drop);
    result.dropAccepted = drop.isAccepted();
    result.roleAfterDrop = owner->backgroundRole();
    return result;
}

bool dragAway(QWidget *owner, QWidget *target, int *roleAfter)
{
    QMimeData data;
    data.setText(QStringLiteral("plain text"));
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    // This enter's acceptance is not read; it only puts the target into its hovering state before
    // the leave.
    QApplication::sendEvent(target, &enter);
    QDragLeaveEvent leave;
    leave.ignore();
    QApplication::sendEvent(target, &leave);
    *roleAfter = owner->backgroundRole();
    return leave.isAccepted();
}

QString dragFeedbackMismatch(QWidget *owner, QWidget *target, const QUrl &url)
{
    const DropResult result = dropUrls(owner, target, {url});
    if (!result.enterAccepted || !result.moveAccepted || !result.dropAccepted)
        return QStringLiteral("a step of the drag was not taken");
    if (result.roleWhileOver != QPalette::Highlight)
        return QStringLiteral("role %1 while over, not Highlight").arg(result.roleWhileOver);
    if (result.roleAfterDrop != QPalette::Dark)
        return QStringLiteral("role %1 after the drop, not Dark").arg(result.roleAfterDrop);
    // -1 stays in place if dragAway does not write the role.
    int role = -1;
    if (!dragAway(owner, target, &role))
        return QStringLiteral("the leave was not taken");
    if (role != QPalette::Highlight)
        return QStringLiteral("role %1 after leaving, not Highlight").arg(role);
    return QString();
}

QStringList tabOrder(QWidget *start, int count)
{
    QStringList names;
    QWidget *widget = start;
    // The start widget is examined too, because the loop body runs before the test. The walk stops
    // when the chain comes back to start or count names have been gathered. A widget counts when
    // its focus policy has the TabFocus bit, so StrongFocus counts and ClickFocus alone does not.
    do {
        if (widget->focusPolicy() & Qt::TabFocus)
            names << widget->objectName();
        widget = widget->nextInFocusChain();
    } while (widget != start && names.size() < count);
    return names;
}
