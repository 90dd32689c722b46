#ifndef GLFIXTURE_H
#define GLFIXTURE_H

#include <QColor>
#include <QImage>

class QWidget;

//! What the tests of the OpenGL widgets share. OpenGL needs a display here (an X server,
//! such as Xvfb); without one no context can be made, and a GL widget must not even be
//! shown, so those tests skip.
namespace GLFixture {

//! True when an OpenGL context can be created and made current.
bool canMakeContext();

//! Shows \a widget and waits until it has been exposed and painted once.
bool showAndPaint(QWidget *widget);

//! The number of pixels of \a image that are not \a colour (alpha ignored).
int pixelsNotOf(const QImage &image, QColor colour);

//! "$KV_BIN_DIR/../artifacts/<name>", its folder created.
QString artifact(const QString &name);

} // namespace GLFixture

#define REQUIRE_GL()                                                                          \
    do {                                                                                      \
        if (!GLFixture::canMakeContext())                                                     \
            QSKIP("no OpenGL context can be made here (run under an X server such as Xvfb)"); \
    } while (false)

#endif
