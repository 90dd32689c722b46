/*
 * Checks KvFFIDSpecifier, a dialog that picks one shot out of a list of FFIDs through a combo box
 * of entries, a slider and six navigation buttons. The helpers find widgets by object name, so the
 * tests depend on the names set in the dialog's form. Tests click buttons or set the combo box or
 * slider directly, then read back the current index, the enabled state of the buttons and
 * selectedFFID(). Data-driven tests cover how entry texts are padded and how large a page step is.
 */
#include "KvFFIDSpecifier.h"

#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSlider>
#include <QTest>

#include "KvTestRegistry.h"

namespace {

//! FFIDs 1001, 1003, ... : unlike the entry numbers, so a mix-up shows.
QVector<int> oddFFIDs(int count)
{
    // Entry i holds FFID 1001 + 2i, so 3 entries give 1001, 1003, 1005.
    QVector<int> ffids;
    for (int i = 0; i < count; ++i)
        ffids << 1001 + 2 * i;
    return ffids;
}

template <typename T>
T *child(const KvFFIDSpecifier &dialog, const char *name)
{
    // findChild matches the object name, so a renamed widget in the form makes this return null.
    return dialog.findChild<T *>(QLatin1String(name));
}

QComboBox *entries(const KvFFIDSpecifier &dialog)
{
    return child<QComboBox>(dialog, "ffids");
}

void click(const KvFFIDSpecifier &dialog, const char *button)
{
    child<QPushButton>(dialog, button)->click();
}

//! The enabled navigation buttons, in their row's order, as one word.
QString enabledButtons(const KvFFIDSpecifier &dialog)
{
    // Builds one '1' or '0' per button, e.g. "000111" when only the forward buttons are enabled.
    QString word;
    for (const char *name :
         {"startBtn", "pageupBtn", "previousBtn", "nextBtn", "pagedownBtn", "endBtn"})
        word += child<QPushButton>(dialog, name)->isEnabled() ? QLatin1Char('1')
                                                              : QLatin1Char('0');
    return word;
}

} // namespace

class TestKvFFIDSpecifier : public QObject
{
    Q_OBJECT

private slots:
    void formShowsTheFileAtAGlance();
    void entryTextsArePaddedToTheEntryCount_data();
    void entryTextsArePaddedToTheEntryCount();
    void pageStepIsATenthOfTheEntries_data();
    void pageStepIsATenthOfTheEntries();
    void navigationStopsAtBothEnds();
    void buttonsFollowTheCurrentEntry();
    void sliderAndEntriesFollowEachOther();
    void selectedFFIDIsTheCurrentEntrysFFID();
    void emptyListHasNoEntries();
    void okAcceptsAndCancelRejects();
};

