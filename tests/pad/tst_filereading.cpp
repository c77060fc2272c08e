/*
 * Tests FileReading's two readers against data tables. ReadToEnd is fed a sequential device that
 * serves a fixed byte array and can start failing after a set count. ReadRegular is pointed at a
 * path in a fresh temporary folder, which each row makes into a regular file, a folder, a named
 * pipe, a symbolic link or nothing at all. Each row checks the returned status and that the output
 * array ends up empty unless the status is Ok. ReadToEnd rows also check that an error text comes
 * with every failure, and ReadRegular rows also ask AbsentOrRegular about the same path.
 */
#include "pad/FileReading.h"
#include "support/testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
// Gives its bytes, then fails as a dying disk does after failAfter bytes.
class FailingDevice : public QIODevice
{
public:
    FailingDevice(const QByteArray& bytes, qint64 failAt) : content(bytes), failAfter(failAt)
    {
        // Opened at once, so a test can read from it with no further set-up.
        open(QIODevice::ReadOnly);
    }
    // Being sequential, the device offers no seeking, like a pipe, so its length can only be found
    // by reading it.
    bool isSequential() const override { return true; }

protected:
    // Once failAfter bytes have gone out, every later call returns -1, which is QIODevice's read
    // error. Otherwise the call hands out up to maximum of the bytes still left, cut short at the
    // failure point. With ten bytes and failAfter 4, a read of 100 gives 4 bytes and the next read
    // fails. At the end of content the call returns 0.
    qint64 readData(char* data, qint64 maximum) override
    {
        if (failAfter >= 0 && given >= failAfter)
            return -1;
        qint64 count = std::min(maximum, qint64(content.size()) - given);
        if (failAfter >= 0)
            count = std::min(count, failAfter - given);
        memcpy(data, content.constData() + given, size_t(count));
        given += count;
        return count;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray content;
    qint64 failAfter;
    // How many bytes have been handed out so far; it only grows.
    qint64 given = 0;
};
} // namespace

class FileReadingTest : public QObject
{
    Q_OBJECT

private slots:
    void readToEnd_data();
    void readToEnd();
    void readRegular_data();
    void readRegular();
};

void FileReadingTest::readToEnd_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<qint64>("failAfter"); // -1: never
    QTest::addColumn<qint64>("expected");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<FileReading::Status>("status");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray ten("0123456789");
    QTest::newRow("whole") << ten << qint64(-1) << qint64(10) << qint64(10) << FileReading::Status::Ok << ten;
    QTest::newRow("read error midway") << ten << qint64(4) << qint64(10) << qint64(100)
                                       << FileReading::Status::ReadFailed << QByteArray();
    // Twelve bytes were expected but the device ends after ten, and that counts as a failed read
    // rather than a short success.
    QTest::newRow("ends before its size") << ten << qint64(-1) << qint64(12) << qint64(100)
                                          << FileReading::Status::ReadFailed << QByteArray();
    // The device holds ten bytes although five were expected. With a bound of nine the tenth byte
    // is one too many, so the result is TooLarge, while the next row's bound of ten lets all ten
    // through.
    QTest::newRow("grew past the bound") << ten << qint64(-1) << qint64(5) << qint64(9)
                                         << FileReading::Status::TooLarge << QByteArray();
    QTest::newRow("grew within the bound") << ten << qint64(-1) << qint64(5) << qint64(10)
                                           << FileReading::Status::Ok << ten;
    QTest::newRow("empty") << QByteArray() << qint64(-1) << qint64(0) << qint64(0) << FileReading::Status::Ok
                           << QByteArray();
}

void FileReadingTest::readToEnd()
{
    QFETCH(QByteArray, content);
    QFETCH(qint64, failAfter);
    QFETCH(qint64, expected);
    QFETCH(qint64, maximum);
    QFETCH(FileReading::Status, status);
    QFETCH(QByteArray, bytes);
    FailingDevice device(content, failAfter);
    // Starts out non-empty, so each row shows that the outcome, failures included, replaces what
    // the array held.
    QByteArray read("left over");
    const FileReading::Outcome outcome = FileReading::ReadToEnd(device, expected, maximum, read);
    QCOMPARE(outcome.status, status);
    QCOMPARE(read, bytes);
    QCOMPARE(outcome.error.isEmpty(), status == FileReading::Status::Ok);
}

void FileReadingTest::readRegular_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<FileReading::Status>("status");
    QTest::addColumn<bool>("absentOrRegular");
    QTest::newRow("regular") << "regular" << FileReading::Status::Ok << true;
    // This row writes five bytes, one more than the four-byte bound given to both calls, so
    // AbsentOrRegular is false too.
    QTest::newRow("one byte above the bound") << "large" << FileReading::Status::TooLarge << false;
    QTest::newRow("missing") << "missing" << FileReading::Status::Missing << true;
    QTest::newRow("folder") << "folder" << FileReading::Status::NotRegular << false;
    QTest::newRow("named pipe") << "fifo" << FileReading::Status::NotRegular << false;
    QTest::newRow("symbolic link to /dev/zero") << "zero" << FileReading::Status::NotRegular << false;
    // A dangling link reads as Missing, yet AbsentOrRegular is false for it, unlike a path with
    // nothing there.
    QTest::newRow("dangling symbolic link") << "dangling" << FileReading::Status::Missing << false;
    QTest::newRow("symbolic link to a regular file") << "link" << FileReading::Status::Ok << true;
}

void FileReadingTest::readRegular()
{
    QFETCH(QString, kind);
    QFETCH(FileReading::Status, status);
    QFETCH(bool, absentOrRegular);
    // Each row gets its own folder, removed when dir goes out of scope, so target starts out
    // absent and stays absent for the missing row.
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("target"));
    const QByteArray content("1+1\n");
    if (kind == QLatin1String("link")) {
        QFile file(dir.filePath(QStringLiteral("linked")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        QVERIFY(QFile::link(file.fileName(), target));
    } else if (kind == QLatin1String("regular") || kind == QLatin1String("large")) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kind == QLatin1String("large") ? content + 'x' : content);
    } else if (kind == QLatin1String("folder")) {
        QVERIFY(QDir().mkdir(target));
    } else if (kind == QLatin1String("fifo")) {
        // mkfifo returns 0 on success; nothing ever writes to this pipe.
        QCOMPARE(mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == QLatin1String("zero")) {
        // /dev/zero yields zero bytes without end; the row expects NotRegular for a link that
        // leads to it.
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
    } else if (kind == QLatin1String("dangling")) {
        QVERIFY(QFile::link(dir.filePath(QStringLiteral("nowhere")), target));
    }
    QByteArray bytes;
    // The bound is the four bytes of content, which the regular file and the linked file fit
    // exactly.
    const FileReading::Outcome outcome = FileReading::ReadRegular(target, content.size(), bytes);
    QCOMPARE(outcome.status, status);
    QCOMPARE(bytes, status == FileReading::Status::Ok ? content : QByteArray());
    QCOMPARE(FileReading::AbsentOrRegular(target, content.size()), absentOrRegular);
}

SUMVELLE_TEST_MAIN(FileReadingTest)
#include "tst_filereading.moc"
