/*
 * Fetches a program's published release document over the web, checks that it is intact and well
 * formed, and decides whether it is newer than the running version. Initialize stores the product
 * id, name and version that every later step compares against; until it succeeds with a major
 * version of at least 1, parsing and checking refuse to run. CheckForReleaseAsync fetches the
 * document with a timeout and a size cap, then hands the body to ParseReleaseMetadata. That
 * function checks the keyed signature, the set of fields, the product and the URLs, and
 * CompareReleaseVersion then ranks the published version against the running one. The caller
 * learns the outcome through its callback, unless its parent object is gone by the time the reply
 * ends.
 */
#include "tools/TravokMonetization.h"

#include "tools/NetworkLibrary.h"
#include "tools/TravokMonetizationInternal.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageAuthenticationCode>
#include <QNetworkReply>
#include <QPointer>
#include <QRegularExpression>
#include <QSet>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <functional>
#include <memory>

namespace TravokMonetization {

namespace {
// Module state set by Initialize and read by the parsing and checking that follow it.
QString configuredProductId;
QString configuredProductName;
QString configuredApplicationVersion;
bool moduleInitialized = false;

// Floor for the request timeout: a smaller, zero or negative timeoutMs is raised to one second.
const int MinimumTimeoutMs = 1000;
// An HMAC-SHA256 code is 32 bytes, written as 64 hex digits, and the signature field must have
// exactly that length.
const int SignatureHexDigits = 64;
const int SignatureBytes = 32;

// The key ships in every copy of the program and in its sources, so the
// signature only guards against a damaged or truncated document, not against
// forgery: that protection comes from fetching over TLS. Building the key
// at run time merely keeps it out of a plain string search of the binary.
QByteArray ReleaseVerificationKey()
{
    // The key is the byte-wise XOR of the two tables, each SignatureBytes long.
    static const unsigned char encoded[SignatureBytes] = {
        0x9d, 0x71, 0xe9, 0x26, 0x43, 0x0e, 0x8b, 0x94, 0xcb, 0x34, 0xa1, 0x3a, 0x52, 0x3a, 0x6a, 0x39,
        0x0f, 0x00, 0x64, 0x1c, 0x85, 0x5d, 0x25, 0xf6, 0xbf, 0x1b, 0x47, 0xe5, 0x10, 0xbf, 0x69, 0x7e};
    static const unsigned char mask[SignatureBytes] = {0x25, 0x4d, 0xc6, 0x8a, 0x88, 0xee, 0xd8, 0xa2, 0xb1, 0x9f, 0x51,
                                                       0xbc, 0x8f, 0x52, 0xdd, 0xf6, 0x9c, 0xc5, 0xe2, 0x65, 0xe0, 0xbd,
                                                       0x33, 0xae, 0x8b, 0x54, 0x13, 0xe9, 0x13, 0x0a, 0x50, 0xe6};
    QByteArray key(SignatureBytes, '\0');
    for (int i = 0; i < SignatureBytes; ++i)
        key[i] = static_cast<char>(encoded[i] ^ mask[i]);
    return key;
}

// True for text made only of 0-9, a-f and A-F; empty text also passes, so the caller checks the
// length first.
bool IsHexDigits(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('a') && c <= QLatin1Char('f'))
            || (c >= QLatin1Char('A') && c <= QLatin1Char('F'));
    });
}

// Parses the document, takes out its signature field and recomputes the code over the remaining
// object written back as compact JSON. The code covers that re-serialised form, not the bytes
// received, so a signature made over any other form of the same fields does not match.
bool VerifyReleaseJsonAuthenticationInternal(const QByteArray& json)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return false;
    QJsonObject object = document.object();
    const QString signatureText = object.value(QLatin1String("signature")).toString();
    // fromHex skips characters that are not digits, so the text itself must
    // be nothing but digits before its decoding can be trusted.
    if (signatureText.size() != SignatureHexDigits || !IsHexDigits(signatureText))
        return false;
    const QByteArray signature = QByteArray::fromHex(signatureText.toLatin1());
    if (signature.size() != SignatureBytes)
        return false;
    // The signature cannot cover itself, so it is removed before the rest is serialised.
    object.remove(QLatin1String("signature"));
    const QByteArray code = Internal::ReleaseAuthenticationCode(QJsonDocument(object).toJson(QJsonDocument::Compact));
    if (code.size() != signature.size())
        return false;
    // Every byte is compared, so the time taken tells nothing of where the
    // first difference lies.
    unsigned char difference = 0;
    for (int i = 0; i < code.size(); ++i)
        difference |= static_cast<unsigned char>(code[i] ^ signature[i]);
    return difference == 0;
}