void TestKvFFIDSpecifier::formShowsTheFileAtAGlance()
{
    const KvFFIDSpecifier dialog(oddFFIDs(1000), nullptr);
    QCOMPARE(dialog.objectName(), QStringLiteral("KvFFIDSpecifier"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("To specified FFID"));
    QCOMPARE(dialog.size(), QSize(461, 129));
    QCOMPARE(child<QLabel>(dialog, "label")->text(), QStringLiteral("Total shots:"));
    // The total is formatted by QLocale, so its group separators follow the test machine's locale.
    QCOMPARE(child<QLabel>(dialog, "totalShots")->text(), QLocale().toString(1000));
    QCOMPARE(child<QLabel>(dialog, "label_2")->text(), QStringLiteral("FFID:"));
    // ffid0 and ffid1 show the first and the last FFID of the list: 1001 and 1001 + 2·999 = 2999.
    QCOMPARE(child<QLabel>(dialog, "ffid0")->text(), QStringLiteral("1001"));
    QCOMPARE(child<QLabel>(dialog, "ffid1")->text(), QStringLiteral("2999"));
    // The slider runs over entry indices, so 1000 entries give a maximum of 999.
    QCOMPARE(child<QSlider>(dialog, "shotIndices")->maximum(), 999);
    QCOMPARE(entries(dialog)->count(), 1000);
    QCOMPARE(entries(dialog)->maxVisibleItems(), 30);
    QCOMPARE(entries(dialog)->styleSheet(), QStringLiteral("combobox-popup:0;"));

    const QList<QPair<const char *, const char *>> tips{
        {"startBtn", "to start shot"}, {"pageupBtn", "backward 10% shots"},
        {"previousBtn", "backward"},   {"nextBtn", "forward"},
        {"pagedownBtn", "forward 10% shots"}, {"endBtn", "to end shot"}};
    for (const auto &tip : tips) {
        auto *button = child<QPushButton>(dialog, tip.first);
        QCOMPARE(button->toolTip(), QString::fromLatin1(tip.second));
        QCOMPARE(button->maximumWidth(), 31);
    }
    QCOMPARE(child<QPushButton>(dialog, "startBtn")->text(), QStringLiteral("|<"));
    QCOMPARE(child<QPushButton>(dialog, "endBtn")->text(), QStringLiteral(">|"));
    QCOMPARE(child<QPushButton>(dialog, "pushButton")->text(), QStringLiteral("OK"));
    QCOMPARE(child<QPushButton>(dialog, "pushButton_2")->text(), QStringLiteral("Cancel"));
    // Focus passes straight from the entries to OK, skipping the navigation buttons.
    QCOMPARE(entries(dialog)->nextInFocusChain(), child<QPushButton>(dialog, "pushButton"));
}

void TestKvFFIDSpecifier::entryTextsArePaddedToTheEntryCount_data()
{
    QTest::addColumn<QVector<int>>("ffids");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    // Both the 1-based entry number and the FFID are right-aligned to the digit count of the entry
    // count. With 12 entries that is 2 digits, so index 0 reads " 1 >  7". With 9 entries it is 1
    // digit, so index 0 reads "1 > 7".
    const QVector<int> small{7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18};
    QTest::newRow("12 first") << small << 0 << " 1 >  7";
    QTest::newRow("12 tenth") << small << 9 << "10 > 16";
    QTest::newRow("12 last") << small << 11 << "12 > 18";
    QTest::newRow("9 first") << small.mid(0, 9) << 0 << "1 > 7";
    QTest::newRow("9 last") << small.mid(0, 9) << 8 << "9 > 15";
    // FFIDs wider than that width are not cut: " 1 > 1001" keeps all four digits.
    QTest::newRow("wider FFIDs") << oddFFIDs(12) << 0 << " 1 > 1001";
    // With 100 entries the width is 3 digits, so index 4 reads "  5 > 1009".
    QTest::newRow("100 entries") << oddFFIDs(100) << 4 << "  5 > 1009";
}

void TestKvFFIDSpecifier::entryTextsArePaddedToTheEntryCount()
{
    QFETCH(QVector<int>, ffids);
    QFETCH(int, index);
    QFETCH(QString, text);
    const KvFFIDSpecifier dialog(ffids, nullptr);
    QCOMPARE(entries(dialog)->count(), ffids.size());
    QCOMPARE(entries(dialog)->itemText(index), text);
    // Entries carry only text: no item data and no icon.
    QVERIFY(!entries(dialog)->itemData(index).isValid());
    QVERIFY(entries(dialog)->itemIcon(index).isNull());
}

void TestKvFFIDSpecifier::pageStepIsATenthOfTheEntries_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("step");
    QTest::newRow("5") << 5 << 2;
    QTest::newRow("24") << 24 << 2;
    // 25 entries give 2.5, which rounds up to 3. The 5-entry row expects 2 rather than a rounded
    // tenth.
    QTest::newRow("25 rounds up") << 25 << 3;
    QTest::newRow("1000") << 1000 << 100;
}

void TestKvFFIDSpecifier::pageStepIsATenthOfTheEntries()
{
    QFETCH(int, count);
    QFETCH(int, step);
    const KvFFIDSpecifier dialog(oddFFIDs(count), nullptr);
    click(dialog, "pagedownBtn");
    QCOMPARE(entries(dialog)->currentIndex(), step);
    // Paging back by the same step must return exactly to the first entry.
    click(dialog, "pageupBtn");
    QCOMPARE(entries(dialog)->currentIndex(), 0);
}

