/*
 * Tests a small form around one checkbox named "status". The editor's caption is the box's text,
 * its status is the box's check state, and stateChanged reports the state as an int. The default
 * constructor captions the box "Undefined", while a given caption, even an empty one, is used as
 * it is. setCaption writes the box only when the new caption differs from the one the editor last
 * stored. A LanguageChange event retranslates the form but keeps the caption.
 */
#include "KvStatusEditor.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvStatusEditor : public QObject
{
    Q_OBJECT

private slots:
    void formAndCaption_data();
    void formAndCaption();
    void setCaptionChangesOnlyWhatDiffers();
    void stateIsAnnounced();
    void languageChangeKeepsTheCaption();
};

void TestKvStatusEditor::formAndCaption_data()
{
    QTest::addColumn<bool>("byDefault");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no arguments") << true << "" << "Undefined";
    QTest::newRow("caption") << false << "Error FB" << "Error FB";
    // An empty caption stays empty and is not replaced by "Undefined".
    QTest::newRow("empty caption") << false << "" << "";
}

void TestKvStatusEditor::formAndCaption()
{
    QFETCH(bool, byDefault);
    QFETCH(QString, caption);
    QFETCH(QString, shown);
    // Holding the editor in a pointer lets each data row pick which constructor to call.
    QScopedPointer<KvStatusEditor> editor(byDefault ? new KvStatusEditor
                                                    : new KvStatusEditor(caption));
    QCOMPARE(editor->caption(), shown);
    QCOMPARE(editor->objectName(), QStringLiteral("KvStatusEditor"));
    QCOMPARE(editor->size(), QSize(70, 19));
    auto *box = editor->findChild<QCheckBox *>(QStringLiteral("status"));
    QVERIFY(box);
    QCOMPARE(box->text(), shown);
    // Whichever constructor is used, the box starts unchecked.
    QVERIFY(!editor->status());
}

void TestKvStatusEditor::setCaptionChangesOnlyWhatDiffers()
{
    KvStatusEditor editor(QStringLiteral("Picks"));
    auto *box = editor.findChild<QCheckBox *>(QStringLiteral("status"));
    QSignalSpy state(&editor, &KvStatusEditor::stateChanged);
    // A text set on the box behind the editor's back stays when the same caption comes.
    box->setText(QStringLiteral("other"));
    // The caption is compared with the one stored at construction, "Picks", not with the box's
    // current text, so nothing is written.
    editor.setCaption(QStringLiteral("Picks"));
    QCOMPARE(editor.caption(), QStringLiteral("other"));
    editor.setCaption(QStringLiteral("Errors"));
    QCOMPARE(editor.caption(), QStringLiteral("Errors"));
    // Neither caption change touches the check state, so stateChanged never fires.
    QCOMPARE(state.count(), 0);
}

void TestKvStatusEditor::stateIsAnnounced()
{
    KvStatusEditor editor;
    QSignalSpy state(&editor, &KvStatusEditor::stateChanged);
    editor.setStatus(true);
    QVERIFY(editor.status());
    editor.populate();
    editor.setStatus(false);
    editor.populate();
    // setStatus sends the box's check state (Qt::Checked is 2, Qt::Unchecked is 0), while populate
    // sends the status as 1 or 0. So true gives 2 and then 1, and false gives 0 and then 0.
    const QList<int> expected{Qt::Checked, 1, Qt::Unchecked, 0};
    QCOMPARE(state.count(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QCOMPARE(state.at(i).first().toInt(), expected.at(i));
}

void TestKvStatusEditor::languageChangeKeepsTheCaption()
{
    KvStatusEditor editor(QStringLiteral("Flatten"));
    editor.setWindowTitle(QStringLiteral("changed"));
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&editor, &change);
    // Retranslating resets the window title to the form's "Form", overwriting the title set above.
    QCOMPARE(editor.windowTitle(), QStringLiteral("Form"));
    // The caption is not reset to "Undefined" by the retranslation.
    QCOMPARE(editor.caption(), QStringLiteral("Flatten"));
}

KV_TEST_MAIN(TestKvStatusEditor)
#include "TestKvStatusEditor.moc"
