#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QFile>
#include <QTest>

#include <memory>
#include <optional>
#include <vector>

#include "tests/support/qtwarnings.h"
#include "tests/support/fetchnow.h"
#include "net/curltransfer.h"
#include "net/fetchlimits.h"
#include "net/modgetcode.h"
#include "net/pagerequest.h"
#include "tests/support/proxyenvironment.h"
#include "tools/demosite/demosite.h"

using namespace Lumisong;
using namespace Qt::StringLiterals;

using Policy = DemoSite::ConnectionPolicy;

Q_DECLARE_METATYPE(Lumisong::FetchResult)

namespace {

// A certificate for 127.0.0.1 made for this test only, and its key.
const char TestCertificate[] = R"(-----BEGIN CERTIFICATE-----
MIIBkTCCATagAwIBAgIUNsHuan5Asv36ZiraRk0JKjgdkaUwCgYIKoZIzj0EAwIw
FDESMBAGA1UEAwwJMTI3LjAuMC4xMCAXDTI2MTIwODA1NDg0NFoYDzIxMjYxMTE0
MDU0ODQ0WjAUMRIwEAYDVQQDDAkxMjcuMC4wLjEwWTATBgcqhkjOPQIBBggqhkjO
PQMBBwNCAASK5x3sFpJq0T1JIznPF4ea717N5T86ulxVY/bbkXn3dXs/gW8rWspv
MU3MskRU1kXLaazXxvGWdsfvg23rUMuno2QwYjAdBgNVHQ4EFgQUKZrvCD4sDsaF
MG4Z2f1MtVUMFXEwHwYDVR0jBBgwFoAUKZrvCD4sDsaFMG4Z2f1MtVUMFXEwDwYD
VR0TAQH/BAUwAwEB/zAPBgNVHREECDAGhwR/AAABMAoGCCqGSM49BAMCA0kAMEYC
IQCFRMpkKrRtvEcRyOdAch/DcOrpWzDn3nD5Oz1lE847DgIhAJaSyoaQPXV8CwV6
1tf42axOBmCzqBYaVM+NRM53CJtf
-----END CERTIFICATE-----
)";
const char TestKey[] = R"(-----BEGIN PRIVATE KEY-----
MIGHAgEAMBMGByqGSM49AgEGCCqGSM49AwEHBG0wawIBAQQgxG/HwCH1h5BwBplN
KF31zw6PBJgKuTOww5kn8BTkMBehRANCAASK5x3sFpJq0T1JIznPF4ea717N5T86
ulxVY/bbkXn3dXs/gW8rWspvMU3MskRU1kXLaazXxvGWdsfvg23rUMun
-----END PRIVATE KEY-----
)";

// An https server on 127.0.0.1 that answers every request with its target,
// on connections it keeps open.
class TlsEchoServer final : public QObject
{
public:
    bool listen()
    {
        QSslConfiguration config = QSslConfiguration::defaultConfiguration();
        config.setLocalCertificate(QSslCertificate(QByteArray(TestCertificate)));
        config.setPrivateKey(QSslKey(QByteArray(TestKey), QSsl::Ec));
        m_server.setSslConfiguration(config);
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *socket = m_server.nextPendingConnection()) {
                ++accepted;
                connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                    QByteArray &received = m_pending[socket];
                    received += socket->readAll();
                    for (qsizetype end; (end = received.indexOf("\r\n\r\n")) >= 0;) {
                        const QByteArray target = received.left(end).split(' ').value(1);
                        received.remove(0, end + 4);
                        socket->write("HTTP/1.1 200 OK\r\nContent-Length: "
                                      + QByteArray::number(target.size()) + "\r\n\r\n" + target);
                    }
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString baseUrl() const { return u"https://127.0.0.1:%1"_s.arg(m_server.serverPort()); }

    int accepted = 0;

private:
    QSslServer m_server;
    static inline QHash<QTcpSocket *, QByteArray> m_pending;
};

} // namespace

