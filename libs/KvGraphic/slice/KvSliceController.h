#ifndef KVSLICECONTROLLER_H
#define KVSLICECONTROLLER_H

#include "KvGraphicGlobal.h"

#include "KvAbstractItemController.h"

#include <QScopedPointer>
#include <QVector>

class KvAbstractFileParser;
class KvSliceControllerPrivate;
class KvSliceModel;

//! One screen of a section: one child item per column, loaded through a file parser and
//! shifted per column by offsets() (ms added to every time of the column). The parser
//! belongs to whoever set it (the scene); the slice never deletes it and sees it as gone
//! once its owner deleted it.
class KVGRAPHIC_EXPORT KvSliceController : public KvAbstractItemController
{
public:
    //! Takes over \a model; no parser, no offsets.
    KvSliceController(KvSliceModel *model, const QString &name);
    ~KvSliceController() override;

    //! The slice's view, made on first use with the title "slice"; the items' views hang
    //! below it.
    KvAbstractItemView *itemView() override;

    //! The model as the slice model it was made with.
    KvSliceModel *sliceModel() const;

    //! The parser; null before setParser() and once its owner deleted it.
    KvAbstractFileParser *parser() const;
    //! The same parser does nothing; another one is stored and parserChanged() runs.
    void setParser(KvAbstractFileParser *parser);

    const QVector<float> &offsets() const;
    //! A list equal to the current one (a NaN equals nothing) does nothing; another one is
    //! stored and offsetsChanged() runs.
    void setOffsets(const QVector<float> &offsets);

protected:
    virtual void parserChanged() = 0;
    virtual void offsetsChanged() = 0;

private:
    QScopedPointer<KvSliceControllerPrivate> d;
};

#endif
