/*
 * Tests the KvPickFBDefineWidget form: its frames and spacers, the cell each control takes in the
 * main grid, start values, spin-box ranges and clamping, that the KvPickFBDefine record's defaults
 * fit those ranges, and the Chinese texts. Each test builds its own widget and finds controls by
 * object name through child. cellOf turns a control into row, column and spans, so data rows can
 * name the expected cells. Two tests save a grab of the shown widget into an artifacts folder next
 * to KV_BIN_DIR, and cleanup resets the language to English.
 */
#include "KvPickFBDefineWidget.h"
#include "KvPickFBDefine.h"
#include "KvTranslator.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

QString artifact(const QString &name)
{
    // mkpath creates the folder when it is missing, so saving the grab does not fail for lack of a
    // folder.
    const QString folder = qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/../artifacts");
    QDir().mkpath(folder);
    return QDir(folder).absoluteFilePath(name);
}

template <typename T>
T *child(const QWidget &widget, const char *name)
{
    // Returns null when no child of type T has that name; callers that use the result directly
    // depend on the name existing.
    return widget.findChild<T *>(QLatin1String(name));
}

//! Where a control sits in the main grid: row, column, row span, column span.
QVector<int> cellOf(QGridLayout *grid, QWidget *control)
{
    // indexOf gives -1 for a control not in this grid. The empty vector then fails any comparison
    // with an expected cell instead of giving a made-up position.
    const int index = grid->indexOf(control);
    if (index < 0)
        return {};
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return {row, column, rowSpan, columnSpan};
}

} // namespace

class TestKvPickFBDefineWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void form();
    void places_data();
    void places();
    void startValues_data();
    void startValues();
    void ranges_data();
    void ranges();
    void typedOffsets();
    void recordDefaultsFit();
    void buttonsChangeNothing();
    void chineseTexts();
};

void TestKvPickFBDefineWidget::initTestCase()
{
    KvTranslator::instance().setTranslationFolder(qEnvironmentVariable("KV_BIN_DIR")
                                                  + QStringLiteral("/translations"));
}

void TestKvPickFBDefineWidget::cleanup()
{
    KvTranslator::instance().setLanguageType(KvTranslator::English);
}