class TestPageRequest final : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void resultComesBySignal();
    void failureComesFromTheEventLoop();
    void refusedStartLeavesNothingHalfSetUp();
    void handlesOfEndedRequestsKeepNoOtherCap();
    void abortEndsTheRequestAtOnce();
    void requestsShareKeptAliveConnections();
    void atMostConnectionsPerSite_data();
    void atMostConnectionsPerSite();
    void keptAliveConnectionClosedUnderARequest_data();
    void keptAliveConnectionClosedUnderARequest();
    void freshConnectionClosedIsNotAskedAgain();
    void httpsOriginNeverGoesDownToHttp();
    void serverClosingAfterEveryAnswer_data();
    void serverClosingAfterEveryAnswer();
    void https();
    void throughAnHttpProxy();

private:
    std::unique_ptr<DemoSite> m_site;
};

void TestPageRequest::init()
{
    Test::failOnQtMisuseWarnings();
    closeAllConnections(); // every test starts without kept-alive connections
    FetchLimits limits;
    limits.idleTimeoutMs = 3000;
    limits.totalTimeoutMs = 8000;
    setFetchLimits(limits);
    m_site = std::make_unique<DemoSite>(3);
    QVERIFY(m_site->listen());
}

void TestPageRequest::cleanup()
{
    m_site.reset();
    setFetchLimits(FetchLimits());
}

void TestPageRequest::resultComesBySignal()
{
    m_site->setAnswer(u"/page"_s, ScriptedAnswer::withBody("\xD6\xD0\xCE\xC4")); // "中文" in GBK
    PageRequest request(m_site->baseUrl() + u"/page"_s, u"gb2312"_s);
    QSignalSpy finished(&request, &PageRequest::finished);
    request.start();
    QCOMPARE(finished.size(), 0);
    QVERIFY(finished.wait(5000));
    QCOMPARE(finished.size(), 1);
    const FetchResult result = finished.first().first().value<FetchResult>();
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.status, 200);
    QCOMPARE(result.body, QByteArray("\xD6\xD0\xCE\xC4"));
    QCOMPARE(result.text, u"中文"_s);
    QVERIFY(request.isFinished());
    QCOMPARE(request.result().text, result.text);
}

void TestPageRequest::refusedStartLeavesNothingHalfSetUp()
{
    // curl refuses addresses over 8 MB; the exchange started next on the same
    // transfer is set up in full (its body is read, not written to stdout).
    std::optional<TransferOutcome> outcome;
    CurlTransfer transfer([&outcome](TransferOutcome done) { outcome = std::move(done); });
    QString error;
    const QByteArray tooLong = m_site->baseUrl().toLatin1() + '/' + QByteArray(9 << 20, 'a');
    QVERIFY(!transfer.start(tooLong, fetchLimits(), 5000, nullptr, &error));
    QVERIFY2(error.contains(QString::fromUtf8(curl_easy_strerror(CURLE_BAD_FUNCTION_ARGUMENT))),
             qPrintable(error));

    m_site->setAnswer(u"/page"_s, ScriptedAnswer::withBody("whole body"));
    QVERIFY2(transfer.start(m_site->baseUrl().toLatin1() + "/page", fetchLimits(), 5000, nullptr,
                            &error), qPrintable(error));
    QTRY_VERIFY_WITH_TIMEOUT(outcome.has_value(), 5000);
    QVERIFY2(outcome->completed, qPrintable(outcome->error));
    QCOMPARE(outcome->body, QByteArray("whole body"));
}

void TestPageRequest::handlesOfEndedRequestsKeepNoOtherCap()
{
    // One after the other, so that each may take over the last one's handle:
    // every request is held to its own cap on the body, none to another's.
    m_site->setAnswer(u"/body"_s, ScriptedAnswer::withBody(QByteArray(100, 'x')));
    const struct
    {
        qint64 cap; // -1: the limits' own
        bool whole;
    } steps[] = {{-1, true}, {10, false}, {-1, true}, {100, true}, {99, false}, {10, false}};
    for (const auto &step : steps) {
        PageRequest request(m_site->baseUrl() + u"/body"_s, u"gb2312"_s);
        if (step.cap >= 0)
            request.setMaxBodyBytes(step.cap);
        QSignalSpy finished(&request, &PageRequest::finished);
        request.start();
        QVERIFY(finished.wait(5000));
        QVERIFY2(request.result().ok == step.whole,
                 qPrintable(u"cap %1: %2"_s.arg(step.cap).arg(request.result().error)));
        if (step.whole)
            QCOMPARE(request.result().body.size(), 100);
    }
}

