#ifndef KVCONTEXTMENUPICKER_H
#define KVCONTEXTMENUPICKER_H

#include "KvGuiGlobal.h"

#include <qwt_plot_picker.h>

//! Asks for the context menu on a right click (without modifiers) on the plot canvas. It
//! takes the place of the widget's own context-menu request, so that the menu comes only
//! while the picker is enabled and no other picker is in a selection.
class KVGUI_EXPORT KvContextMenuPicker : public QwtPlotPicker
{
    Q_OBJECT

public:
    explicit KvContextMenuPicker(QWidget *canvas);
    ~KvContextMenuPicker() override;

    //! Aborts the selection in progress, if any.
    void clear();

signals:
    //! A right click asked for the menu; \a globalPos is the mouse position on the screen
    //! at that moment.
    void customContextMenuRequested(const QPoint &globalPos);

private slots:
    void slotActived(bool on);
};

#endif
