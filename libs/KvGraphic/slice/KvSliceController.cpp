/*
 * Holds what each slice shares: its model, a view made on first use, a guarded file parser and the
 * per-column offsets. Each setter returns at once on an equal value. Otherwise it stores the
 * value, then calls the matching virtual hook, so subclasses reload or shift their traces only on
 * a real change.
 */
#include "KvSliceController.h"

#include "KvAbstractFileParser.h"
#include "KvSliceModel.h"
#include "KvSliceView.h"

#include <QPointer>

class KvSliceControllerPrivate
{
public:
    KvSliceControllerPrivate(KvSliceController *owner, KvSliceModel *model)
        : owner(owner)
        , model(model)
    {
    }

    KvSliceController *owner;
    KvSliceModel *model;
    QScopedPointer<KvSliceView> view;
    // Guarded: the scene owns the parsers and may delete one before its slices.
    QPointer<KvAbstractFileParser> parser;
    QVector<float> offsets;
};

KvSliceController::KvSliceController(KvSliceModel *model, const QString &name)
    : KvAbstractItemController(model, name)
    , d(new KvSliceControllerPrivate(this, model))
{
}

KvSliceController::~KvSliceController() = default;

KvAbstractItemView *KvSliceController::itemView()
{
    // The view is made lazily with the title "slice" and is owned here, deleted with the
    // controller.
    if (!d->view)
        d->view.reset(new KvSliceView(QStringLiteral("slice")));
    return d->view.data();
}

KvSliceModel *KvSliceController::sliceModel() const
{
    return d->model;
}

KvAbstractFileParser *KvSliceController::parser() const
{
    // This is null when no parser was set, or once the parser is destroyed elsewhere, because the
    // guarded pointer clears itself.
    return d->parser.data();
}

void KvSliceController::setParser(KvAbstractFileParser *parser)
{
    if (parser == d->parser)
        return;
    d->parser = parser;
    parserChanged();
}

const QVector<float> &KvSliceController::offsets() const
{
    return d->offsets;
}

void KvSliceController::setOffsets(const QVector<float> &offsets)
{
    // An equal list skips offsetsChanged(), so no trace is shifted again.
    if (offsets == d->offsets)
        return;
    d->offsets = offsets;
    offsetsChanged();
}