// Fails when the field is missing or not a string. The value is trimmed before the empty check, so
// a value of only spaces counts as empty, and output is written even when the check then fails.
bool ReadRequiredReleaseString(const QJsonObject& object, const char* name, QString& output, bool allowEmpty)
{
    const QJsonValue value = object.value(QLatin1String(name));
    if (!value.isString())
        return false;
    output = value.toString().trimmed();
    return allowEmpty || !output.isEmpty();
}

// Accepts only three dot-separated runs of digits: "2.10.3" gives 2, 10 and 3, while "2.10" and
// "v2.10.3" fail. toInt fails on a run too large for int, so such a version is rejected too.
bool ParseStrictVersion(const QString& text, int& major, int& minor, int& patch)
{
    static const QRegularExpression expression(QStringLiteral("^(\\d+)\\.(\\d+)\\.(\\d+)$"));
    const QRegularExpressionMatch match = expression.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    bool majorOk = false;
    bool minorOk = false;
    bool patchOk = false;
    major = match.captured(1).toInt(&majorOk, 10);
    minor = match.captured(2).toInt(&minorOk, 10);
    patch = match.captured(3).toInt(&patchOk, 10);
    return majorOk && minorOk && patchOk;
}

bool IsWebScheme(const QString& scheme)
{
    return scheme == QLatin1String("https") || scheme == QLatin1String("http");
}
} // namespace

namespace Internal {
// HMAC-SHA256 of the text under the built-in key, always 32 bytes.
QByteArray ReleaseAuthenticationCode(const QByteArray& signedText)
{
    return QMessageAuthenticationCode::hash(signedText, ReleaseVerificationKey(), QCryptographicHash::Sha256);
}
} // namespace Internal

// Trims and stores all three values, then marks the module ready only when none is empty and the
// part before the first dot is an integer of at least 1. "1.4.0" qualifies, while "0.9.2" or
// "beta" leave it uninitialised. The values stay stored even when the check fails.
void Initialize(const QString& productId, const QString& productName, const QString& applicationVersion)
{
    configuredProductId = productId.trimmed();
    configuredProductName = productName.trimmed();
    configuredApplicationVersion = applicationVersion.trimmed();
    bool majorOk = false;
    int major = configuredApplicationVersion.section(QLatin1Char('.'), 0, 0).toInt(&majorOk, 10);
    if (!majorOk || major < 1)
        major = 0;
    moduleInitialized = !configuredProductId.isEmpty() && !configuredProductName.isEmpty()
        && !configuredApplicationVersion.isEmpty() && major >= 1;
}

QString ProductId()
{
    return configuredProductId;
}

QString ProductName()
{
    return configuredProductName;
}

QString ApplicationVersion()
{
    return configuredApplicationVersion;
}

bool IsInitialized()
{
    return moduleInitialized;
}

// A value outside the enum falls through to the generic text after the switch.
QString ReleaseMetadataResultText(ReleaseMetadataResult result)
{
    switch (result) {
    case Success:
        return QStringLiteral("Success");
    case NotInitialized:
        return QStringLiteral("Monetization module is not initialized");
    case InvalidJson:
        return QStringLiteral("Release metadata is not valid JSON");
    case MissingField:
        return QStringLiteral("Release metadata is missing a required field");
    case InvalidField:
        return QStringLiteral("Release metadata contains an invalid field");
    case ProductMismatch:
        return QStringLiteral("Release metadata is for a different product");
    case AuthenticationFailed:
        return QStringLiteral("Release metadata authentication failed");
    }
    return QStringLiteral("Unknown release metadata result");
}

// Unknown breaks out of the switch to the same text as a value outside the enum.
QString ReleaseComparisonText(ReleaseComparison comparison)
{
    switch (comparison) {
    case Unknown:
        break;
    case Current:
        return QStringLiteral("Current");
    case NewerMinor:
        return QStringLiteral("Newer minor release available");
    case NewerMajor:
        return QStringLiteral("Newer major release available");
    case RunningNewer:
        return QStringLiteral("Running version is newer than release metadata");
    }
    return QStringLiteral("Unknown");
}

bool VerifyReleaseJsonAuthentication(const QByteArray& json)
{
    return VerifyReleaseJsonAuthenticationInternal(json);
}

bool IsWebUrl(const QUrl& url)
{
    return url.isValid() && IsWebScheme(url.scheme());
}

