/*
 * Tests KvAuxiliaryFileParser, a base parser that opens an auxiliary file by name and hands it to
 * subclasses through auxiliaryFile(). The bare base answers as an empty source. ByteParser turns
 * each byte of the file into one trace identity, so its answers show how the file is handled: it
 * is found once it appears, opened read-only when it cannot be written, reopened after being
 * closed, and replaced on setFileName. Every file is made inside the m_dir temporary folder, which
 * goes away with the test object.
 */
#include "KvAuxiliaryFileParser.h"
#include "KvRunningProgram.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "KvTestRegistry.h"

class TestKvAuxiliaryFileParser : public QObject
{
    Q_OBJECT

private slots:
    void defaultsAreEmpty();
    void missingFileIsOpenedOnceItExists();
    void missingFileIsNeverCreated();
    void readOnlyFileIsStillRead();
    void closedFileIsReopened();
    void fileNameChangeDropsTheOpenFile();
    void indexesAreTheTraceNumbersOfTheIdentities();

private:
    QTemporaryDir m_dir;
};

namespace {

// Shows its file, and gives one identity a byte of the file (trace_no 10 times the byte).
class ByteParser : public KvAuxiliaryFileParser
{
public:
    using KvAuxiliaryFileParser::KvAuxiliaryFileParser;

    // Exposes the protected auxiliaryFile() so the tests can check its open mode and name; it is
    // null while the file is missing.
    QFile *file() const { return auxiliaryFile(); }

    // One index per byte of the file, and 0 while no file can be opened.
    int indexCount() const override
    {
        QFile *f = auxiliaryFile();
        return f ? int(f->size()) : 0;
    }

    // Reads up to count bytes from offset first, and each byte read gives one identity. For the
    // bytes 01 05 02 with first 1 and count 5, the read stops at the end of the file and gives
    // trace numbers 50 and 20. When there is no file or the seek fails, the result is empty.
    QVector<KvTraceIdHeader> traceHeaders(int first, int count) const override
    {
        QFile *f = auxiliaryFile();
        if (!f || !f->seek(first))
            return {};
        QVector<KvTraceIdHeader> ids;
        for (char byte : f->read(count)) {
            KvTraceIdHeader id;
            id.trace_no = 10 * byte;
            ids.append(id);
        }
        return ids;
    }
};

// True only when the whole of bytes was written; the QFile closes at the end of this scope, so the
// bytes are in the file before the caller asks the parser.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

// The base class alone reports nothing for any path, whether or not the file exists; -1 is what
// ffidAt gives for an FFID it does not have.
void TestKvAuxiliaryFileParser::defaultsAreEmpty()
{
    const KvAuxiliaryFileParser parser(m_dir.filePath(QStringLiteral("any")));
    QCOMPARE(parser.indexCount(), 0);
    QCOMPARE(parser.ffidAt(5), -1);
    QVERIFY(parser.ffids().isEmpty());
    QCOMPARE(parser.ffidRange(), QVector2D(0, 0));
    QVERIFY(parser.traceHeaders(0, 10).isEmpty());
    QVERIFY(parser.indexes(0, 10).isEmpty());
}

void TestKvAuxiliaryFileParser::missingFileIsOpenedOnceItExists()
{
    const QString path = m_dir.filePath(QStringLiteral("later"));
    // Built before the file exists. The same const parser later finds the file, so the open
    // happens when the file is first needed, not in the constructor.
    const ByteParser parser(path);
    QCOMPARE(parser.indexCount(), 0);
    QVERIFY(parser.traceHeaders(0, 10).isEmpty());
    QVERIFY(writeFile(path, "\x01\x02\x03"));
    QCOMPARE(parser.indexCount(), 3);
    QCOMPARE(parser.traceHeaders(0, 10).size(), 3);
    // A file the user may write is opened for writing as well.
    QVERIFY(parser.file()->isWritable());
}

void TestKvAuxiliaryFileParser::missingFileIsNeverCreated()
{
    const QString path = m_dir.filePath(QStringLiteral("never"));
    const ByteParser parser(path);
    // Asking for the file while it is missing does not create it.
    QVERIFY(!parser.file());
    QVERIFY(!QFile::exists(path));
}

void TestKvAuxiliaryFileParser::readOnlyFileIsStillRead()
{
    // A running program stands in for a file the user may only read: root cannot write it
    // either, whatever its permissions.
    const QString path = m_dir.filePath(QStringLiteral("readonly"));
    // Skips the test with the reason given when no such program file could be provided at path.
    const KvRunningProgram running(path);
    if (!running.unusable().isEmpty())
        QSKIP(qPrintable(running.unusable()));
    // The first four bytes, read without the parser, supply the expected trace numbers.
    const QByteArray bytes = [&path] {
        QFile program(path);
        return program.open(QIODevice::ReadOnly) ? program.read(4) : QByteArray();
    }();
    QCOMPARE(bytes.size(), 4);
    const ByteParser parser(path);
    QFile *file = parser.file();
    QVERIFY(file);
    QVERIFY(file->isReadable());
    // The parser opens the file for reading only rather than failing.
    QVERIFY(!file->isWritable());
    QCOMPARE(qint64(parser.indexCount()), QFileInfo(path).size());
    // Three identities from offset 1, so ids[k] comes from bytes[k + 1].
    const QVector<KvTraceIdHeader> ids = parser.traceHeaders(1, 3);
    QCOMPARE(ids.size(), 3);
    for (int k = 0; k < 3; ++k)
        QCOMPARE(ids.at(k).trace_no, 10 * bytes.at(k + 1));
}

void TestKvAuxiliaryFileParser::closedFileIsReopened()
{
    const QString path = m_dir.filePath(QStringLiteral("closed"));
    QVERIFY(writeFile(path, "\x01\x02"));
    const ByteParser parser(path);
    // The file is closed behind the parser's back; the next indexCount opens it again and finds
    // both bytes.
    parser.file()->close();
    QCOMPARE(parser.indexCount(), 2);
    QVERIFY(parser.file()->isOpen());
}

void TestKvAuxiliaryFileParser::fileNameChangeDropsTheOpenFile()
{
    const QString first = m_dir.filePath(QStringLiteral("first"));
    const QString second = m_dir.filePath(QStringLiteral("second"));
    QVERIFY(writeFile(first, "\x01"));
    QVERIFY(writeFile(second, "\x01\x02\x03\x04"));
    ByteParser parser(first);
    QCOMPARE(parser.indexCount(), 1);
    // The open file of first is dropped, and the next call opens second, which is four bytes long.
    parser.setFileName(second);
    QCOMPARE(parser.file()->fileName(), second);
    QCOMPARE(parser.indexCount(), 4);
}

void TestKvAuxiliaryFileParser::indexesAreTheTraceNumbersOfTheIdentities()
{
    const QString path = m_dir.filePath(QStringLiteral("indexes"));
    QVERIFY(writeFile(path, "\x01\x05\x02"));
    const ByteParser parser(path);
    // Bytes 01 05 02: indexes(1, 5) reads bytes 1 and 2 only and gives 10 * 5 and 10 * 2. A count
    // past the end is cut short, not padded.
    QCOMPARE(parser.indexes(1, 5), (QVector<int>{50, 20}));
    // indexes() has one entry for each identity that traceHeaders() returns.
    QCOMPARE(parser.indexes(0, 3).size(), parser.traceHeaders(0, 3).size());
}

KV_TEST_MAIN(TestKvAuxiliaryFileParser)
#include "TestKvAuxiliaryFileParser.moc"
