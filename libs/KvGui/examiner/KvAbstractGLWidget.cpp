/*
 * Base GL widget whose only action is clearing to black. Its resize, paint and mouse handlers do
 * nothing, so subclasses override only the ones they need.
 */
#include "KvAbstractGLWidget.h"

class KvAbstractGLWidgetPrivate
{
public:
    explicit KvAbstractGLWidgetPrivate(KvAbstractGLWidget *owner)
        : owner(owner)
    {
    }

    KvAbstractGLWidget *owner;
};

KvAbstractGLWidget::KvAbstractGLWidget(QWidget *parent)
    : QGLWidget(parent)
    , d(new KvAbstractGLWidgetPrivate(this))
{
}

KvAbstractGLWidget::~KvAbstractGLWidget() = default;

void KvAbstractGLWidget::initializeGL()
{
    // initializeGL runs once with the context current, before the first resizeGL and paintGL
    // calls.
    qglClearColor(Qt::black);
}

void KvAbstractGLWidget::resizeGL(int, int)
{
}

void KvAbstractGLWidget::paintGL()
{
}

void KvAbstractGLWidget::mousePressEvent(QMouseEvent *)
{
}

void KvAbstractGLWidget::mouseMoveEvent(QMouseEvent *)
{
}