void TestPageRequest::failureComesFromTheEventLoop()
{
    // Failures known at once (no web address) still come after start() returns.
    for (const QString &address : {u"ftp://127.0.0.1/x"_s, u"no address"_s}) {
        PageRequest request(address, u"gb2312"_s);
        QSignalSpy finished(&request, &PageRequest::finished);
        request.start();
        QCOMPARE(finished.size(), 0);
        QVERIFY(finished.wait(1000));
        QVERIFY(!request.result().ok);
        QVERIFY(!request.result().error.isEmpty());
    }
    // A status outside 200-299 is a failure that tells its status.
    m_site->setAnswer(u"/missing"_s, [] {
        ScriptedAnswer a;
        a.status = 404;
        a.body = "gone";
        return a;
    }());
    PageRequest missing(m_site->baseUrl() + u"/missing"_s, u"gb2312"_s);
    QSignalSpy finished(&missing, &PageRequest::finished);
    missing.start();
    QVERIFY(finished.wait(5000));
    QVERIFY(!missing.result().ok);
    QCOMPARE(missing.result().status, 404);
    QCOMPARE(missing.result().body, QByteArray("gone")); // the server's words, for its error text
}

void TestPageRequest::abortEndsTheRequestAtOnce()
{
    ScriptedAnswer stall;
    stall.stall = true;
    m_site->setAnswer(u"/stall"_s, stall);
    PageRequest request(m_site->baseUrl() + u"/stall"_s, u"gb2312"_s);
    QSignalSpy finished(&request, &PageRequest::finished);
    request.start();
    QTRY_COMPARE(m_site->requestCount(u"/stall"_s), 1);
    request.abort();
    QCOMPARE(finished.size(), 1); // inside abort()
    QVERIFY(!request.result().ok);
    request.abort(); // once finished, nothing more
    QCOMPARE(finished.size(), 1);
    // The connection of an answer half awaited cannot carry another request.
    QTRY_COMPARE(m_site->openConnections(), 0);
}

void TestPageRequest::requestsShareKeptAliveConnections()
{
    for (int i = 0; i < 20; ++i)
        QVERIFY(Test::fetchNow(m_site->versionUrl(), u"gb2312"_s).ok);
    QCOMPARE(m_site->totalRequests(), 20);
    QCOMPARE(m_site->connectionsAccepted(), 1);
    // Once closed, the next request opens a new one.
    closeAllConnections();
    QVERIFY(Test::fetchNow(m_site->versionUrl(), u"gb2312"_s).ok);
    QCOMPARE(m_site->connectionsAccepted(), 2);
}

void TestPageRequest::atMostConnectionsPerSite_data()
{
    QTest::addColumn<int>("limit");
    QTest::newRow("one") << 1;
    QTest::newRow("three") << 3;
    QTest::newRow("sixteen") << 16;
}

void TestPageRequest::atMostConnectionsPerSite()
{
    QFETCH(int, limit);
    FetchLimits limits = fetchLimits();
    limits.connectionsPerSite = limit;
    setFetchLimits(limits);
    m_site->setLatency(20);
    // Twenty requests at once: the ones beyond the limit wait for a connection.
    std::vector<std::unique_ptr<PageRequest>> requests;
    int done = 0;
    for (int i = 0; i < 20; ++i) {
        const QString target = u"/r%1"_s.arg(i);
        m_site->setAnswer(target, ScriptedAnswer::withBody(target.toLatin1()));
        auto request = std::make_unique<PageRequest>(m_site->baseUrl() + target, u"gb2312"_s);
        connect(request.get(), &PageRequest::finished, this, [&done] { ++done; });
        request->start();
        requests.push_back(std::move(request));
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, 20, 10000);
    for (int i = 0; i < 20; ++i) {
        QVERIFY2(requests[size_t(i)]->result().ok, qPrintable(requests[size_t(i)]->result().error));
        QCOMPARE(requests[size_t(i)]->result().text, u"/r%1"_s.arg(i));
    }
    QCOMPARE(m_site->totalRequests(), 20);
    QCOMPARE(m_site->mostConnectionsOpen(), qMin(limit, 20));
    QCOMPARE(m_site->connectionsAccepted(), qMin(limit, 20));
}

