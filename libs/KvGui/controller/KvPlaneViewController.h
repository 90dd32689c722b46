#ifndef KVPLANEVIEWCONTROLLER_H
#define KVPLANEVIEWCONTROLLER_H

#include "KvAbstractViewController.h"

#include <QList>

class KvCanvas;
class KvTraceSlider;

//! The base of the views made of a plot canvas and a trace slider row. The parallel view
//! borrows exactly these widgets from such views and gives them back through the restore
//! operations. The virtual operations follow those of KvAbstractViewController, in this
//! order.
class KVGUI_EXPORT KvPlaneViewController : public KvAbstractViewController
{
    Q_OBJECT

public:
    KvPlaneViewController();
    ~KvPlaneViewController() override;

    //! The view's canvas; null here.
    virtual KvCanvas *canvas() const;
    //! Puts the canvas back into the view's own layout; nothing here.
    virtual void restoreCanvas();
    //! The view's trace slider; null here.
    virtual KvTraceSlider *slider() const;
    //! The widgets of the slider row, left to right; none here.
    virtual QList<QWidget *> sliderItems() const;
    //! Puts those widgets back into the view's own slider row; nothing here.
    virtual void restoreSliderItems();
};

#endif
