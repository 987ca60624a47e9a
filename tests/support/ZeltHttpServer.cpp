/*
 * Runs a small HTTP server on the test's own event loop. Each accepted socket gets its bytes
 * buffered until the blank line that ends the request head. That head is parsed into a TRequest
 * (method, decoded path, Range, Proxy-Authorization, whether it came through a proxy). Answer then
 * replies and closes the connection, and Read records the request with the status it was given.
 * ClosedPort and WaitFor are free helpers for tests that need a dead port or must pump events
 * until something happens.
 */
#include "support/ZeltHttpServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>

namespace zelt::test {

namespace {

// Any status not listed here, 400 included, gets "Bad Request".
QByteArray Reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 206:
            return "Partial Content";
        case 404:
            return "Not Found";
        case 407:
            return "Proxy Authentication Required";
        case 416:
            return "Range Not Satisfiable";
        default:
            return "Bad Request";
    }
}

// Every answer ends by disconnecting, hence "Connection: close". `extra` must bring its own
// trailing CRLF. Head(404, 0) gives "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection:
// close\r\n\r\n".
QByteArray Head(int status, qint64 length, const QByteArray& extra = QByteArray()) {
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + Reason(status) +
           "\r\nContent-Length: " + QByteArray::number(length) + "\r\nConnection: close\r\n" +
           extra + "\r\n";
}

}  // namespace

THttpTestServer::THttpTestServer(QObject* parent) : QObject(parent) {
    connect(&FServer, &QTcpServer::newConnection, this, &THttpTestServer::Accept);
}

THttpTestServer::~THttpTestServer() {
    // A socket still open closes as it is deleted, after the members its handlers use are gone.
    for (QTcpSocket* socket : FServer.findChildren<QTcpSocket*>()) socket->disconnect(this);
}

bool THttpTestServer::Listen() {
    // Port 0 lets the system choose a free port, which Port() then reports.
    return FServer.listen(QHostAddress::LocalHost, 0);
}

QString THttpTestServer::BaseUrl() const {
    return QStringLiteral("http://127.0.0.1:%1/").arg(Port());
}

QVector<THttpTestServer::TRequest> THttpTestServer::RequestsFor(const QByteArray& method,
                                                                const QString& path) const {
    QVector<TRequest> found;
    for (const TRequest& r : FRequests)
        if (r.Method == method && r.Path == path) found << r;
    return found;
}

void THttpTestServer::Accept() {
    // Drains every pending connection, since one newConnection signal may stand for several.
    while (QTcpSocket* socket = FServer.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            FBuffers.remove(socket);
            socket->deleteLater();
        });
    }
}

// Only the head is read. A request is handled once "\r\n\r\n" has arrived; until then the bytes
// wait for the next readyRead. Clearing the buffer drops anything sent after the head.
void THttpTestServer::Read(QTcpSocket* socket) {
    QByteArray& buffer = FBuffers[socket];
    buffer += socket->readAll();
    const int end = int(buffer.indexOf("\r\n\r\n"));
    if (end < 0) return;
    const QByteArray head = buffer.left(end);
    buffer.clear();

    // Splitting at '\n' leaves a '\r' at each line end, which trimmed() removes.
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    TRequest request;
    request.Method = first.value(0);
    QByteArray target = first.value(1);
    if (target.startsWith("http://")) {
        request.ThroughProxy = true;
        target = QUrl::fromEncoded(target).path(QUrl::FullyEncoded).toLatin1();
    }
    request.Path = QUrl::fromPercentEncoding(target);
    for (const QByteArray& line : lines.mid(1)) {
        const int colon = int(line.indexOf(':'));
        if (colon < 0) continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "range") request.Range = value;
        if (name == "proxy-authorization") request.ProxyAuthorization = value;
    }
    // The request is recorded after Answer, so it carries its Status; OnRequest sees it before a
    // status is set.
    Answer(socket, request);
    FRequests << request;
}

void THttpTestServer::Answer(QTcpSocket* socket, TRequest& request) {
    if (OnRequest) OnRequest(request);
    auto send = [&](int status, const QByteArray& bytes) {
        request.Status = status;
        socket->write(bytes);
        socket->disconnectFromHost();
    };
    // The proxy check comes before the file lookup, so a request without the right login gets 407
    // even for an unknown path.
    if (ProxyMode) {
        const QByteArray wanted = "Basic " + (ProxyUser + ':' + ProxyPassword).toBase64();
        if (!request.ThroughProxy || request.ProxyAuthorization != wanted)
            return send(407, Head(407, 0, "Proxy-Authenticate: Basic realm=\"update proxy\"\r\n"));
    }
    if (!FFiles.contains(request.Path)) return send(404, Head(404, 0));
    const QByteArray file = FFiles.value(request.Path);
    if (request.Method == "HEAD")
        return send(200, Head(200, HeadLength.value(request.Path, file.size())));
    if (request.Method != "GET") return send(400, Head(400, 0));

    const QByteArray body = GetBody.value(request.Path, file);
    // Only "bytes=a-" and "bytes=a-b" match; suffix ranges ("bytes=-5") and lists of ranges get
    // the whole body with 200.
    static const QRegularExpression range(QStringLiteral("^bytes=(\\d+)-(\\d*)$"));
    const QRegularExpressionMatch m = range.match(QString::fromLatin1(request.Range));
    if (IgnoreRange || !m.hasMatch()) return send(200, Head(200, body.size()) + body);
    const qint64 from = m.captured(1).toLongLong();
    // With a 10-byte body, "bytes=4-" and "bytes=4-100" both give 4..9, answered 206 with
    // "Content-Range: bytes 4-9/10". "bytes=10-" gets 416.
    const qint64 last = m.captured(2).isEmpty()
                            ? body.size() - 1
                            : qMin<qint64>(m.captured(2).toLongLong(), body.size() - 1);
    if (from >= body.size() || last < from)
        return send(
            416,
            Head(416, 0, "Content-Range: bytes */" + QByteArray::number(body.size()) + "\r\n"));
    const QByteArray part = body.mid(from, last - from + 1);
    const QByteArray head =
        Head(206, part.size(),
             "Content-Range: bytes " + QByteArray::number(from) + '-' + QByteArray::number(last) +
                 '/' + QByteArray::number(body.size()) + "\r\n");
    // Status 0 marks the drop. Half of the part is sent, so a 6-byte part sends 3, and abort()
    // then cuts the connection without a proper close.
    if (DropAtOffset.contains(request.Path) && from >= DropAtOffset.value(request.Path)) {
        request.Status = 0;
        socket->write(head + part.left(part.size() / 2));
        socket->flush();
        socket->abort();
        return;
    }
    send(206, head + part);
}

// The system hands out a free port and the server closes it again, so nothing listens there until
// something else takes that port.
quint16 ClosedPort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

// The condition is checked before the deadline, so a condition that holds once time is up still
// yields true. Each pass handles events for up to 20 ms and then sleeps 1 ms.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(1);
    }
    return true;
}

}  // namespace zelt::test