void TestPageRequest::keptAliveConnectionClosedUnderARequest_data()
{
    QTest::addColumn<bool>("post");
    QTest::newRow("GET") << false;
    QTest::newRow("POST") << true;
}

void TestPageRequest::keptAliveConnectionClosedUnderARequest()
{
    // The second request on a connection finds it closed, without a byte of
    // answer: a GET is sent once more, on a new connection, and answered
    // there. A POST may have been acted on: it is sent once, on a connection
    // of its own, and answered there.
    QFETCH(bool, post);
    m_site->setConnectionPolicy(Policy::CloseOnSecondRequest);
    m_site->setAnswer(u"/a"_s, ScriptedAnswer::withBody("first"));
    m_site->setAnswer(u"/b"_s, ScriptedAnswer::withBody("second"));
    QCOMPARE(Test::fetchNow(m_site->baseUrl() + u"/a"_s, u"gb2312"_s).text, u"first"_s);
    PageRequest second(m_site->baseUrl() + u"/b"_s, u"gb2312"_s);
    if (post)
        second.setBody({"x=1", "application/x-www-form-urlencoded"});
    QSignalSpy finished(&second, &PageRequest::finished);
    second.start();
    QVERIFY(finished.wait(10000));
    QCOMPARE(m_site->requestCount(u"/b"_s), post ? 1 : 2);
    QCOMPARE(second.result().text, u"second"_s);
}

void TestPageRequest::freshConnectionClosedIsNotAskedAgain()
{
    // On a new connection the server has seen the request: no second try.
    ScriptedAnswer hangUp;
    hangUp.closeWithoutAnswer = true;
    m_site->setAnswer(u"/hang-up"_s, hangUp);
    QVERIFY(!Test::fetchNow(m_site->baseUrl() + u"/hang-up"_s, u"gb2312"_s).ok);
    QCOMPARE(m_site->requestCount(u"/hang-up"_s), 1);
    // Nor on a kept-alive one, once an answer has begun.
    QVERIFY(Test::fetchNow(m_site->versionUrl(), u"gb2312"_s).ok);
    ScriptedAnswer cut = ScriptedAnswer::withBody(QByteArray(1000, 'a'));
    cut.cutAfterBytes = 10;
    m_site->setAnswer(u"/cut"_s, cut);
    QVERIFY(!Test::fetchNow(m_site->baseUrl() + u"/cut"_s, u"gb2312"_s).ok);
    QCOMPARE(m_site->requestCount(u"/cut"_s), 1);
}

void TestPageRequest::httpsOriginNeverGoesDownToHttp()
{
    // An address an https page names over http is refused as a redirect
    // down to http would be: nothing goes out in plaintext.
    PageRequest request(m_site->versionUrl(), u"gb2312"_s);
    request.setSecureOrigin(true);
    QSignalSpy finished(&request, &PageRequest::finished);
    request.start();
    QVERIFY(finished.wait(5000));
    QVERIFY(!request.result().ok);
    QVERIFY2(request.result().error.contains(u"https down to http"_s), qPrintable(request.result().error));
    QCOMPARE(m_site->totalRequests(), 0);
    QCOMPARE(m_site->connectionsAccepted(), 0);
}

void TestPageRequest::serverClosingAfterEveryAnswer_data()
{
    QTest::addColumn<Policy>("policy");
    QTest::newRow("says so") << Policy::CloseAfterAnswer;
    QTest::newRow("silently") << Policy::CloseSilently;
    QTest::newRow("on the second request") << Policy::CloseOnSecondRequest;
}

