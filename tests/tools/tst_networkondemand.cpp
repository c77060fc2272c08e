// The network module is not linked into the program: the release check
// loads it when it first runs. This test is not linked with it either, so
// the check here reaches the module only as the program does.

#include "support/testsupport.h"
#include "tools/TravokMonetization.h"

#include <QSignalSpy>
#include <QUrl>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

using namespace TravokMonetization;

namespace {

// A port on 127.0.0.1 that refuses connections: bound, so no one else takes
// it while the test runs, but not listening.
class RefusingPort
{
public:
    RefusingPort() : socket(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (socket >= 0 && ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0
            && ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            port = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (socket >= 0)
            ::close(socket);
    }
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;

    int socket;
    int port = 0;
};

} // namespace

class NetworkOnDemandTest : public QObject
{
    Q_OBJECT

private slots:
    void loadsWhenTheCheckRuns()
    {
        QVERIFY2(!TestSupport::libraryLoaded("libQt6Network"), "the network module was loaded before any check ran");
        // The program loads it ahead on a thread of its own.
        std::thread ahead(LoadSecureConnections);
        ahead.join();
        QVERIFY(TestSupport::libraryLoaded("libQt6Network"));

        Initialize(QStringLiteral("sumvelle-desktop"), QStringLiteral("Sumvelle Desktop"), QStringLiteral("1.0.0"));
        RefusingPort port;
        QVERIFY(port.port > 0);
        QObject parent;
        int calls = 0;
        ReleaseCheckResult result = CheckFailed;
        CheckForReleaseAsync(&parent, QUrl(QStringLiteral("http://127.0.0.1:%1/release.json").arg(port.port)),
                             [&](ReleaseCheckResult checkResult, const ReleaseMetadata&, ReleaseComparison) {
                                 ++calls;
                                 result = checkResult;
                             },
                             5000);
        QTRY_COMPARE_WITH_TIMEOUT(calls, 1, 10000);
        QCOMPARE(result, NetworkError);
    }
};

SUMVELLE_TEST_MAIN(NetworkOnDemandTest)
#include "tst_networkondemand.moc"