void TestKvPickFBDefineWidget::form()
{
    KvPickFBDefineWidget widget;
    QCOMPARE(widget.objectName(), QStringLiteral("KvPickFBDefineWidget"));
    QCOMPARE(widget.windowTitle(), QStringLiteral("Form"));
    QCOMPARE(widget.size(), QSize(480, 156));
    // A widget built without a parent has no QObject parent.
    QVERIFY(!widget.parent());

    QWidget holder;
    // The holder owns the embedded form and deletes it at scope end.
    auto *embedded = new KvPickFBDefineWidget(&holder);
    QCOMPARE(embedded->parentWidget(), &holder);
    QCOMPARE(embedded->objectName(), QStringLiteral("KvPickFBDefineWidget"));

    auto *grid = qobject_cast<QGridLayout *>(widget.layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    QCOMPARE(grid->contentsMargins(), QMargins(0, 0, 0, 0));

    auto *polarityFrame = child<QFrame>(widget, "frame_2");
    QCOMPARE(polarityFrame->frameShape(), QFrame::NoFrame);
    QCOMPARE(polarityFrame->frameShadow(), QFrame::Raised);
    QCOMPARE(polarityFrame->lineWidth(), 0);
    QCOMPARE(polarityFrame->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(polarityFrame->sizePolicy().verticalPolicy(), QSizePolicy::Fixed);
    auto *polarityGrid = qobject_cast<QGridLayout *>(polarityFrame->layout());
    QCOMPARE(polarityGrid->objectName(), QStringLiteral("gridLayout_5"));
    QCOMPARE(polarityGrid->contentsMargins(), QMargins(0, 0, 0, 0));
    // One row of five items: a spacer, a label, the polarity combo, a second label and a right
    // spacer with a 98 by 20 hint that grows horizontally.
    QCOMPARE(polarityGrid->count(), 5);
    QVERIFY(polarityGrid->itemAtPosition(0, 0)->spacerItem());
    QCOMPARE(polarityGrid->itemAtPosition(0, 1)->widget(), child<QWidget>(widget, "label_20"));
    QCOMPARE(polarityGrid->itemAtPosition(0, 2)->widget(), child<QWidget>(widget, "polarity_2"));
    QCOMPARE(polarityGrid->itemAtPosition(0, 3)->widget(), child<QWidget>(widget, "label_21"));
    QSpacerItem *right = polarityGrid->itemAtPosition(0, 4)->spacerItem();
    QVERIFY(right);
    QCOMPARE(right->sizeHint(), QSize(98, 20));
    QCOMPARE(right->expandingDirections(), Qt::Horizontal);
    // The polarity frame spans the top row: row 0, column 0, one row, ten columns.
    QCOMPARE(cellOf(grid, polarityFrame), (QVector<int>{0, 0, 1, 10}));

    // The spacer at row 1, column 3 sits between the left and right columns of fields.
    QSpacerItem *gap = grid->itemAtPosition(1, 3)->spacerItem();
    QVERIFY(gap);
    QCOMPARE(gap->sizeHint(), QSize(111, 20));
    QCOMPARE(gap->expandingDirections(), Qt::Horizontal);

    auto *buttonFrame = child<QFrame>(widget, "frame_4");
    QCOMPARE(buttonFrame->frameShape(), QFrame::NoFrame);
    QCOMPARE(buttonFrame->lineWidth(), 0);
    auto *buttonGrid = qobject_cast<QGridLayout *>(buttonFrame->layout());
    QCOMPARE(buttonGrid->objectName(), QStringLiteral("gridLayout_6"));
    QCOMPARE(buttonGrid->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(buttonGrid->itemAtPosition(0, 0)->widget(), child<QWidget>(widget, "btnDefault"));
    QCOMPARE(buttonGrid->itemAtPosition(0, 1)->widget(), child<QWidget>(widget, "btnSave"));
    for (const char *name : {"btnDefault", "btnSave"}) {
        auto *button = child<QPushButton>(widget, name);
        // Both buttons are capped at 60 pixels wide and are not auto-default.
        QCOMPARE(button->maximumWidth(), 60);
        QVERIFY(!button->autoDefault());
    }
}

void TestKvPickFBDefineWidget::places_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVector<int>>("cell");

    // The row span is always 1 and span is the column span; sbMinOff at row 1, column 6 over two
    // columns gives {1, 6, 1, 2}.
    const auto row = [](const char *name, const char *text, int r, int c, int span) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(text)
                            << QVector<int>{r, c, 1, span};
    };
    row("label_2", "Processing Length", 1, 0, 1);
    // Non-label controls carry an empty text, which places() never compares.
    row("sbProl", "", 1, 1, 1);
    row("label_3", "ms", 1, 2, 1);
    row("label_13", "Minimum Offset", 1, 4, 1);
    row("sbMinOff", "", 1, 6, 2);
    row("label_12", "m", 1, 8, 1);
    row("label_5", "Quick Search Window", 2, 0, 1);
    row("sbQwin", "", 2, 1, 1);
    row("label_4", "ms", 2, 2, 2);
    row("label_15", "Maximum Offset", 2, 4, 2);
    row("sbMaxOff", "", 2, 6, 2);
    row("label_14", "m", 2, 8, 2);
    row("label_7", "Tuning Search Window", 3, 0, 1);
    row("sbBwin", "", 3, 1, 1);
    row("label_6", "ms", 3, 2, 2);
    row("label_17", "Amp. Threshold", 3, 4, 2);
    row("dbFBAmp", "", 3, 6, 2);
    row("label_9", "Total Shots", 4, 0, 1);
    row("sbShots", "", 4, 1, 1);
    row("label_8", "0=All", 4, 2, 2);
    row("label_19", "SNR Threshold", 4, 4, 2);
    row("dbSNR", "", 4, 6, 2);
    row("label_11", "Shot Incresement", 5, 0, 1);
    row("sbShotStep", "", 5, 1, 1);
    // The button frame takes row 5 from column 4 across six columns.
    row("frame_4", "", 5, 4, 6);
}

void TestKvPickFBDefineWidget::places()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QVector<int>, cell);

    KvPickFBDefineWidget widget;
    auto *control = widget.findChild<QWidget *>(name);
    QVERIFY(control);
    QCOMPARE(cellOf(qobject_cast<QGridLayout *>(widget.layout()), control), cell);
    // Only labels have their text compared.
    if (auto *label = qobject_cast<QLabel *>(control))
        QCOMPARE(label->text(), text);
}