void TestPageRequest::serverClosingAfterEveryAnswer()
{
    QFETCH(Policy, policy);
    m_site->setConnectionPolicy(policy);
    constexpr int count = 40;
    for (int i = 0; i < count; ++i)
        m_site->setAnswer(u"/r%1"_s.arg(i), ScriptedAnswer::withBody(QByteArray::number(i)));
    // One after another, then all at once: every answer right, none lost.
    for (int i = 0; i < count / 2; ++i)
        QCOMPARE(Test::fetchNow(m_site->baseUrl() + u"/r%1"_s.arg(i), u"gb2312"_s).text, QString::number(i));
    std::vector<std::unique_ptr<PageRequest>> requests;
    int done = 0;
    for (int i = count / 2; i < count; ++i) {
        auto request = std::make_unique<PageRequest>(m_site->baseUrl() + u"/r%1"_s.arg(i), u"gb2312"_s);
        connect(request.get(), &PageRequest::finished, this, [&done] { ++done; });
        request->start();
        requests.push_back(std::move(request));
    }
    QTRY_COMPARE_WITH_TIMEOUT(done, count / 2, 10000);
    for (int i = 0; i < count / 2; ++i)
        QCOMPARE(requests[size_t(i)]->result().text, QString::number(count / 2 + i));
    // At most one more try for each, and only where a kept-alive connection was closed.
    for (int i = 0; i < count; ++i)
        QVERIFY(m_site->requestCount(u"/r%1"_s.arg(i)) <= 2);
    if (policy == Policy::CloseAfterAnswer)
        QCOMPARE(m_site->totalRequests(), count);
    QVERIFY(m_site->mostConnectionsOpen() <= FetchLimits().connectionsPerSite);
}

void TestPageRequest::https()
{
    if (!QSslSocket::supportsSsl())
        QSKIP("no TLS library");
    TlsEchoServer server;
    QVERIFY(server.listen());
    // Not trusted: the certificate is the test's own.
    const FetchResult untrusted = Test::fetchNow(server.baseUrl() + u"/x"_s, u"gb2312"_s);
    QVERIFY(!untrusted.ok);
    QVERIFY(!untrusted.error.isEmpty());

    // Trusted through SSL_CERT_FILE, as OpenSSL's own tools read it.
    QTemporaryDir dir;
    QFile bundle(dir.filePath(u"ca.pem"_s));
    QVERIFY(bundle.open(QIODevice::WriteOnly));
    bundle.write(TestCertificate);
    bundle.close();
    qputenv("SSL_CERT_FILE", bundle.fileName().toLocal8Bit());
    const auto restore = qScopeGuard([] { qunsetenv("SSL_CERT_FILE"); });
    closeAllConnections();
    server.accepted = 0;
    for (const QString &path : {u"/one"_s, u"/two?q=1"_s})
        QCOMPARE(Test::fetchNow(server.baseUrl() + path, u"gb2312"_s).text, path);
    QCOMPARE(server.accepted, 1); // kept alive over TLS too
}

void TestPageRequest::throughAnHttpProxy()
{
    // The system's proxy for plain http is asked for the whole address; the
    // demo site plays the proxy and answers at the address as its target.
    // Only http_proxy is set: no_proxy and the rest are unset for the test.
    const Test::ProxyEnvironment proxies({{"http_proxy", m_site->baseUrl().toLatin1()}});
    const QString address = u"http://music.example/new?page=1"_s;
    m_site->setAnswer(address, ScriptedAnswer::withBody("via the proxy"));
    for (int i = 0; i < 2; ++i) {
        const FetchResult result = Test::fetchNow(address, u"gb2312"_s);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(result.text, u"via the proxy"_s);
    }
    QCOMPARE(m_site->requestCount(address), 2);
    QCOMPARE(m_site->connectionsAccepted(), 1); // kept alive to the proxy
}

QTEST_GUILESS_MAIN(TestPageRequest)
#include "tst_pagerequest.moc"
