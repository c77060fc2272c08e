// Reading the calculator log into days. The log can be large, so it is read
// in two passes over the file: the first finds the record headers and how
// much text each day gets, the second decodes every record straight into its
// day's text, sized once. Neither the file's bytes nor its whole text are ever
// held at once beside the days.

#include "tools/LogViewer.h"

#include "pad/FileReading.h"

#include <QDateTime>
#include <QFile>
#include <QMap>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <limits>

namespace {

constexpr qint64 ChunkSize = qint64(4) << 20;
const QByteArray HeaderRule = QByteArrayLiteral("--------------------");

struct Header
{
    qint64 offset = 0; // in the text read from the file, its byte-order mark skipped
    QDate date;        // invalid when the header's date does not parse
};

// Decoding that keeps a U+FEFF at the start of a piece: only the file's own
// leading mark is dropped, as decoding the whole file in one go would.
QStringDecoder PieceDecoder()
{
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
}

// Hands the file's text to handle in pieces that end after a line feed (the
// last one at the end of the file), so that each piece decodes the same alone
// as within the whole. Stops after limit bytes when limit is not negative.
// When the text came in one piece and whole is given, the piece is left in
// whole. False on a read error.
bool ForEachPiece(QIODevice& device, qint64 limit, const std::function<void(QByteArrayView, qint64)>& handle,
                  QByteArray* whole = nullptr)
{
    QByteArray pending;
    qint64 offset = 0;
    bool first = true;
    bool atEnd = false;
    // Asked once: for a file, each asking is a call to the system.
    const bool sequential = device.isSequential();
    while (!atEnd) {
        // No more room than the rest of a file needs, and one byte over it to
        // see its end: most logs are far smaller than a chunk.
        qint64 step = ChunkSize;
        if (!sequential)
            step = std::clamp(device.size() - device.pos() + 1, qint64(1), ChunkSize);
        const qsizetype kept = pending.size();
        pending.resize(kept + step);
        const qint64 read = device.read(pending.data() + kept, step);
        if (read < 0)
            return false;
        pending.resize(kept + read);
        // A file gives less than was asked only at its end: asking again
        // would only hear that once more.
        atEnd = read == 0 || (!sequential && read < step);
        if (first) {
            if (pending.size() < 3 && !atEnd)
                continue;
            first = false;
            if (pending.startsWith("\xEF\xBB\xBF"))
                pending.remove(0, 3);
        }
        qsizetype end = atEnd ? pending.size() : pending.lastIndexOf('\n') + 1;
        if (limit >= 0 && offset + end > limit) {
            end = limit - offset;
            atEnd = true;
        }
        if (whole && offset == 0 && atEnd) {
            pending.truncate(end);
            handle(QByteArrayView(pending), 0);
            *whole = std::move(pending);
            return true;
        }
        if (end > 0) {
            handle(QByteArrayView(pending).first(end), offset);
            offset += end;
            pending.remove(0, end);
        }
    }
    return true;
}

// Whether the line, line feed included, is a record header, and its date.
bool ParseHeaderLine(QByteArrayView line, QDate& date)
{
    static const QRegularExpression headerExpression(QStringLiteral("^-{20}(.*)-{20}\\r?\\n"),
                                                     QRegularExpression::MultilineOption);
    QStringDecoder decoder = PieceDecoder();
    const QString text = decoder.decode(line);
    const QRegularExpressionMatch match = headerExpression.match(text);
    if (!match.hasMatch() || match.capturedStart(0) != 0)
        return false;
    date = QDateTime::fromString(match.captured(1).trimmed(), Qt::TextDate).date();
    return true;
}

// Every line that begins with the rule is tried as a header; a header is one
// line, so the search goes on from the next line.
void FindHeaders(QByteArrayView piece, qint64 pieceOffset, QList<Header>& headers)
{
    qsizetype position = 0;
    while (position < piece.size()) {
        const qsizetype hit = piece.indexOf(HeaderRule, position);
        if (hit < 0)
            return;
        const qsizetype lineEnd = piece.indexOf('\n', hit);
        if (lineEnd < 0)
            return; // the last line, without a line feed, is never a header
        if (hit == 0 || piece.at(hit - 1) == '\n') {
            Header header;
            header.offset = pieceOffset + hit;
            if (ParseHeaderLine(piece.sliced(hit, lineEnd + 1 - hit), header.date))
                headers.append(header);
        }
        position = lineEnd + 1;
    }
}

// The days of an opened log from its position on, newest first, reading at
// most limit bytes; false on a read error.
bool ReadLogDays(QIODevice& device, qint64 limit, QList<LogViewer::LogDay>& days)
{
    days.clear();
    const qint64 firstByte = device.pos();
    QList<Header> headers;
    qint64 total = 0;
    // A log that fits in one piece, as most do, is read once: the piece is
    // the whole text, and holding it costs no more than reading it again.
    QByteArray whole;
    const bool indexed = ForEachPiece(
        device, limit,
        [&](QByteArrayView piece, qint64 offset) {
            FindHeaders(piece, offset, headers);
            total = offset + piece.size();
        },
        &whole);
    if (!indexed)
        return false;

    // Byte counts bound the text's length: UTF-8 never takes fewer bytes than
    // UTF-16 takes code units.
    QMap<QDate, qint64> sizes;
    for (qsizetype i = 0; i < headers.size(); ++i) {
        if (!headers.at(i).date.isValid())
            continue;
        const qint64 end = i + 1 < headers.size() ? headers.at(i + 1).offset : total;
        sizes[headers.at(i).date] += end - headers.at(i).offset;
    }
    if (sizes.isEmpty())
        return true;

    QMap<QDate, qsizetype> dayIndex;
    for (auto it = sizes.cend(); it != sizes.cbegin();) {
        --it;
        dayIndex.insert(it.key(), days.size());
        LogViewer::LogDay day;
        day.date = it.key();
        day.text.reserve(qsizetype(it.value()));
        days.append(day);
    }
    sizes.clear();
    QList<qsizetype> recordDay;
    recordDay.reserve(headers.size());
    for (const Header& header : headers)
        recordDay.append(header.date.isValid() ? dayIndex.value(header.date) : -1);

    QStringDecoder decoder = PieceDecoder();
    qsizetype record = 0;
    const auto fill = [&](QByteArrayView piece, qint64 offset) {
        const qint64 pieceEnd = offset + piece.size();
        while (record < headers.size()) {
            const qint64 start = headers.at(record).offset;
            const qint64 end = record + 1 < headers.size() ? headers.at(record + 1).offset : total;
            if (start >= pieceEnd)
                return;
            const qint64 from = qMax(start, offset);
            const qint64 to = qMin(end, pieceEnd);
            if (recordDay.at(record) >= 0 && to > from) {
                QString& text = days[recordDay.at(record)].text;
                const qsizetype kept = text.size();
                text.resize(kept + qsizetype(to - from));
                const QChar* written =
                    decoder.appendToBuffer(text.data() + kept, piece.sliced(from - offset, to - from));
                text.truncate(written - text.constData());
            }
            if (end > pieceEnd)
                return;
            ++record;
        }
    };
    if (!whole.isNull()) {
        fill(QByteArrayView(whole), 0);
        whole.clear();
    } else if (!device.seek(firstByte) || !ForEachPiece(device, total, fill)) {
        return false;
    }
    for (LogViewer::LogDay& day : days) {
        if (day.text.capacity() > day.text.size() + day.text.size() / 4)
            day.text.squeeze();
    }
    return true;
}

// Moves the device past the first line feed from its position on; false when
// there is none. The bytes are looked at a block at a time as they are in the
// file: the file has no buffer of its own to read single bytes from, and text
// mode would drop carriage returns and with them where the feed is.
bool SkipPastLineFeed(QIODevice& device)
{
    device.setTextModeEnabled(false);
    std::array<char, 4096> block{};
    bool found = false;
    for (;;) {
        const qint64 start = device.pos();
        const qint64 read = device.read(block.data(), qint64(block.size()));
        if (read <= 0)
            break;
        const auto* feed = static_cast<const char*>(std::memchr(block.data(), '\n', size_t(read)));
        if (feed) {
            found = device.seek(start + (feed - block.data()) + 1);
            break;
        }
    }
    device.setTextModeEnabled(true);
    return found;
}

} // namespace

// Only the newest part of a very large log is read, from its first whole
// line on; a pipe or a device in the log's place is never opened.
void LogViewer::ReadLogFile()
{
    logDays.clear();
    logUnreadable = false;
    logShortened = false;
    QFile file(logFilePath);
    QList<LogDay> days;
    // Without the device's buffer: the log is read in pieces far larger than
    // it, and a small log whole at once, so the buffer was only made, copied
    // through and freed again at every opening.
    const FileReading::Outcome opened =
        FileReading::OpenRegular(file, std::numeric_limits<qint64>::max(), QIODevice::Text | QIODevice::Unbuffered);
    // No log yet is no error: the viewer shows no days.
    if (opened.status == FileReading::Status::Missing)
        return;
    if (!opened.ok()) {
        logUnreadable = true;
        return;
    }
    if (opened.size > maximumLogBytes) {
        logShortened = true;
        if (!file.seek(opened.size - maximumLogBytes - 1)) {
            logUnreadable = true;
            return;
        }
        if (!SkipPastLineFeed(file))
            return;
    }
    if (!ReadLogDays(file, maximumLogBytes, days)) {
        logUnreadable = true;
        return;
    }
    logDays = days;
}
