#ifndef KVFBCONTROLLER_H
#define KVFBCONTROLLER_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemController.h"
#include "KvFBSliceController.h"

#include <QScopedPointer>

class KvFBControllerPrivate;
class KvFBModel;

//! The first break of one screen column, drawn at x = index() + 1 with the symbol and pen
//! of its status, at its time shifted by offset() ms, but never above the display define's
//! start time. Deleted first breaks (status 3 at time 0) and status 4 lie at the start
//! time or 0, whichever is later. On request a second mark shows the fitted time (the sum
//! of the two 16-bit time words) of an erroneous or fixed first break.
class KVGRAPHIC_EXPORT KvFBController : public KvAbstractItemController
{
public:
    //! Takes over \a model; column 0, offset 0, fitted-time mark off.
    KvFBController(KvFBModel *model, KvFBSliceController::FBType type, const QString &name);
    ~KvFBController() override;

    //! The mark, made on first use with the title "firstBreak".
    KvAbstractItemView *itemView() override;

    KvFBModel *fbModel() const;
    KvFBSliceController::FBType firstBreakType() const;

    int index() const;
    void setIndex(int index);
    float offset() const;
    //! A NaN always counts as new.
    void setOffset(float offset);
    bool displayFittingFBTime() const;
    void setDisplayFittingFBTime(bool display);

    //! Draws the mark again; each setter that sees a new value does so too.
    void update() override;

private:
    QScopedPointer<KvFBControllerPrivate> d;
};

#endif
