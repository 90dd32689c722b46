/*
 * Tests the examiner view: its built form, its delegate job, how its lifetime is tied to its GL
 * child and its job, and rendering through the renderGL override. The built form is a grid layout
 * holding one KvAbstractGLWidget, plus fixed names, size and description. One subclass notes the
 * clear colour it finds and counts its renders. The other clears to cyan and names itself
 * "Volume". Tests that show the view skip through REQUIRE_GL when no context can be made.
 */
#include "KvAbstractGLWidget.h"
#include "KvAbstractJob.h"
#include "KvExaminerViewController.h"

#include <QGridLayout>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QPointer>
#include <QTest>

#include "GLFixture.h"
#include "KvTestRegistry.h"

namespace {

//! An examiner that clears its view and notes the clear colour it found.
class KvClearingExaminer : public KvExaminerViewController
{
public:
    // The clear colour is read before clearing, so the test sees what the base set; the -1 values
    // would show a failed read.
    void renderGL() override
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        GLfloat rgba[4] = {-1, -1, -1, -1};
        gl->glGetFloatv(GL_COLOR_CLEAR_VALUE, rgba);
        clearColour = QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3]);
        gl->glClear(GL_COLOR_BUFFER_BIT);
        ++renders;
    }

    QColor clearColour;
    int renders = 0;
};

//! One that paints a colour of its own, to show that the picture is the subclass's.
class KvColouredExaminer : public KvExaminerViewController
{
public:
    // This override exists to show that the job's name is not taken from it.
    QString description() const override { return QStringLiteral("Volume"); }

    void renderGL() override
    {
        QOpenGLFunctions *gl = QOpenGLContext::currentContext()->functions();
        gl->glClearColor(0.0f, 1.0f, 1.0f, 1.0f);
        gl->glClear(GL_COLOR_BUFFER_BIT);
    }
};

// findChild searches all descendants, and the form test checks that there is exactly one.
KvAbstractGLWidget *glWidget(const KvExaminerViewController &view)
{
    return view.findChild<KvAbstractGLWidget *>();
}

} // namespace

class TestKvExaminerViewController : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void delegateJobNamed();
    void destroyedWithItsParts();
    void grabbedFrameIsClearColour();
    void resizedViewRendersAgain();
    void subclassDraws();
};

void TestKvExaminerViewController::form()
{
    // No context is needed to build the view, only to show it.
    KvClearingExaminer view;
    QVERIFY(!view.parent());
    QCOMPARE(view.objectName(), QStringLiteral("KvExaminerViewController"));
    // The view is built at 610 x 478 with an empty title and the description "Untitled".
    QCOMPARE(view.size(), QSize(610, 478));
    QVERIFY(view.windowTitle().isEmpty());
    QCOMPARE(view.description(), QStringLiteral("Untitled"));

    auto *grid = qobject_cast<QGridLayout *>(view.layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout_3"));
    QCOMPARE(grid->spacing(), 0);
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(grid->count(), 1);
    KvAbstractGLWidget *gl = glWidget(view);
    QVERIFY(gl);
    QCOMPARE(gl->parentWidget(), &view);
    QCOMPARE(grid->itemAt(0)->widget(), gl);
    // A single GL widget overall shows that the one in the grid is the only one made.
    QCOMPARE(view.findChildren<KvAbstractGLWidget *>().size(), 1);
}

void TestKvExaminerViewController::delegateJobNamed()
{
    KvClearingExaminer plain;
    QVERIFY(plain.delegateJob());
    QCOMPARE(plain.delegateJob()->taskName(), QStringLiteral("Untitled"));

    // Named while the examiner is built: a subclass's own description comes later.
    KvColouredExaminer coloured;
    // A virtual call made while the base constructor runs resolves to the base, so the job gets
    // "Untitled" even though the subclass says "Volume".
    QCOMPARE(coloured.delegateJob()->taskName(), QStringLiteral("Untitled"));
    QCOMPARE(coloured.description(), QStringLiteral("Volume"));
}

void TestKvExaminerViewController::destroyedWithItsParts()
{
    auto *view = new KvClearingExaminer;
    QPointer<KvAbstractGLWidget> gl = glWidget(*view);
    QPointer<KvAbstractJob> job = view->delegateJob();
    // Deleting the view also deletes its GL child and its job, so both guarded pointers become
    // null.
    delete view;
    QVERIFY(gl.isNull());
    QVERIFY(job.isNull());

    // Deleting the job closes the view on the next pass of the event loop.
    QPointer<KvClearingExaminer> closing = new KvClearingExaminer;
    delete closing->delegateJob();
    // Right after the job is deleted, the view still exists; it goes only once the event loop
    // runs.
    QVERIFY(closing);
    QTRY_VERIFY(closing.isNull());
}

void TestKvExaminerViewController::grabbedFrameIsClearColour()
{
    REQUIRE_GL();
    KvClearingExaminer view;
    view.resize(320, 240);
    QVERIFY(GLFixture::showAndPaint(&view));
    KvAbstractGLWidget *gl = glWidget(view);
    QVERIFY(gl->isValid());
    // The first render may come after exposure, so the count is polled while events run.
    QTRY_VERIFY(view.renders > 0);
    QCOMPARE(view.clearColour, QColor(Qt::black));
    // The GL widget fills the whole view.
    QCOMPARE(gl->geometry(), view.rect());

    const QImage frame = gl->grabFrameBuffer();
    QCOMPARE(frame.size(), QSize(320, 240));
    QCOMPARE(GLFixture::pixelsNotOf(frame, Qt::black), 0);
    QVERIFY(frame.save(GLFixture::artifact(QStringLiteral("KvExaminerViewController.png"))));
}

void TestKvExaminerViewController::resizedViewRendersAgain()
{
    REQUIRE_GL();
    KvClearingExaminer view;
    view.resize(200, 150);
    QVERIFY(GLFixture::showAndPaint(&view));
    QTRY_VERIFY(view.renders > 0);
    const int before = view.renders;
    // Resizing the shown view makes it render again, and the GL widget follows it to 300 x 180.
    view.resize(300, 180);
    QTRY_VERIFY(view.renders > before);
    QCOMPARE(glWidget(view)->size(), QSize(300, 180));
}

void TestKvExaminerViewController::subclassDraws()
{
    REQUIRE_GL();
    KvColouredExaminer view;
    view.resize(120, 90);
    QVERIFY(GLFixture::showAndPaint(&view));
    // Cyan is (0, 1, 1), the colour the subclass clears with; the compare is retried until a frame
    // with it has been painted.
    QTRY_COMPARE(GLFixture::pixelsNotOf(glWidget(view)->grabFrameBuffer(), Qt::cyan), 0);
}

KV_TEST_MAIN(TestKvExaminerViewController)
#include "TestKvExaminerViewController.moc"
