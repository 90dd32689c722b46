/*
 * Tests KvMessageBox, whose static warning, information, question and critical calls and exec go
 * through a handler while a KvMessageBoxRecorder exists, and show a real QMessageBox otherwise.
 * The recorder keeps a Request per box, with icon, title, text, buttons, default button, parent
 * and custom button texts, and answers with the button given to setAnswer. When the answer is
 * missing or not on the box, the default button is taken, or failing that the accepting one. For a
 * box built by the caller and passed to exec, the chosen button is set as clickedButton.
 */
#include "KvMessageBox.h"
#include "KvMessageBoxRecorder.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "KvTestRegistry.h"

using StandardBox = std::function<QMessageBox::StandardButton(
    QWidget *, const QString &, const QString &, QMessageBox::StandardButtons,
    QMessageBox::StandardButton)>;
// StandardBox has the signature shared by the four static boxes, so a data row can choose which
// one to call. These declarations let QTest keep it and the QMessageBox enums in data columns.
Q_DECLARE_METATYPE(StandardBox)
Q_DECLARE_METATYPE(QMessageBox::Icon)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButtons)

class TestKvMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void standardBoxesGoThroughTheHandler_data();
    void standardBoxesGoThroughTheHandler();
    void enterPressesTheDefaultOrTheAcceptingButton_data();
    void enterPressesTheDefaultOrTheAcceptingButton();
    void builtBoxReportsTheCustomButtonTaken();
    void boxWithoutButtonsIsAnsweredWithOk();
    void handlersNestAndUnwind();
    void withoutHandlerTheRealBoxIsShown();
};

// The critical row passes NoButton as its default, which must be recorded unchanged. Its text
// mixes "%", "%s", "%1" and "%n" to show that no formatting happens.
void TestKvMessageBox::standardBoxesGoThroughTheHandler_data()
{
    QTest::addColumn<StandardBox>("show");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QMessageBox::StandardButtons>("buttons");
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QString>("text");

    QTest::newRow("warning") << StandardBox(KvMessageBox::warning) << QMessageBox::Warning
                             << QMessageBox::StandardButtons(QMessageBox::Yes | QMessageBox::No)
                             << QMessageBox::Yes << QMessageBox::No
                             << "File a.index already exists. Do you want to overwrite it?";
    QTest::newRow("information") << StandardBox(KvMessageBox::information)
                                 << QMessageBox::Information
                                 << QMessageBox::StandardButtons(QMessageBox::Close)
                                 << QMessageBox::Close << QMessageBox::Close << "Segy Information";
    QTest::newRow("question") << StandardBox(KvMessageBox::question) << QMessageBox::Question
                              << QMessageBox::StandardButtons(QMessageBox::Save | QMessageBox::Discard)
                              << QMessageBox::Save << QMessageBox::Discard
                              << "The file has been modified.\nDo you want to save your changes?";
    // Texts are shown as they are: a "%" is no format.
    QTest::newRow("critical") << StandardBox(KvMessageBox::critical) << QMessageBox::Critical
                              << QMessageBox::StandardButtons(QMessageBox::Ok) << QMessageBox::NoButton
                              << QMessageBox::Ok << "Error: 100% of %s and %1 %n";
}

// The recorder's answer becomes the call's return value, and every argument is copied into the
// request.
void TestKvMessageBox::standardBoxesGoThroughTheHandler()
{
    QFETCH(StandardBox, show);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QMessageBox::StandardButtons, buttons);
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QString, text);
    QWidget parent;
    KvMessageBoxRecorder recorder;
    recorder.setAnswer(answer);

    QCOMPARE(show(&parent, QStringLiteral("Title"), text, buttons, defaultButton), answer);

    QCOMPARE(recorder.requests().size(), 1);
    const KvMessageBox::Request request = recorder.last();
    QCOMPARE(request.icon, icon);
    QCOMPARE(request.title, QStringLiteral("Title"));
    QCOMPARE(request.text, text);
    QCOMPARE(request.buttons, buttons);
    QCOMPARE(request.defaultButton, defaultButton);
    QCOMPARE(request.parent, &parent);
}

