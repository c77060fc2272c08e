#include "tools/NetworkLibrary.h"

#include <QLibrary>
#include <QLibraryInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <QVariant>

#include <new>

namespace NetworkLibrary {

namespace {

// The module's functions as the C++ ABI of this platform exports them: a
// member function takes its object as the first argument, a constructor
// builds into memory its caller provides.
struct EntryPoints
{
    void (*constructManager)(void* memory, QObject* parent) = nullptr;
    void (*constructRequest)(void* memory, const QUrl& url) = nullptr;
    void (*destroyRequest)(void* request) = nullptr;
    void (*setHeader)(void* request, QNetworkRequest::KnownHeaders header, const QVariant& value) = nullptr;
    QNetworkReply* (*get)(QNetworkAccessManager* manager, const void* request) = nullptr;
    bool (*isRunning)(const QNetworkReply* reply) = nullptr;
    QNetworkReply::NetworkError (*error)(const QNetworkReply* reply) = nullptr;
    bool (*supportsSsl)() = nullptr;
    bool complete = false;
};

template <typename Function>
bool Resolve(QLibrary& library, const char* symbol, Function& function)
{
    function = reinterpret_cast<Function>(library.resolve(symbol));
    return function != nullptr;
}

EntryPoints LoadEntryPoints()
{
    // The module that belongs to the running Qt first, then wherever the
    // system finds one of the same major version.
    QLibrary library(QLibraryInfo::path(QLibraryInfo::LibrariesPath) + QStringLiteral("/libQt6Network.so.6"));
    library.setLoadHints(QLibrary::PreventUnloadHint);
    if (!library.load()) {
        library.setFileNameAndVersion(QStringLiteral("Qt6Network"), 6);
        library.setLoadHints(QLibrary::PreventUnloadHint);
        if (!library.load())
            return {};
    }
    EntryPoints entry;
    entry.complete = Resolve(library, "_ZN21QNetworkAccessManagerC1EP7QObject", entry.constructManager)
        && Resolve(library, "_ZN15QNetworkRequestC1ERK4QUrl", entry.constructRequest)
        && Resolve(library, "_ZN15QNetworkRequestD1Ev", entry.destroyRequest)
        && Resolve(library, "_ZN15QNetworkRequest9setHeaderENS_12KnownHeadersERK8QVariant", entry.setHeader)
        && Resolve(library, "_ZN21QNetworkAccessManager3getERK15QNetworkRequest", entry.get)
        && Resolve(library, "_ZNK13QNetworkReply9isRunningEv", entry.isRunning)
        && Resolve(library, "_ZNK13QNetworkReply5errorEv", entry.error);
    // Absent from a module built without secure connections.
    Resolve(library, "_ZN10QSslSocket11supportsSslEv", entry.supportsSsl);
    return entry;
}

const EntryPoints& Entry()
{
    static const EntryPoints entry = LoadEntryPoints();
    return entry;
}

} // namespace

bool Load()
{
    return Entry().complete;
}

void LoadSecureConnections()
{
    if (Entry().supportsSsl)
        Entry().supportsSsl();
}

QNetworkAccessManager* NewAccessManager(QObject* parent)
{
    // Deleted by its parent or deleteLater, through its virtual destructor,
    // which frees it as a plain new would.
    void* memory = ::operator new(sizeof(QNetworkAccessManager));
    Entry().constructManager(memory, parent);
    return static_cast<QNetworkAccessManager*>(memory);
}

QNetworkReply* Get(QNetworkAccessManager& manager, const QUrl& url, const QString& userAgent)
{
    const EntryPoints& entry = Entry();
    alignas(QNetworkRequest) unsigned char request[sizeof(QNetworkRequest)];
    entry.constructRequest(request, url);
    entry.setHeader(request, QNetworkRequest::UserAgentHeader, QVariant(userAgent));
    QNetworkReply* reply = entry.get(&manager, request);
    entry.destroyRequest(request);
    return reply;
}

bool IsRunning(const QNetworkReply& reply)
{
    return Entry().isRunning(&reply);
}

QNetworkReply::NetworkError Error(const QNetworkReply& reply)
{
    return Entry().error(&reply);
}

} // namespace NetworkLibrary
