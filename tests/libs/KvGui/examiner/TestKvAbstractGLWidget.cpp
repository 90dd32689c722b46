#include "KvAbstractGLWidget.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QTest>
#include <QVBoxLayout>

#include "GLFixture.h"
#include "KvTestRegistry.h"

namespace {

//! Clears with whatever clear colour the base left, and notes that colour.
class KvClearingWidget : public KvAbstractGLWidget
{
public:
    using KvAbstractGLWidget::KvAbstractGLWidget;

    QColor clearColour;
    int paints = 0;

protected:
    void paintGL() override
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLfloat rgba[4] = {-1, -1, -1, -1};
        gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, rgba);
        clearColour = QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3]);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        ++paints;
    }
};

//! A parent that notes the mouse events its child lets through.
class KvMouseWitness : public QWidget
{
public:
    int presses = 0;
    int moves = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++presses; }
    void mouseMoveEvent(QMouseEvent *) override { ++moves; }
};

} // namespace

class TestKvAbstractGLWidget : public QObject
{
    Q_OBJECT

private slots:
    void clearsToBlack();
    void mouseGoesNowhere();
};

void TestKvAbstractGLWidget::clearsToBlack()
{
    REQUIRE_GL();
    KvClearingWidget widget;
    widget.resize(160, 120);
    QVERIFY(widget.isValid());
    QVERIFY(GLFixture::showAndPaint(&widget));
    QTRY_VERIFY(widget.paints > 0);
    // Opaque black: GL's own default clear colour is transparent black.
    QCOMPARE(widget.clearColour, QColor(Qt::black));

    const QImage frame = widget.grabFrameBuffer();
    QCOMPARE(frame.size(), QSize(160, 120));
    QCOMPARE(GLFixture::pixelsNotOf(frame, Qt::black), 0);
    QVERIFY(frame.save(GLFixture::artifact(QStringLiteral("KvAbstractGLWidget.png"))));
}

void TestKvAbstractGLWidget::mouseGoesNowhere()
{
    REQUIRE_GL();
    KvMouseWitness parent;
    auto *layout = new QVBoxLayout(&parent);
    auto *widget = new KvClearingWidget;
    layout->addWidget(widget);
    parent.resize(200, 150);
    QVERIFY(GLFixture::showAndPaint(&parent));

    // The base takes the events and does nothing, so they do not reach the parent.
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseMove(widget, QPoint(40, 30));
    QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
    QCOMPARE(parent.presses, 0);
    QCOMPARE(parent.moves, 0);

    // A plain child lets them through, which shows that the witness can see them.
    auto *plain = new QWidget;
    layout->addWidget(plain);
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QTest::mousePress(plain, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QCOMPARE(parent.presses, 1);
}

KV_TEST_MAIN(TestKvAbstractGLWidget)
#include "TestKvAbstractGLWidget.moc"
