#include "pad/mainwindow.h"

#include "pad/FileReading.h"
#include "pad/StoragePaths.h"
#include "pad/MainWindowForm.h"

#include <QClipboard>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QFile>
#include <QGuiApplication>
#include <QScopeGuard>
#include <QUrl>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// After a short append: takes this append's bytes back out when they are
// still the last in the file, and says whether it did. Bytes that another
// writer has appended since stay, and with them the start of this record;
// cutting the file back to its old size would take theirs as well.
bool TakeBackShortAppend(int fd, const QByteArray& record, qint64 written)
{
    // The offset of an append ends where its own bytes end.
    const off_t end = ::lseek(fd, 0, SEEK_CUR);
    struct stat status = {};
    if (end < written || ::fstat(fd, &status) != 0 || status.st_size != end)
        return false;
    QByteArray tail(written, Qt::Uninitialized);
    if (::pread(fd, tail.data(), size_t(written), end - written) != written || tail != record.first(written))
        return false;
    return ::ftruncate(fd, end - written) == 0;
}

// Every window appends under this lock, so that no record of another can
// come between the check that a short append's bytes are the last and their
// removal. A lock held longer than a moment (a process stopped within its
// append) is not waited for: the append goes on without it. The wait is
// measured by the clock, not counted in tries, which each take longer than
// they ask: the whole write ends within a second.
constexpr int LogLockWaitMs = 800;

bool LockForAppend(int fd)
{
    const QDeadlineTimer deadline(LogLockWaitMs);
    for (;;) {
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if ((errno != EWOULDBLOCK && errno != EINTR) || deadline.hasExpired())
            return false;
        // Asked often: a window that logs without pause takes it again at once.
        ::usleep(1000);
    }
}

QString SystemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}
} // namespace

// The record goes in with one append, so that records of other windows
// written at the same moment never interleave with it, and a record never
// starts on the line of one cut off by an earlier failure. The log is read no
// further than its last byte.
bool MainWindow::AppendLogRecord(QString& error)
{
    const QString path = StoragePaths::LogFilePath();
    // Opening a named pipe for writing would wait for a reader.
    error = FileReading::WhyUnsafe(path, std::numeric_limits<qint64>::max());
    if (!error.isEmpty())
        return false;
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = SystemError();
        return false;
    }
    // Closing lets go of the lock.
    const auto closeLog = qScopeGuard([fd] { ::close(fd); });
    LockForAppend(fd);
    struct stat status = {};
    if (::fstat(fd, &status) != 0) {
        error = SystemError();
        return false;
    }
    QByteArray record;
    if (status.st_size > 0) {
        char last = 0;
        if (::pread(fd, &last, 1, status.st_size - 1) != 1) {
            error = SystemError();
            return false;
        }
        if (last != '\n')
            record += '\n';
    }
    const QString rule = QStringLiteral("--------------------");
    record += (rule + QDateTime::currentDateTime().toString(Qt::TextDate) + rule + QLatin1Char('\n') + PadText()
               + QLatin1Char('\n'))
                  .toUtf8();
    ssize_t written = -1;
    do {
        written = ::write(fd, record.constData(), size_t(record.size()));
    } while (written < 0 && errno == EINTR);
    if (written < 0) {
        error = SystemError();
        return false;
    }
    if (written < record.size()) {
        error = TakeBackShortAppend(fd, record, written)
            ? QStringLiteral("the disk took only part of the record, which was taken back out")
            : QStringLiteral("the disk took only part of the record, which stays in the log: "
                             "another writer has appended after it");
        return false;
    }
    padChangesKept = padChanges;
    return true;
}

bool MainWindow::WriteLog()
{
    QString error;
    if (AppendLogRecord(error))
        return true;
    ShowStatus(QStringLiteral("Calculator log could not be written: ") + error);
    return false;
}

void MainWindow::ShowLog()
{
    const QString path = StoragePaths::LogFilePath();
    if (!QFile::exists(path)) {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::Text))
            file.close();
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void MainWindow::on_actionShow_Log_triggered()
{
    ShowLog();
}

// Both line breaks of the pad (Enter and Shift+Enter) reach the clipboard as
// "\n".
void MainWindow::on_actionCopyWithoutFormatting_triggered()
{
    const QTextCursor cursor = ui->Text1->textCursor();
    if (!cursor.hasSelection())
        return;
    QString text = cursor.selectedText();
    for (QChar& c : text) {
        if (c == QChar::ParagraphSeparator || c == QChar::LineSeparator)
            c = QLatin1Char('\n');
    }
    QGuiApplication::clipboard()->setText(text, QClipboard::Clipboard);
}
