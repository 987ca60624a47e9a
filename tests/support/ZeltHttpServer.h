#pragma once
// A small HTTP server for the tests of the data update, on the test's own event loop. It
// serves files from memory to GET and HEAD, honours "Range: bytes=a-b", and can misbehave on
// purpose: ignore ranges, give a HEAD length that is not the file's, serve other bytes than
// it announced, drop a connection, or act as a proxy that demands basic authentication.

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QVector>

#include <functional>

class QTcpSocket;

namespace zelt::test {

class THttpTestServer : public QObject {
    Q_OBJECT

public:
    struct TRequest {
        QByteArray Method;
        QString Path;  // the path, also for a request through the proxy
        QByteArray Range;
        QByteArray ProxyAuthorization;
        bool ThroughProxy = false;  // the request named an absolute address
        int Status = 0;             // what the server answered (0: dropped)
    };

    explicit THttpTestServer(QObject* parent = nullptr);
    ~THttpTestServer() override;

    bool Listen();  // on 127.0.0.1, a free port
    quint16 Port() const { return FServer.serverPort(); }
    QString BaseUrl() const;  // "http://127.0.0.1:PORT/"

    void SetFile(const QString& path, const QByteArray& body) { FFiles.insert(path, body); }
    void RemoveFile(const QString& path) { FFiles.remove(path); }
    const QVector<TRequest>& Requests() const { return FRequests; }
    void ClearRequests() { FRequests.clear(); }
    // The requests of one method for one path, in order.
    QVector<TRequest> RequestsFor(const QByteArray& method, const QString& path) const;

    // Misbehaviour, per path where it takes one.
    bool IgnoreRange = false;           // ranges get 200 and the whole file
    QHash<QString, qint64> HeadLength;  // HEAD names this length instead
    QHash<QString, QByteArray>
        GetBody;  // GET serves these bytes instead (as if they were the file)
    QHash<QString, qint64> DropAtOffset;  // a range GET starting at or after it: half an answer,
                                          // then the connection is cut
    // As a proxy: requests must name an absolute address and bring this login.
    bool ProxyMode = false;
    QByteArray ProxyUser;
    QByteArray ProxyPassword;
    // Told of each request before it is answered.
    std::function<void(const TRequest&)> OnRequest;

private:
    void Accept();
    void Read(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, TRequest& request);

    QTcpServer FServer;
    QHash<QString, QByteArray> FFiles;
    QVector<TRequest> FRequests;
    QHash<QTcpSocket*, QByteArray> FBuffers;
};

// A port on 127.0.0.1 where nobody listens.
quint16 ClosedPort();

// Runs the event loop until the condition holds or the time is up; false on time-out.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 15000);

}  // namespace zelt::test
