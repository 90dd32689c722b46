/*
 * Checks the KvTranslator singleton as it switches the process between English and Chinese. It
 * covers loading catalogues from a chosen folder, emitting languageChanged, storing the choice
 * under one settings key and reaching widgets through LanguageChange events. Every case acts on
 * the same process-wide translator, and the slots run in declared order. Each case therefore
 * starts from the language, folder and stored value the one before it left. initTestCase must
 * point the translator at the copied catalogues before any case runs.
 */
#include "KvTranslator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>
#include <QWidget>

#include "KvTestRegistry.h"

// Runs on the program's own catalogues from the build's program folder; the cases follow
// one another on the one translator of the process.
class TestKvTranslator : public QObject
{
    Q_OBJECT

private slots:
    // Sets the organization and application names first: a default-constructed QSettings picks its
    // store from them, so stored() reads the store the translator writes to.
    void initTestCase();

    void startsInEnglishWithNothingInstalled();
    void switchToChineseInstallsTheChineseCatalogues();
    void switchToTheCurrentLanguageDoesNothing();
    void switchBackToEnglishRemovesTheChineseCatalogues();
    void missingFolderStillSwitchesAndStores();
    void defaultFolderIsInTheProgramFolder();

private:
    static QString warningText();
    static QVariant stored();

    // Holds copies of the built catalogues plus a broken one; it is removed with the test object,
    // so the build's own folder is never written to.
    QTemporaryDir m_folder;
};

namespace {
// Settings key under which the chosen language is read back; after a switch it reads 0 for English
// and 1 for Chinese in the cases below.
const QString Key = QStringLiteral("Quillon_LanguageType");

// A widget hears of each change of the installed translators.
class LanguageListener : public QWidget
{
public:
    // Counts LanguageChange events since construction; each case makes a fresh listener, so it
    // starts at zero.
    int changes = 0;

protected:
    void changeEvent(QEvent *event) override
    {
        if (event->type() == QEvent::LanguageChange)
            ++changes;
        // Passes every event on so the base widget still handles it.
        QWidget::changeEvent(event);
    }
};
} // namespace

void TestKvTranslator::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Ostrel"));
    QCoreApplication::setApplicationName(QStringLiteral("Pellow"));
    const QDir built(qEnvironmentVariable("KV_BIN_DIR") + QStringLiteral("/translations"));
    const QStringList catalogues = built.entryList({QStringLiteral("*.qm")}, QDir::Files);
    // Exactly three compiled catalogues must be in the build folder; any other count stops the
    // whole test before the translator is touched.
    QCOMPARE(catalogues.size(), 3);
    for (const QString &name : catalogues)
        QVERIFY(QFile::copy(built.filePath(name), m_folder.filePath(name)));
    // Files that match but cannot be loaded are skipped.
    QFile broken(m_folder.filePath(QStringLiteral("broken_cn.qm")));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not a catalogue");
    broken.close();
    // Every following case loads from this copy unless it sets another folder and puts this one
    // back.
    KvTranslator::instance().setTranslationFolder(m_folder.path());
}

QString TestKvTranslator::warningText()
{
    // Looks "Warning" up in the QObject context through the installed translators; it comes back
    // unchanged when no catalogue holds it, which is how the cases tell English from Chinese.
    return QCoreApplication::translate("QObject", "Warning");
}

QVariant TestKvTranslator::stored()
{
    // Reads the key afresh each call and gives an invalid QVariant when it was never written.
    return QSettings().value(Key);
}

void TestKvTranslator::startsInEnglishWithNothingInstalled()
{
    QCOMPARE(KvTranslator::instance().languageType(), KvTranslator::English);
    QCOMPARE(KvTranslator::instance().currentLocale().language(), QLocale::English);
    QCOMPARE(warningText(), QStringLiteral("Warning"));
}

