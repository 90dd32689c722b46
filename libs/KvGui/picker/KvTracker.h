#ifndef KVTRACKER_H
#define KVTRACKER_H

#include "KvGuiGlobal.h"

#include <qwt_plot_picker.h>

//! Follows the mouse over the plot canvas and draws nothing; its moved(const QPointF&)
//! signal reports the cursor in plot coordinates of the bottom x and left y axes.
class KVGUI_EXPORT KvTracker : public QwtPlotPicker
{
public:
    explicit KvTracker(QWidget *canvas);
    ~KvTracker() override;
};

#endif