// Returns the first failure in this order: not initialised, unparsable or non-object JSON, bad
// signature, unexpected key, missing or non-string field, other product, malformed version,
// non-web URL. metadata is reset first and may hold partly filled fields after a failure.
ReleaseMetadataResult ParseReleaseMetadata(const QByteArray& json, ReleaseMetadata& metadata)
{
    metadata = ReleaseMetadata();
    if (!moduleInitialized)
        return NotInitialized;
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isObject())
        return InvalidJson;
    // Authentication comes before any field check, so a document without a valid signature is
    // rejected before its content is read.
    if (!VerifyReleaseJsonAuthentication(json))
        return AuthenticationFailed;

    const QJsonObject object = document.object();
    // Any key outside this list fails the document as InvalidField, even when every required field
    // is present.
    static const QSet<QString> allowedFields = {QStringLiteral("productId"),     QStringLiteral("currentVersion"),
                                                QStringLiteral("purchasePrice"), QStringLiteral("purchaseUrl"),
                                                QStringLiteral("upgradePrice"),  QStringLiteral("upgradeUrl"),
                                                QStringLiteral("downloadUrl"),   QStringLiteral("detailsUrl"),
                                                QStringLiteral("message"),       QStringLiteral("signature")};
    for (auto it = object.constBegin(); it != object.constEnd(); ++it) {
        if (!allowedFields.contains(it.key()))
            return InvalidField;
    }

    // Maps field names to ReleaseMetadata members. Every one must be a string, and only message
    // may be empty.
    const struct
    {
        const char* name;
        QString ReleaseMetadata::*field;
        bool allowEmpty;
    } members[] = {
        {"productId", &ReleaseMetadata::productId, false},
        {"currentVersion", &ReleaseMetadata::currentVersion, false},
        {"purchasePrice", &ReleaseMetadata::purchasePrice, false},
        {"purchaseUrl", &ReleaseMetadata::purchaseUrl, false},
        {"upgradePrice", &ReleaseMetadata::upgradePrice, false},
        {"upgradeUrl", &ReleaseMetadata::upgradeUrl, false},
        {"downloadUrl", &ReleaseMetadata::downloadUrl, false},
        {"detailsUrl", &ReleaseMetadata::detailsUrl, false},
        {"message", &ReleaseMetadata::message, true},
        {"signature", &ReleaseMetadata::signature, false},
    };
    for (const auto& member : members) {
        if (!ReadRequiredReleaseString(object, member.name, metadata.*member.field, member.allowEmpty))
            return MissingField;
    }

    // Exact, case-sensitive comparison with the trimmed id given to Initialize.
    if (metadata.productId != configuredProductId)
        return ProductMismatch;
    int major = 0;
    int minor = 0;
    int patch = 0;
    if (!ParseStrictVersion(metadata.currentVersion, major, minor, patch))
        return InvalidField;
    // Each URL is parsed tolerantly and must come out valid with an http or https scheme.
    for (const QString* url :
         {&metadata.purchaseUrl, &metadata.upgradeUrl, &metadata.downloadUrl, &metadata.detailsUrl}) {
        if (!IsWebUrl(QUrl(*url, QUrl::TolerantMode)))
            return InvalidField;
    }
    return Success;
}

// Returns Unknown when either version fails the strict form; otherwise it compares major, then
// minor, then patch. Running 2.3.1 against a published 2.5.0 gives NewerMinor, and 3.0.0 against
// 2.9.9 gives RunningNewer.
ReleaseComparison CompareReleaseVersion(const ReleaseMetadata& metadata)
{
    int runningMajor = 0;
    int runningMinor = 0;
    int runningPatch = 0;
    int publishedMajor = 0;
    int publishedMinor = 0;
    int publishedPatch = 0;
    if (!ParseStrictVersion(configuredApplicationVersion, runningMajor, runningMinor, runningPatch)
        || !ParseStrictVersion(metadata.currentVersion, publishedMajor, publishedMinor, publishedPatch))
        return Unknown;
    if (runningMajor != publishedMajor)
        return runningMajor < publishedMajor ? NewerMajor : RunningNewer;
    if (runningMinor != publishedMinor)
        return runningMinor < publishedMinor ? NewerMinor : RunningNewer;
    if (runningPatch == publishedPatch)
        return Current;
    // A newer patch has no outcome of its own: it counts as a minor release.
    return runningPatch < publishedPatch ? NewerMinor : RunningNewer;
}

// Secure connections are loaded only once the network library itself has loaded.
void LoadSecureConnections()
{
    if (NetworkLibrary::Load())
        NetworkLibrary::LoadSecureConnections();
}

