/*
 * Helpers shared by the OpenGL widget tests. They probe whether a context can be made, show a
 * widget until it is exposed, count pixels that differ from a colour, and build paths for saved
 * frames. REQUIRE_GL calls the probe so that no GL widget is shown without a context.
 */
#include "GLFixture.h"

#include <QDir>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QTest>
#include <QWidget>

bool GLFixture::canMakeContext()
{
    QOpenGLContext context;
    if (!context.create())
        return false;
    QOffscreenSurface surface;
    surface.setFormat(context.format());
    surface.create();
    // A context is only usable once it is made current on a valid surface, and doneCurrent
    // releases it so the probe leaves nothing current.
    const bool current = surface.isValid() && context.makeCurrent(&surface);
    if (current)
        context.doneCurrent();
    return current;
}

bool GLFixture::showAndPaint(QWidget *widget)
{
    widget->show();
    if (!QTest::qWaitForWindowExposed(widget))
        return false;
    // Running pending events after exposure lets the first paint happen before the caller looks at
    // the widget.
    QCoreApplication::processEvents();
    return true;
}

int GLFixture::pixelsNotOf(const QImage &image, QColor colour)
{
    // Masking drops alpha, so transparent black and opaque black both count as black.
    const QRgb wanted = colour.rgb() & RGB_MASK;
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if ((image.pixel(x, y) & RGB_MASK) != wanted)
                ++count;
        }
    }
    return count;
}

QString GLFixture::artifact(const QString &name)
{
    // mkpath creates the folder when it is missing, and its result is not checked.
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}