// With no answer (NoButton), the default is taken if there is one, otherwise Yes, the accepting
// button of Yes|No. Retry is not among Yes|No, so it counts as no answer and the default No is
// taken.
void TestKvMessageBox::enterPressesTheDefaultOrTheAcceptingButton_data()
{
    QTest::addColumn<QMessageBox::StandardButton>("defaultButton");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<QMessageBox::StandardButton>("taken");
    QTest::newRow("default No") << QMessageBox::No << QMessageBox::NoButton << QMessageBox::No;
    QTest::newRow("no default") << QMessageBox::NoButton << QMessageBox::NoButton << QMessageBox::Yes;
    QTest::newRow("answer not on the box")
        << QMessageBox::No << QMessageBox::Retry << QMessageBox::No;
}

void TestKvMessageBox::enterPressesTheDefaultOrTheAcceptingButton()
{
    QFETCH(QMessageBox::StandardButton, defaultButton);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QMessageBox::StandardButton, taken);
    KvMessageBoxRecorder recorder;
    recorder.setAnswer(answer);
    QCOMPARE(KvMessageBox::question(nullptr, QStringLiteral("Close"),
                                    QStringLiteral("There are some jobs active, still want to close?"),
                                    QMessageBox::Yes | QMessageBox::No, defaultButton),
             taken);
}

// A custom button with no standard button shows up in buttonTexts, while buttons stays NoButton.
// With no answer set, the only button is the one taken, so clickedButton returns it.
void TestKvMessageBox::builtBoxReportsTheCustomButtonTaken()
{
    KvMessageBoxRecorder recorder;
    QMessageBox box;
    box.setWindowTitle(QStringLiteral("Seis Lock"));
    box.setIcon(QMessageBox::Critical);
    box.setText(QStringLiteral("Error: the SEGY file is empty!"));
    QPushButton *ok = new QPushButton(QStringLiteral("OK"));
    box.addButton(ok, QMessageBox::YesRole);

    KvMessageBox::exec(box);

    QCOMPARE(box.clickedButton(), ok);
    const KvMessageBox::Request request = recorder.last();
    QCOMPARE(request.title, QStringLiteral("Seis Lock"));
    QCOMPARE(request.icon, QMessageBox::Critical);
    QCOMPARE(request.buttonTexts, QStringList{QStringLiteral("OK")});
    QCOMPARE(request.buttons, QMessageBox::StandardButtons(QMessageBox::NoButton));
}

// A box given NoButton is answered as if it had an Ok button: exec returns Ok, and the clicked
// button maps back to Ok.
void TestKvMessageBox::boxWithoutButtonsIsAnsweredWithOk()
{
    KvMessageBoxRecorder recorder;
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), QStringLiteral("text"),
                    QMessageBox::NoButton);
    QCOMPARE(KvMessageBox::exec(box), int(QMessageBox::Ok));
    QCOMPARE(box.standardButton(box.clickedButton()), QMessageBox::Ok);
}

// The inner recorder takes the first box. After it is destroyed, only the second box reaches the
// outer one.
void TestKvMessageBox::handlersNestAndUnwind()
{
    KvMessageBoxRecorder outer;
    {
        KvMessageBoxRecorder inner;
        KvMessageBox::warning(nullptr, QStringLiteral("a"), QStringLiteral("inner"));
        QCOMPARE(inner.requests().size(), 1);
    }
    KvMessageBox::warning(nullptr, QStringLiteral("b"), QStringLiteral("outer"));
    QCOMPARE(outer.requests().size(), 1);
    QCOMPARE(outer.last().text, QStringLiteral("outer"));
}

// With no recorder, the real modal box runs. A 20 ms timer finds it as the active modal widget,
// reads its title and text, and clicks No, which ends the modal loop. The test relies on
// question's default buttons including No.
void TestKvMessageBox::withoutHandlerTheRealBoxIsShown()
{
    QString shownTitle;
    QString shownText;
    QTimer poll;
    connect(&poll, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // The timer also fires before the box exists or while it is still hidden, and those ticks
        // do nothing.
        if (!box || !box->isVisible())
            return;
        shownTitle = box->windowTitle();
        shownText = box->text();
        box->button(QMessageBox::No)->click();
    });
    // The timer is started before the call because question blocks in its own event loop, and the
    // timer keeps firing inside that loop.
    poll.start(20);

    const QMessageBox::StandardButton answer =
        KvMessageBox::question(nullptr, QStringLiteral("Before Exit"), QStringLiteral("Save?"));

    QCOMPARE(answer, QMessageBox::No);
    QCOMPARE(shownTitle, QStringLiteral("Before Exit"));
    QCOMPARE(shownText, QStringLiteral("Save?"));
}

KV_TEST_MAIN(TestKvMessageBox)
#include "TestKvMessageBox.moc"
