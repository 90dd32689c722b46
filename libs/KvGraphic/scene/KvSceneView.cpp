/*
 * Builds the scene's root view, passing the title to the base and setting it again once the
 * private part exists.
 */
#include "KvSceneView.h"

class KvSceneViewPrivate
{
public:
    explicit KvSceneViewPrivate(KvSceneView *owner)
        : owner(owner)
    {
    }

    KvSceneView *owner;
};

KvSceneView::KvSceneView(const QString &title)
    : KvAbstractItemView(title)
    , d(new KvSceneViewPrivate(this))
{
    setTitle(title);
}

KvSceneView::~KvSceneView() = default;
