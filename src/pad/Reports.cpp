// The INFO report (the window's state at a glance) and the UPTIME text.

#include "pad/Reports.h"
#include "pad/mainwindow.h"

#include "pad/MainWindowForm.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>

#include <cstring>

namespace {

enum class FileComparison { Same, Different, Unreadable };

// Reads up to the piece's size; fewer bytes only at the end of the file.
qint64 ReadFully(QFile& file, char* data, qint64 size)
{
    // ReadFully loops because one read may return fewer bytes than asked. A negative read is an
    // error and gives -1; a zero read is the end of the file and ends the loop with a short total.
    qint64 total = 0;
    while (total < size) {
        const qint64 read = file.read(data + total, size - total);
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        total += read;
    }
    return total;
}

// The file is read a piece at a time beside the document's bytes, so that
// a large document is never held twice.
FileComparison CompareFileWithDocument(const QString& path, const MainWindow& window)
{
    // Only a regular file can hold a saved document; a FIFO or a device
    // could block the window or never end.
    if (!QFileInfo(path).isFile())
        return FileComparison::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return FileComparison::Unreadable;

    // The callback returns true only when the file's next bytes equal the piece. It returns false
    // on a short read, a read error or a mismatch, and it records a read error in unreadable so
    // that an error is reported as Unreadable rather than Different.
    bool unreadable = false;
    QByteArray stored;
    const bool same = window.ProduceDocumentBytes([&](QByteArrayView piece) {
        // One buffer is reused for every piece and resized to that piece's length, so memory holds
        // one piece of the file at a time.
        stored.resize(piece.size());
        const qint64 read = ReadFully(file, stored.data(), piece.size());
        unreadable = read < 0;
        return read == piece.size() && std::memcmp(stored.constData(), piece.data(), size_t(read)) == 0;
    });
    if (unreadable)
        return FileComparison::Unreadable;
    if (!same)
        return FileComparison::Different;
    // Every document byte has matched, so one more byte decides the result. With the document "ab"
    // and the file "abc", every piece matches, this read returns 1 and the result is Different; at
    // end of file it returns 0 and the result is Same.
    char extra = 0;
    const qint64 more = file.read(&extra, 1);
    if (more < 0)
        return FileComparison::Unreadable;
    return more == 0 ? FileComparison::Same : FileComparison::Different;
}

QString OnOff(bool on)
{
    return on ? QStringLiteral("ON") : QStringLiteral("OFF");
}

// Two blanks, the label and blanks to column 24: every value starts in
// column 25.
QString Row(const char* label, const QString& value)
{
    // For Row("ANS:", "5") the result is two blanks, "ANS:" padded to 22 characters, then "5". A
    // label longer than 22 characters is not cut, so it pushes its value further right.
    return QStringLiteral("  ") + QString::fromLatin1(label).leftJustified(22) + value;
}

QString UptimePart(qint64 count, const char* singular, const char* plural)
{
    // A count of exactly 1 takes the singular; 0 takes the plural, as in "0 minutes".
    return QString::number(count) + QLatin1Char(' ') + QString::fromLatin1(count == 1 ? singular : plural);
}

} // namespace