void TestKvTranslator::switchToChineseInstallsTheChineseCatalogues()
{
    KvTranslator &translator = KvTranslator::instance();
    const QByteArray codec = QTextCodec::codecForLocale()->name();
    const QByteArray folderName = QFile::encodeName(QStringLiteral("数据"));
    LanguageListener widget;
    QSignalSpy changed(&translator, &KvTranslator::languageChanged);
    // Starts at a marker text so a missing emission is told apart from an emission that saw no
    // stored value.
    QVariant storedWhenSignalled = QStringLiteral("not signalled");
    QObject listener;
    connect(&translator, &KvTranslator::languageChanged, &listener,
            [&] { storedWhenSignalled = stored(); });

    translator.setLanguageType(KvTranslator::Chinese);
    // Lets queued events reach the widget before its count is checked.
    QCoreApplication::processEvents();

    QCOMPARE(changed.count(), 1);
    // The key is still unset while listeners run, so the choice is stored only after
    // languageChanged is emitted; a slot reading the setting during the signal sees no value.
    QCOMPARE(storedWhenSignalled, QVariant());
    QCOMPARE(stored().toUInt(), 1u);
    QCOMPARE(translator.languageType(), KvTranslator::Chinese);
    QCOMPARE(translator.currentLocale().language(), QLocale::Chinese);
    QCOMPARE(warningText(), QStringLiteral("警告"));
    QCOMPARE(QCoreApplication::translate("KvApplicationPrivate",
                                         "Only one Pellow instance for each user at the same time!"),
             QStringLiteral("每个用户同一时间只能运行一个 Pellow 实例！"));
    // Qt's own texts, such as those of the standard buttons, come from qt_zh_CN.qm.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("取消"));
    QVERIFY(widget.changes > 0);
    // File names keep the system's encoding.
    QCOMPARE(QTextCodec::codecForLocale()->name(), codec);
    QCOMPARE(QFile::encodeName(QStringLiteral("数据")), folderName);
}

void TestKvTranslator::switchToTheCurrentLanguageDoesNothing()
{
    KvTranslator &translator = KvTranslator::instance();
    // Plants 7 so that any write during the call below would replace it.
    QSettings().setValue(Key, 7);
    LanguageListener widget;
    QSignalSpy changed(&translator, &KvTranslator::languageChanged);

    translator.setLanguageType(KvTranslator::Chinese);
    QCoreApplication::processEvents();

    // Choosing the language already active emits nothing, stores nothing and sends no
    // LanguageChange, while the Chinese catalogues stay installed.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(stored().toInt(), 7);
    QCOMPARE(widget.changes, 0);
    QCOMPARE(warningText(), QStringLiteral("警告"));
}

void TestKvTranslator::switchBackToEnglishRemovesTheChineseCatalogues()
{
    KvTranslator &translator = KvTranslator::instance();
    QSignalSpy changed(&translator, &KvTranslator::languageChanged);

    translator.setLanguageType(KvTranslator::English);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored().toUInt(), 0u);
    QCOMPARE(translator.currentLocale().language(), QLocale::English);
    QCOMPARE(warningText(), QStringLiteral("Warning"));
    // Qt's own catalogue is removed along with the program's.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
}

void TestKvTranslator::missingFolderStillSwitchesAndStores()
{
    KvTranslator &translator = KvTranslator::instance();
    translator.setTranslationFolder(m_folder.filePath(QStringLiteral("missing")));
    QSignalSpy changed(&translator, &KvTranslator::languageChanged);

    translator.setLanguageType(KvTranslator::Chinese);

    QCOMPARE(changed.count(), 1);
    QCOMPARE(stored().toUInt(), 1u);
    // With no catalogue found, the type and the stored value still change, but nothing is
    // translated.
    QCOMPARE(warningText(), QStringLiteral("Warning"));
    // Restores English and the copied folder so the next case starts from the state it expects.
    translator.setLanguageType(KvTranslator::English);
    translator.setTranslationFolder(m_folder.path());
}

void TestKvTranslator::defaultFolderIsInTheProgramFolder()
{
    KvTranslator &translator = KvTranslator::instance();
    // An empty path selects the default: translations inside the program folder.
    translator.setTranslationFolder(QString());
    QCOMPARE(translator.translationFolder(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/translations"));
    translator.setTranslationFolder(m_folder.path());
}

KV_TEST_MAIN(TestKvTranslator)
#include "TestKvTranslator.moc"
