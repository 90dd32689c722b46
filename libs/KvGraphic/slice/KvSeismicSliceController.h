#ifndef KVSEISMICSLICECONTROLLER_H
#define KVSEISMICSLICECONTROLLER_H

#include "KvSliceController.h"

class KvSeismicSliceControllerPrivate;

//! The traces of one screen, one trace item per index of the slice model, read through a
//! SEG-Y parser with the display define's window, polarity and gain control.
//!
//! Samples are read only when the index list, the decimation level or one of the display
//! fields that shape them (start and end time, polarity, gain control and its window,
//! traces per screen) changed since the last read; a change of the amplitude gain alone
//! rescales the traces, and offsets only shift them. Decoding, gain control and
//! decimation run in parallel on plain arrays; the plot items are changed on the calling
//! (GUI) thread only.
class KVGRAPHIC_EXPORT KvSeismicSliceController : public KvSliceController
{
public:
    //! Takes over \a model; decimation level 1 until a SEG-Y parser sets it.
    KvSeismicSliceController(KvSliceModel *model, const QString &name);
    ~KvSeismicSliceController() override;

    //! Decimation level 0 ... 5: every 2^level-th sample is kept.
    int resolution() const;
    //! Stores a new level (bounded to 0 ... 5) and loads the screen again.
    void setResolution(int resolution);

    //! Loads the screen when needed, then replots.
    void update() override;

protected:
    //! Derives the decimation level from the value range, then does what the base does.
    void displayDefineChanged() override;
    //! With a SEG-Y parser the value range becomes (-1, 1) when it was unset; then the
    //! decimation level is derived and the screen loaded.
    void parserChanged() override;
    //! Shifts trace i by offset i, when there is one offset per shown column.
    void offsetsChanged() override;

private:
    QScopedPointer<KvSeismicSliceControllerPrivate> d;
};

#endif