void TestKvPickFBDefineWidget::startValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("value");

    // Six boxes start at 0, while sbShotStep starts at 1, its minimum.
    for (const char *name : {"sbProl", "sbQwin", "sbBwin", "sbShots", "sbMinOff", "sbMaxOff"})
        QTest::newRow(name) << QString::fromLatin1(name) << 0;
    QTest::newRow("sbShotStep") << QStringLiteral("sbShotStep") << 1;
}

void TestKvPickFBDefineWidget::startValues()
{
    QFETCH(QString, name);
    QFETCH(int, value);

    KvPickFBDefineWidget widget;
    auto *box = widget.findChild<QSpinBox *>(name);
    QVERIFY(box);
    QCOMPARE(box->value(), value);
}

void TestKvPickFBDefineWidget::ranges_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<int>("decimals");

    QTest::newRow("sbProl") << "sbProl" << 0.0 << 9999.0 << 0;
    QTest::newRow("sbQwin") << "sbQwin" << 0.0 << 9999.0 << 0;
    QTest::newRow("sbBwin") << "sbBwin" << 0.0 << 9999.0 << 0;
    QTest::newRow("sbShots") << "sbShots" << 0.0 << 9999.0 << 0;
    QTest::newRow("sbShotStep") << "sbShotStep" << 1.0 << 9999.0 << 0;
    QTest::newRow("sbMinOff") << "sbMinOff" << 0.0 << 9999.0 << 0;
    QTest::newRow("sbMaxOff") << "sbMaxOff" << 0.0 << 999999.0 << 0;
    QTest::newRow("dbFBAmp") << "dbFBAmp" << 0.001 << 100.0 << 3;
    QTest::newRow("dbSNR") << "dbSNR" << 0.0 << 9999.0 << 2;
}

void TestKvPickFBDefineWidget::ranges()
{
    QFETCH(QString, name);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    QFETCH(int, decimals);

    KvPickFBDefineWidget widget;
    auto *box = widget.findChild<QAbstractSpinBox *>(name);
    QVERIFY(box);
    // Integer boxes hold int limits, so the expected doubles are converted and decimals must be 0.
    // Setting one above the maximum and -1 below it shows the clamping: sbShotStep, whose minimum
    // is 1, turns -1 into 1.
    if (auto *spin = qobject_cast<QSpinBox *>(box)) {
        QCOMPARE(decimals, 0);
        QCOMPARE(spin->minimum(), int(minimum));
        QCOMPARE(spin->maximum(), int(maximum));
        spin->setValue(int(maximum) + 1);
        QCOMPARE(spin->value(), int(maximum));
        spin->setValue(-1);
        QCOMPARE(spin->value(), int(minimum));
    } else {
        auto *real = qobject_cast<QDoubleSpinBox *>(box);
        QVERIFY(real);
        QCOMPARE(real->decimals(), decimals);
        QCOMPARE(real->minimum(), minimum);
        QCOMPARE(real->maximum(), maximum);
        // A double box starts at its minimum, so dbFBAmp begins at 0.001.
        QCOMPARE(real->value(), minimum);
        real->setValue(maximum + 1);
        QCOMPARE(real->value(), maximum);
    }
}

void TestKvPickFBDefineWidget::typedOffsets()
{
    KvPickFBDefineWidget widget;
    // Types text over the selected contents and has the box interpret it, then returns the value
    // the box kept.
    const auto type = [&](const char *name, const QString &text) {
        auto *box = child<QSpinBox>(widget, name);
        box->selectAll();
        QTest::keyClicks(box, text);
        box->interpretText();
        return box->value();
    };
    QCOMPARE(type("sbMaxOff", QStringLiteral("999999")), 999999);
    // sbMinOff tops out at 9999, so the same six nines end at 9999 there, while sbMaxOff, allowed
    // up to 999999, keeps them.
    QCOMPARE(type("sbMinOff", QStringLiteral("999999")), 9999);
}