namespace {

// Hands the reply's signals to the check. The network module is loaded at
// run time, so its signals are connected by their names.
class ReplyWatcher : public QObject
{
    Q_OBJECT

public:
    // Parented to the reply, so the watcher and the callbacks it holds go when the reply is
    // deleted.
    ReplyWatcher(QNetworkReply* reply, std::function<void(qint64)> received, std::function<void()> finished)
        : QObject(reply)
        , onReceived(std::move(received))
        , onFinished(std::move(finished))
    {
        connect(reply, SIGNAL(downloadProgress(qint64, qint64)), this, SLOT(Progress(qint64, qint64)));
        connect(reply, SIGNAL(finished()), this, SLOT(Finished()));
    }

private slots:
    // Only the count received so far is used; the total is ignored.
    void Progress(qint64 received, qint64) { onReceived(received); }
    void Finished() { onFinished(); }

private:
    std::function<void(qint64)> onReceived;
    std::function<void()> onFinished;
};

} // namespace

// Without a parent or callback nothing happens and no callback runs. When setup fails, the
// callback runs at once with CheckFailed or NetworkError; otherwise it runs once the reply
// finishes.
void CheckForReleaseAsync(QObject* parent, const QUrl& url, ReleaseCheckCallback callback, int timeoutMs)
{
    if (!parent || !callback)
        return;
    if (!moduleInitialized || !IsWebUrl(url)) {
        callback(CheckFailed, ReleaseMetadata(), Unknown);
        return;
    }
    if (!NetworkLibrary::Load()) {
        callback(NetworkError, ReleaseMetadata(), Unknown);
        return;
    }

    // The manager belongs to parent, and the finish handler also schedules it for deletion along
    // with the reply.
    QNetworkAccessManager* manager = NetworkLibrary::NewAccessManager(parent);
    QNetworkReply* reply = NetworkLibrary::Get(
        *manager, url, QStringLiteral("Kelbrand/%1 (%2)").arg(configuredProductId, configuredApplicationVersion));
    // Turns null if parent is destroyed during the request, and the callback is then skipped.
    const QPointer<QObject> guardedParent(parent);

    // Parented to the reply, so the timer goes with it. On timeout a request still running is
    // aborted, which ends in the finish handler with an error and so reports NetworkError.
    auto* timer = new QTimer(reply);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, reply, [reply]() {
        if (NetworkLibrary::IsRunning(*reply))
            reply->abort();
    });
    timer->start(std::max(timeoutMs, MinimumTimeoutMs));

    // The document is tiny; a body that keeps coming is cut off rather than
    // held in memory.
    auto oversized = std::make_shared<bool>(false);
    // Aborts once more than MaxReleaseDocumentBytes have arrived and records why, so the finish
    // handler treats the reply as failed. It is fed both by progress counts and by readyRead,
    // where bytesAvailable is the whole body so far because nothing is read before the reply
    // finishes.
    auto cutOff = [reply, oversized](qint64 received) {
        if (received > MaxReleaseDocumentBytes && NetworkLibrary::IsRunning(*reply)) {
            *oversized = true;
            reply->abort();
        }
    };
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, cutOff]() { cutOff(reply->bytesAvailable()); });

    new ReplyWatcher(reply, cutOff, [reply, manager, guardedParent, callback, oversized]() {
        // An abort for size counts as a failure whatever the reply's error code says.
        const bool failed = NetworkLibrary::Error(*reply) != QNetworkReply::NoError || *oversized;
        QByteArray body;
        if (!failed)
            body = reply->read(MaxReleaseDocumentBytes + 1);
        const bool tooLarge = body.size() > MaxReleaseDocumentBytes;
        // Deletion is scheduled before the parent check, so reply and manager go even when the
        // parent is already gone.
        reply->deleteLater();
        manager->deleteLater();
        if (!guardedParent)
            return;
        if (failed || tooLarge) {
            callback(NetworkError, ReleaseMetadata(), Unknown);
            return;
        }
        ReleaseMetadata metadata;
        if (ParseReleaseMetadata(body, metadata) != Success) {
            callback(CheckFailed, ReleaseMetadata(), Unknown);
            return;
        }
        const ReleaseComparison comparison = CompareReleaseVersion(metadata);
        const ReleaseCheckResult result =
            comparison == NewerMinor || comparison == NewerMajor ? UpdateAvailable : NoUpdateAvailable;
        callback(result, metadata, comparison);
    });
}

} // namespace TravokMonetization

#include "TravokMonetization.moc"
