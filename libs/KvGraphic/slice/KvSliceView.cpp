/*
 * A view that passes its title to the base view and sets it again; its private object holds only
 * its owner.
 */
#include "KvSliceView.h"

class KvSliceViewPrivate
{
public:
    explicit KvSliceViewPrivate(KvSliceView *owner)
        : owner(owner)
    {
    }

    KvSliceView *owner;
};

KvSliceView::KvSliceView(const QString &title)
    : KvAbstractItemView(title)
    , d(new KvSliceViewPrivate(this))
{
    setTitle(title);
}

KvSliceView::~KvSliceView() = default;
