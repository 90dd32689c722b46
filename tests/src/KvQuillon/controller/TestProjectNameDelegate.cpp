/*
 * Checks that ProjectNameDelegate paints a project name red when that project of the logged-in
 * user has a data folder that does not exist, and in the normal text colour otherwise. Each case
 * paints one name with a fresh delegate onto a white image using a fixed palette. It then counts
 * clearly red and clearly dark pixels to decide which colour was used. init logs in to a fresh
 * test database and adds projects whose folders exist, are missing or are empty, plus one project
 * of another user.
 */
#include "KvQuillonTestSupport.h"
#include "KvTestDatabase.h"
#include "KvUserDefineNode.h"
#include "ProjectNameDelegate.h"

#include <QDir>
#include <QImage>
#include <QListView>
#include <QPainter>
#include <QStringListModel>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "KvTestRegistry.h"

namespace Support = KvQuillonTestSupport;

namespace {

//! Paints one name in black on white, as the list shows an unselected row.
QImage paintedName(const QString &name, bool selected = false)
{
    // The delegate gets only this index, so it must work from the name the model holds.
    QStringListModel model(QStringList{name});
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 24);
    option.state = QStyle::State_Enabled | QStyle::State_Active;
    if (selected)
        option.state |= QStyle::State_Selected;
    option.palette.setColor(QPalette::Text, Qt::black);
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Highlight, Qt::darkBlue);
    option.palette.setColor(QPalette::HighlightedText, Qt::white);
    // The large font gives the glyphs enough pixels for the counts above 20 that the tests
    // require.
    option.font.setPointSize(14);
    option.showDecorationSelected = true;
    QImage image(option.rect.size(), QImage::Format_ARGB32);
    // Unpainted pixels stay white, which neither counter counts.
    image.fill(Qt::white);
    QPainter painter(&image);
    ProjectNameDelegate().paint(&painter, option, model.index(0, 0));
    return image;
}

//! Pixels of clearly red text.
int redPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // For example, (200, 40, 40) counts, while white (255, 255, 255) and black do not.
            if (c.red() > 150 && c.green() < 100 && c.blue() < 100)
                ++count;
        }
    }
    return count;
}

// Pixels of dark text; the highlight colour Qt::darkBlue, (0, 0, 128), is left out by its blue
// value of 128.
int darkPixels(const QImage &image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 80 && c.green() < 80 && c.blue() < 80)
                ++count;
        }
    }
    return count;
}

} // namespace

class TestProjectNameDelegate : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void textColour_data();
    void textColour();
    void selectedRowKeepsHighlight();
    void followsChangedFolder();
    void screenshot();

private:
    //! Made again for every test, so that no test sees the folders of another.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<KvTestDatabase> m_database;
};

void TestProjectNameDelegate::init()
{
    Support::startBaseLibrary();
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_database = std::make_unique<KvTestDatabase>();
    QVERIFY(m_database->isReady());
    QVERIFY(KvUserDefineNode::instance().login(m_database->path()));
    const auto add = [&](const QString &name, const QString &folder) {
        const int id = m_database->addProject(1, name);
        m_database->exec(QStringLiteral("update projects set data_path=? where id=?"),
                         {folder, id});
    };
    add(QStringLiteral("there"), m_dir->path());
    add(QStringLiteral("gone"), m_dir->filePath(QStringLiteral("gone")));
    add(QStringLiteral("empty"), QString(""));
    // Another user's project of a listed name does not count.
    const int other = m_database->addProject(m_database->addUser(QStringLiteral("other")),
                                             QStringLiteral("theirs"));
    // This folder does not exist, yet the name must not turn red, since the project is another
    // user's.
    m_database->exec(QStringLiteral("update projects set data_path='/nowhere' where id=?"),
                     {other});
}

void TestProjectNameDelegate::cleanup()
{
    KvTestDatabase::endSession();
    m_database.reset();
    m_dir.reset();
}

void TestProjectNameDelegate::textColour_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("red");

    QTest::newRow("folder exists") << "there" << false;
    QTest::newRow("folder missing") << "gone" << true;
    // The empty path is the working folder, which exists.
    QTest::newRow("empty folder") << "empty" << false;
    // A name without a project keeps the normal colour.
    QTest::newRow("no such project") << "unknown" << false;
    QTest::newRow("another user's project") << "theirs" << false;
}

void TestProjectNameDelegate::textColour()
{
    QFETCH(QString, name);
    QFETCH(bool, red);

    const QImage image = paintedName(name);
    QCOMPARE(redPixels(image) > 20, red);
    // Red and dark exclude each other here: a red name leaves few dark pixels, and a black name
    // leaves no red ones.
    QCOMPARE(darkPixels(image) > 20, !red);
}

void TestProjectNameDelegate::selectedRowKeepsHighlight()
{
    // A selected name is drawn in the highlighted-text colour on the highlight.
    const QImage image = paintedName(QStringLiteral("gone"), true);
    QCOMPARE(redPixels(image), 0);
    // The top middle of the row lies on the highlight background, away from the text.
    QCOMPARE(image.pixelColor(image.width() / 2, 1), QColor(Qt::darkBlue));
}

void TestProjectNameDelegate::followsChangedFolder()
{
    QVERIFY(redPixels(paintedName(QStringLiteral("gone"))) > 20);
    QVERIFY(QDir().mkpath(m_dir->filePath(QStringLiteral("gone"))));
    // Each paint uses a new delegate, which sees the folder made just before.
    QCOMPARE(redPixels(paintedName(QStringLiteral("gone"))), 0);
}

void TestProjectNameDelegate::screenshot()
{
    QStringListModel model(QStringList{"there", "gone", "empty"});
    QListView view;
    ProjectNameDelegate delegate;
    view.setModel(&model);
    view.setItemDelegate(&delegate);
    // Tall enough for the three rows.
    view.resize(200, 90);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(view.grab().save(Support::artifact(QStringLiteral("ProjectNameDelegate.png"))));
}

KV_TEST_MAIN(TestProjectNameDelegate)
#include "TestProjectNameDelegate.moc"
