/*
 * Defaults for plane views without a canvas or slider row: they lend nothing to the parallel view,
 * and their restore operations do nothing.
 */
#include "KvPlaneViewController.h"

KvPlaneViewController::KvPlaneViewController() = default;

KvPlaneViewController::~KvPlaneViewController() = default;

KvCanvas *KvPlaneViewController::canvas() const
{
    return nullptr;
}

void KvPlaneViewController::restoreCanvas()
{
}

KvTraceSlider *KvPlaneViewController::slider() const
{
    return nullptr;
}

QList<QWidget *> KvPlaneViewController::sliderItems() const
{
    return {};
}

void KvPlaneViewController::restoreSliderItems()
{
}
