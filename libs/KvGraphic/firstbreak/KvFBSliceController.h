#ifndef KVFBSLICECONTROLLER_H
#define KVFBSLICECONTROLLER_H

#include "KvSliceController.h"

#include <QRectF>
#include <QVector2D>
#include <QVector>

class KvFBSliceControllerPrivate;

//! The first breaks of one screen: one mark per first-break record index of the slice
//! model, read through the scene's first-break file parser, and the editing rule of picks
//! and deletions, which it writes into that parser.
class KVGRAPHIC_EXPORT KvFBSliceController : public KvSliceController
{
    Q_OBJECT

public:
    //! What the records of the file carry.
    enum FBType {
        //! First-break times only.
        PlainTimes = 0,
        //! Also the fitted times: both 16-bit time words filled in.
        FittedTimes = 1,
    };

    //! Takes over \a model and makes one mark per index it holds.
    KvFBSliceController(KvSliceModel *model, FBType type, const QString &name);
    ~KvFBSliceController() override;

    FBType firstBreakType() const;
    //! The picking sensitivity of the first-break display define, in ms.
    int sensitivity() const;

    bool displayFittingFBTime() const;
    //! A new value goes to every mark; then the plot is drawn again.
    void setDisplayFittingFBTime(bool display);

    //! Picks (\a status 1) or deletes (\a status 4) the first breaks of the columns that
    //! \a points name (x the column from 1, y unused): a pick sets the status and times[i],
    //! a delete sets status 3 and time 0. Records of status 4 never change. With fitted
    //! times and error-only editing on, only first breaks that are or once were erroneous
    //! (status 2 or 3) change. Each change goes into the parser's copy of the file; the
    //! plot is drawn again once when anything changed. Columns outside the screen, points
    //! without a time and changes the parser refuses are skipped.
    void changeFirstBreak(const QVector<QVector2D> &points, const QVector<double> &times,
                          int status, const QRectF &unused);

    //! Brings the marks to the model's index list, reads their records, then replots.
    void update() override;

protected:
    //! Reads the marks again.
    void parserChanged() override;
    //! Shifts mark i by offset i, when there is one offset per shown column.
    void offsetsChanged() override;

private:
    QScopedPointer<KvFBSliceControllerPrivate> d;
};

#endif