QString MainWindow::BuildInfoText()
{
    QString ansValue;
    if (ansIsDateTime) {
        // A date or time answer is shown as its stored text; "(Date/Time)" appears only when that
        // text is empty.
        ansValue = ansText.isEmpty() ? QStringLiteral("(Date/Time)") : ansText;
    } else {
        // A one-time output base waits for the next answer, not for this
        // report: it is set aside while ANS is written and then put back.
        const QVariant oneTimeBase = property(OneTimeOutputBaseProperty);
        // The property is cleared so that FormatAnswer writes ANS in the chosen base. It is put
        // back only if it held a value before.
        setProperty(OneTimeOutputBaseProperty, QVariant());
        ansValue = FormatAnswer(Measured{ans, ansShadow});
        if (oneTimeBase.isValid())
            setProperty(OneTimeOutputBaseProperty, oneTimeBase);
    }

    // The checks run in order, and Decimal stands when none of the other three base actions is
    // checked.
    QString outputBase = QStringLiteral("Decimal");
    if (ui->actionOutputBaseBinary->isChecked())
        outputBase = QStringLiteral("Binary");
    else if (ui->actionOutputBaseOctal->isChecked())
        outputBase = QStringLiteral("Octal");
    else if (ui->actionOutputBaseHexadecimal->isChecked())
        outputBase = QStringLiteral("Hexadecimal");

    const qsizetype predictiveItems =
        GetCalculatorSyntaxCatalog().size() + GetUnitConversionVocabulary().size() + variables.size();
    const QFont font = ui->Text1->font();

    const QString& padText = PadText();
    // An empty pad has 0 lines; otherwise the count is the line breaks plus one, so "a\nb" and
    // "a\n" both count 2.
    const qsizetype lines = padText.isEmpty() ? 0 : padText.count(QLatin1Char('\n')) + 1;
    QString modified;
    if (documentPath.isEmpty()) {
        // With no file behind it, the pad counts as modified whenever it holds any text.
        modified = padText.isEmpty() ? QStringLiteral("NO") : QStringLiteral("YES");
    } else {
        // The saved file is compared with the pad byte for byte each time the report is built.
        switch (CompareFileWithDocument(documentPath, *this)) {
        case FileComparison::Same:
            modified = QStringLiteral("NO");
            break;
        case FileComparison::Different:
            modified = QStringLiteral("YES");
            break;
        case FileComparison::Unreadable:
            modified = QStringLiteral("UNKNOWN");
            break;
        }
    }
    const QFileInfo document(documentPath);

    const QStringList report = {
        QStringLiteral("Sumvelle Information"),
        QString(),
        QStringLiteral("Application"),
        Row("Version:", QStringLiteral("2.0")),
        Row("Qt Version:", QString::fromLatin1(qVersion())),
        Row("Platform:", QStringLiteral("Linux")),
        QString(),
        QStringLiteral("Workspace"),
        Row("Variables:", QString::number(variables.size())),
        Row("Custom Functions:", QString::number(customFunctions.size())),
        Row("ANS:", ansValue),
        Row("Undo States:", QString::number(undoStack.size())),
        Row("Redo States:", QString::number(redoStack.size())),
        QString(),
        QStringLiteral("Calculation"),
        Row("Number Format:", numberFormat.isEmpty() ? QStringLiteral("Default") : numberFormat),
        Row("Output Base:", outputBase),
        Row("Word Operators:", OnOff(ui->actionUse_Word_Oporators->isChecked())),
        Row("Ignore Text:", OnOff(ui->actionIgnore_Text_When_Cannot_Solve->isChecked())),
        QString(),
        QStringLiteral("Interface"),
        Row("Predictive Text:", OnOff(ui->actionPredictive_Text_Complete->isChecked())),
        Row("Predictive Items:", QString::number(predictiveItems)),
        Row("Syntax Help:", OnOff(ui->actionSyntax_Help->isChecked())),
        Row("TopMost:", OnOff(windowFlags().testFlag(Qt::WindowStaysOnTopHint))),
        Row("Font:", font.family()),
        Row("Font Size:", QString::number(font.pointSizeF(), 'g', 6)),
        QString(),
        QStringLiteral("Document"),
        Row("Name:", documentPath.isEmpty() ? QStringLiteral("(Untitled)") : document.fileName()),
        Row("Path:", documentPath.isEmpty() ? QStringLiteral("(Not saved)") : document.absoluteFilePath()),
        Row("Lines:", QString::number(lines)),
        Row("Characters:", QString::number(padText.size())),
        Row("Modified:", modified),
    };
    return report.join(QLatin1Char('\n'));
}

QString MainWindow::BuildUptimeText() const
{
    return UptimeText(uptimeClock.elapsed());
}

QString UptimeText(qint64 elapsedMilliseconds)
{
    constexpr qint64 SecondsPerDay = 86400;
    // For 90061000 ms: 90061 seconds gives 1 day, then 3661 seconds left gives 1 hour, then 61
    // seconds gives 1 minute and 1 second.
    const qint64 seconds = elapsedMilliseconds / 1000;
    const qint64 days = seconds / SecondsPerDay;
    const qint64 hours = seconds % SecondsPerDay / 3600;
    const qint64 minutes = seconds % 3600 / 60;

    // Once a unit is shown, every smaller one follows it, zeros included.
    QStringList parts;
    // Comparing the milliseconds with a whole day is the same test as days being at least 1.
    const bool showDays = elapsedMilliseconds >= SecondsPerDay * 1000;
    const bool showHours = showDays || hours >= 1;
    // For 3605000 ms, hours is 1, so minutes are shown even at zero: "1 hour, 0 minutes, 5
    // seconds".
    const bool showMinutes = showHours || minutes >= 1;
    if (showDays)
        parts.append(UptimePart(days, "day", "days"));
    if (showHours)
        parts.append(UptimePart(hours, "hour", "hours"));
    if (showMinutes)
        parts.append(UptimePart(minutes, "minute", "minutes"));
    // Seconds are always written, so 0 ms gives "0 seconds" and the text is never empty.
    parts.append(UptimePart(seconds % 60, "second", "seconds"));
    return parts.join(QStringLiteral(", "));
}
