#ifndef KVABSTRACTGLWIDGET_H
#define KVABSTRACTGLWIDGET_H

#include "KvGuiGlobal.h"

#include <QGLWidget>
#include <QScopedPointer>

class KvAbstractGLWidgetPrivate;

//! The base of the program's OpenGL widgets: it clears to black and otherwise draws nothing
//! and ignores the mouse, for subclasses to fill in. Without an OpenGL context (no display)
//! isValid() is false and the widget must not be shown.
class KVGUI_EXPORT KvAbstractGLWidget : public QGLWidget
{
    Q_OBJECT

public:
    explicit KvAbstractGLWidget(QWidget *parent = nullptr);
    ~KvAbstractGLWidget() override;

protected:
    //! Sets the clear colour to black.
    void initializeGL() override;
    void resizeGL(int width, int height) override;
    void paintGL() override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QScopedPointer<KvAbstractGLWidgetPrivate> d;
};

#endif