void TestKvPickFBDefineWidget::recordDefaultsFit()
{
    // The record's defaults can all be shown without clamping.
    const KvPickFBDefine defaults;
    KvPickFBDefineWidget widget;
    // Each pair names a spin box and the record field it shows. Reading back the same value proves
    // that no clamping happened.
    const QList<QPair<const char *, int>> integers{
        {"sbProl", defaults.prol},       {"sbQwin", defaults.qwin},
        {"sbBwin", defaults.bwin},       {"sbShots", defaults.shots},
        {"sbShotStep", defaults.shot_step}, {"sbMinOff", defaults.minoff},
        {"sbMaxOff", defaults.maxoff}};
    for (const auto &field : integers) {
        auto *box = child<QSpinBox>(widget, field.first);
        box->setValue(field.second);
        QCOMPARE(box->value(), field.second);
    }
    auto *amplitude = child<QDoubleSpinBox>(widget, "dbFBAmp");
    amplitude->setValue(defaults.amp_th);
    // The values read back must round to 0.6 and 10.0 at the boxes' three and two decimals, which
    // also pins the record's threshold defaults.
    QCOMPARE(amplitude->value(), 0.6);
    auto *snr = child<QDoubleSpinBox>(widget, "dbSNR");
    snr->setValue(defaults.snr_th);
    QCOMPARE(snr->value(), 10.0);
    // polarity is used as an index into the combo's two items, so it must be below the count.
    QVERIFY(defaults.polarity < child<QComboBox>(widget, "polarity_2")->count());
}

void TestKvPickFBDefineWidget::buttonsChangeNothing()
{
    KvPickFBDefineWidget widget;
    widget.show();
    auto *polarity = child<QComboBox>(widget, "polarity_2");
    QCOMPARE(polarity->count(), 2);
    QCOMPARE(polarity->itemText(0), QStringLiteral("negative"));
    QCOMPARE(polarity->itemText(1), QStringLiteral("positive"));
    // The form starts on the second item, positive.
    QCOMPARE(polarity->currentIndex(), 1);
    QCOMPARE(polarity->currentText(), QStringLiteral("positive"));
    // The displayed texts follow each box's decimals: three for dbFBAmp, two for dbSNR.
    QCOMPARE(child<QDoubleSpinBox>(widget, "dbFBAmp")->text(), QStringLiteral("0.001"));
    QCOMPARE(child<QDoubleSpinBox>(widget, "dbSNR")->text(), QStringLiteral("0.00"));

    // Values are moved off their starts so that a button which reset or reloaded the form would
    // show up as a changed state.
    child<QSpinBox>(widget, "sbProl")->setValue(3000);
    polarity->setCurrentIndex(0);
    // Captures every spin box as name=text plus the polarity text. No children are added between
    // the two calls, so findChildren lists the boxes in the same order both times.
    const auto state = [&] {
        QStringList texts;
        for (QAbstractSpinBox *box : widget.findChildren<QAbstractSpinBox *>())
            texts << box->objectName() + QLatin1Char('=') + box->text();
        texts << polarity->currentText();
        return texts;
    };
    const QStringList before = state();
    QTest::mouseClick(child<QPushButton>(widget, "btnDefault"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(widget, "btnSave"), Qt::LeftButton);
    QCOMPARE(state(), before);
    QVERIFY(widget.isVisible());
    // save returns false if the image cannot be written, failing the test.
    QVERIFY(widget.grab().save(artifact(QStringLiteral("KvPickFBDefineWidget.png"))));
}

void TestKvPickFBDefineWidget::chineseTexts()
{
    KvTranslator::instance().setLanguageType(KvTranslator::Chinese);
    KvPickFBDefineWidget widget;
    // Checks one label, the second combo item and the Save button in Chinese, then saves a grab
    // for inspection.
    QCOMPARE(child<QLabel>(widget, "label_20")->text(), QStringLiteral("拾取极性"));
    QCOMPARE(child<QComboBox>(widget, "polarity_2")->itemText(1), QStringLiteral("正"));
    QCOMPARE(child<QPushButton>(widget, "btnSave")->text(), QStringLiteral("保存"));
    widget.show();
    QVERIFY(widget.grab().save(artifact(QStringLiteral("KvPickFBDefineWidget_cn.png"))));
}

KV_TEST_MAIN(TestKvPickFBDefineWidget)
#include "TestKvPickFBDefineWidget.moc"