void TestKvFFIDSpecifier::navigationStopsAtBothEnds()
{
    // 25 entries give a page step of 3 (see the page step data).
    const KvFFIDSpecifier dialog(oddFFIDs(25), nullptr);
    QComboBox *combo = entries(dialog);
    click(dialog, "nextBtn");
    QCOMPARE(combo->currentIndex(), 1);
    // Page up from index 1 would reach -2, so it stops at 0.
    click(dialog, "pageupBtn");
    QCOMPARE(combo->currentIndex(), 0);
    click(dialog, "previousBtn");
    QCOMPARE(combo->currentIndex(), 0);

    combo->setCurrentIndex(22);
    // 22 + 3 = 25 is past the last index, 24, so page down stops there.
    click(dialog, "pagedownBtn");
    QCOMPARE(combo->currentIndex(), 24);
    click(dialog, "nextBtn");
    QCOMPARE(combo->currentIndex(), 24);
    click(dialog, "startBtn");
    QCOMPARE(combo->currentIndex(), 0);
    click(dialog, "endBtn");
    QCOMPARE(combo->currentIndex(), 24);
    click(dialog, "previousBtn");
    QCOMPARE(combo->currentIndex(), 23);
}

void TestKvFFIDSpecifier::buttonsFollowTheCurrentEntry()
{
    // At the first entry the backward buttons are disabled. At the last entry the forward buttons
    // are disabled. Anywhere else all six are enabled.
    const KvFFIDSpecifier dialog(oddFFIDs(5), nullptr);
    // Order: start, page up, previous, next, page down, end.
    QCOMPARE(enabledButtons(dialog), QStringLiteral("000111"));
    entries(dialog)->setCurrentIndex(2);
    QCOMPARE(enabledButtons(dialog), QStringLiteral("111111"));
    entries(dialog)->setCurrentIndex(4);
    QCOMPARE(enabledButtons(dialog), QStringLiteral("111000"));

    // With a single entry the current entry is both first and last, so every button is disabled.
    const KvFFIDSpecifier single(QVector<int>{42}, nullptr);
    QCOMPARE(enabledButtons(single), QStringLiteral("000000"));
}

void TestKvFFIDSpecifier::sliderAndEntriesFollowEachOther()
{
    const KvFFIDSpecifier dialog(oddFFIDs(40), nullptr);
    auto *slider = child<QSlider>(dialog, "shotIndices");
    // The slider and the combo box stay in step both ways, and the buttons follow either one.
    slider->setValue(17);
    QCOMPARE(entries(dialog)->currentIndex(), 17);
    QCOMPARE(enabledButtons(dialog), QStringLiteral("111111"));
    entries(dialog)->setCurrentIndex(39);
    QCOMPARE(slider->value(), 39);
    click(dialog, "startBtn");
    QCOMPARE(slider->value(), 0);
}

void TestKvFFIDSpecifier::selectedFFIDIsTheCurrentEntrysFFID()
{
    // The FFIDs are deliberately unsorted, so index and FFID order differ.
    const KvFFIDSpecifier dialog(QVector<int>{30, 10, 20}, nullptr);
    // The first entry is current at the start, so 30 is selected.
    QCOMPARE(dialog.selectedFFID(), 30);
    click(dialog, "endBtn");
    QCOMPARE(dialog.selectedFFID(), 20);
    // The list stays in the order given.
    QCOMPARE(child<QLabel>(dialog, "ffid0")->text(), QStringLiteral("30"));
    QCOMPARE(child<QLabel>(dialog, "ffid1")->text(), QStringLiteral("20"));
}

void TestKvFFIDSpecifier::emptyListHasNoEntries()
{
    // An empty list gives selectedFFID() == -1, and every count and FFID label shows 0.
    const KvFFIDSpecifier dialog(QVector<int>(), nullptr);
    QCOMPARE(entries(dialog)->count(), 0);
    QCOMPARE(dialog.selectedFFID(), -1);
    QCOMPARE(child<QLabel>(dialog, "totalShots")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(dialog, "ffid0")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLabel>(dialog, "ffid1")->text(), QStringLiteral("0"));
    // Navigating with no entries must not crash, and it leaves the selection at -1.
    click(dialog, "startBtn");
    click(dialog, "pagedownBtn");
    QCOMPARE(dialog.selectedFFID(), -1);
}

void TestKvFFIDSpecifier::okAcceptsAndCancelRejects()
{
    KvFFIDSpecifier dialog(oddFFIDs(3), nullptr);
    // The dialog is shown first, so the check that OK hides it tells something.
    dialog.show();
    click(dialog, "pushButton");
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    dialog.show();
    click(dialog, "pushButton_2");
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
}

KV_TEST_MAIN(TestKvFFIDSpecifier)
#include "TestKvFFIDSpecifier.moc"
