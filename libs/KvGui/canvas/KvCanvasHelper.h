#ifndef KVCANVASHELPER_H
#define KVCANVASHELPER_H

#include "KvGuiGlobal.h"

#include <QObject>
#include <QScopedPointer>

class KvCanvas;
class KvCanvasHelperPrivate;
class QPolygon;

//! The mouse tools of a canvas: a tracker, a picker on the left and one on the middle
//! button, and a context-menu picker, all on the plot's canvas widget, which owns them.
//! While one of the three selecting tools is in a selection the other two are taken off the
//! canvas, so that one gesture never starts two selections. Editing starts off.
class KVGUI_EXPORT KvCanvasHelper : public QObject
{
    Q_OBJECT

public:
    KvCanvasHelper(KvCanvas *canvas, QObject *parent = nullptr);
    ~KvCanvasHelper() override;

    //! On: binds both pickers to the editing library's editFirstBreak, then enables the
    //! context-menu picker and shows the cross cursor. False, with nothing changed, when the
    //! library "OryxEdit" is not loaded or its routine fails. Off: aborts any selection in
    //! progress, disables the three selecting tools, shows the arrow cursor; always true.
    bool enableEdit(bool on);

    //! 0 drag line, 1 click rectangle (the start), 2 polygon; the current style changes
    //! nothing, so a selection in progress survives it.
    void setPickStyle(int style);

    //! Aborts the selections in progress of both pickers and the context-menu picker.
    void clearAction();

private slots:
    void slotActivated(bool on);
    void slotRSelected(const QPolygon &polygon);
    void slotSelected(const QPolygon &polygon);

private:
    QScopedPointer<KvCanvasHelperPrivate> d;
};

#endif
