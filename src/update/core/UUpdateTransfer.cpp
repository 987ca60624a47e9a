/*
 * Runs the update's HTTP requests on one QNetworkAccessManager, one request at a time, and reports
 * how each request ended through a single stored callback. Fetch streams a GET into a byte array
 * with a size cap. Download first asks HEAD for the length, then chains ranged GETs, each started
 * from the event loop after the previous one has finished, and writes only the bytes asked for to
 * the output device. Start records the current reply in FReply. Finish is the only place that
 * calls the callback: it releases the reply, logs any failure and clears FDone before calling.
 * FAborted, set by Abort, turns any ending into a "cancelled" failure.
 */
#include "update/core/UUpdateTransfer.h"

#include "app/UCommon.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace zelt {

namespace {

Q_LOGGING_CATEGORY(lcTransfer, "zelt.update")

const QString kCancelled = QStringLiteral("cancelled");

// Gives 0 when the reply carries no HTTP status, because an invalid QVariant converts to 0;
// ChunkData uses 0 to mean that a range has not yet been judged.
int Status(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Whether a "Content-Range: bytes first-last/total" answer starts at `first` and, where it
// names the file's length, names `total`.
bool RangeFits(const QNetworkReply* reply, qint64 first, qint64 total) {
    static const QRegularExpression re(
        QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"));
    const QRegularExpressionMatch m =
        re.match(QString::fromLatin1(reply->rawHeader("Content-Range")));
    return m.hasMatch() && m.captured(1).toLongLong() == first &&
           (m.captured(3) == QLatin1String("*") || m.captured(3).toLongLong() == total);
}

QString ReplyError(const QNetworkReply* reply) {
    const int status = Status(reply);
    // A reply without a network error, or with an error status, is reported by code and reason
    // phrase, for example "HTTP 404 Not Found". Other failures, such as a refused connection or a
    // timeout with no status, use Qt's error string.
    if (reply->error() == QNetworkReply::NoError || status >= 300)
        return QStringLiteral("HTTP %1 %2")
            .arg(status)
            .arg(reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString());
    return reply->errorString();
}

}  // namespace

TUpdateTransfer::TUpdateTransfer(QObject* parent)
    : QObject(parent), FNam(std::make_unique<QNetworkAccessManager>()) {
    // The client starts with no proxy at all, not the system or application proxy, until Configure
    // sets one.
    FNam->setProxy(QNetworkProxy::NoProxy);
}

TUpdateTransfer::~TUpdateTransfer() {
    FDone = nullptr;  // nobody to tell any more
    if (FReply) {
        // The reply is disconnected before abort, which emits finished, so no handler of this
        // object runs during its destruction. FDone was cleared just before, so no callback can be
        // reached.
        FReply->disconnect(this);
        FReply->abort();
    }
}

bool TUpdateTransfer::Configure(const TProxySettings& proxy, QString* error) {
    QNetworkProxy p(QNetworkProxy::NoProxy);
    // Example: UseProxy with Port "8080" gives an HTTP proxy at the trimmed address on port 8080.
    // A port that ProxyPortNumber rejects returns false and leaves the current client and proxy
    // unchanged. Without UseProxy the connection is direct.
    if (proxy.UseProxy) {
        quint16 port = 0;
        if (!ProxyPortNumber(proxy.Port, &port)) {
            if (error)
                *error =
                    QStringLiteral("proxy port is not a number from 1 to 65535: ") + proxy.Port;
            return false;
        }
        p = QNetworkProxy(QNetworkProxy::HttpProxy, proxy.Address.trimmed(), port);
        if (proxy.Login) {
            p.setUser(proxy.UserName);
            p.setPassword(proxy.Password);
        }
    }
    // A fresh client forgets the connections and the proxy login of the last settings.
    if (!FReply) FNam = std::make_unique<QNetworkAccessManager>();
    FNam->setProxy(p);
    return true;
}

QNetworkRequest TUpdateTransfer::Request(const QUrl& url) const {
    QNetworkRequest request(url);
    request.setRawHeader("Accept", "text/html, */*");
    request.setHeader(QNetworkRequest::UserAgentHeader,
                      QStringLiteral("ZELT/") + FormatFileVersion(CompiledVersion(), 2));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    // Each request skips the cache and carries the transfer timeout, so a stalled range fails
    // after TimeoutMs without data instead of waiting forever.
    request.setTransferTimeout(TimeoutMs);
    return request;
}

void TUpdateTransfer::Start(QNetworkReply* reply) {
    FReply = reply;
}

void TUpdateTransfer::Finish(bool ok, const QString& error) {
    if (FReply) {
        FReply->disconnect(this);
        FReply->deleteLater();
        FReply = nullptr;
    }
    const QString why = FAborted ? kCancelled : error;
    if (!ok) qCInfo(lcTransfer).noquote() << "request failed:" << FUrl.toDisplayString() << why;
    // The callback is moved out and FDone cleared before the call. A callback that starts a new
    // Fetch or Download therefore sets a fresh FDone that this call does not touch, and a later
    // Abort with nothing pending does nothing.
    TDone done = std::move(FDone);
    FDone = nullptr;
    // A cancelled request always reports "cancelled", even when its reply ended with some other
    // error.
    if (done) done(ok && !FAborted, ok && !FAborted ? QString() : why);
}

void TUpdateTransfer::Abort() {
    if (!FDone) return;
    FAborted = true;
    // A request in flight ends at once; between two ranges the next one is not asked for.
    if (FReply) FReply->abort();
}

void TUpdateTransfer::Fetch(const QUrl& url, qint64 maxBytes, QByteArray* body, TDone done) {
    FUrl = url;
    FDone = std::move(done);
    FAborted = false;
    FBody = body;
    // *body must outlive the request; it is cleared first.
    FBody->clear();
    FMax = maxBytes;
    Start(FNam->get(Request(url)));
    connect(FReply, &QNetworkReply::readyRead, this, &TUpdateTransfer::FetchData);
    connect(FReply, &QNetworkReply::finished, this, [this] {
        // When FetchData passes the cap it aborts the reply, which then shows as a network error.
        // Testing the size first reports "file too large" instead. Example: with maxBytes 1000,
        // 1500 bytes have arrived, so this check fails the fetch. Any final status other than 200
        // fails with the HTTP text.
        if (FBody->size() > FMax) return Finish(false, QStringLiteral("file too large"));
        if (FReply->error() != QNetworkReply::NoError || Status(FReply) != 200)
            return Finish(false, ReplyError(FReply));
        FetchData();
        if (FBody->size() > FMax) return Finish(false, QStringLiteral("file too large"));
        Finish(true, QString());
    });
}

void TUpdateTransfer::FetchData() {
    if (!FReply) return;
    FBody->append(FReply->readAll());
    // The bytes that pass the cap are still appended once; the finished handler turns that into a
    // failure.
    if (FBody->size() > FMax) FReply->abort();
}

void TUpdateTransfer::Download(const QUrl& url, QIODevice* out, TDone done) {
    FUrl = url;
    FDone = std::move(done);
    FAborted = false;
    // out must stay open and alive until the callback runs; every range is asked of the URL given
    // here.
    FOut = out;
    FTotal = 0;
    FPos = 0;
    Start(FNam->head(Request(url)));
    connect(FReply, &QNetworkReply::finished, this, &TUpdateTransfer::HeadFinished);
}

void TUpdateTransfer::HeadFinished() {
    if (FReply->error() != QNetworkReply::NoError || Status(FReply) != 200)
        return Finish(false, QStringLiteral("HEAD: ") + ReplyError(FReply));
    const QVariant length = FReply->header(QNetworkRequest::ContentLengthHeader);
    // A missing or negative Content-Length ends the download, since the ranges are planned from
    // it. A length of 0 is accepted, and NextChunk then finishes at once with nothing written.
    if (!length.isValid() || length.toLongLong() < 0)
        return Finish(false, QStringLiteral("HEAD: the server gives no length"));
    FTotal = length.toLongLong();
    // The HEAD reply is released here rather than by Finish, because the download goes on.
    FReply->disconnect(this);
    FReply->deleteLater();
    FReply = nullptr;
    emit Progress(0, FTotal);
    NextChunk();
}

void TUpdateTransfer::NextChunk() {
    // An Abort that came between two ranges is picked up here.
    if (FAborted) return Finish(false, kCancelled);
    if (FPos >= FTotal) return Finish(true, QString());
    FChunkStart = FPos;
    // Example: with ChunkSize 2048 and FTotal 5000, the ranges asked for are bytes=0-2047,
    // 2048-4095 and 4096-4999. The header's end is inclusive, hence FChunkEnd - 1.
    FChunkEnd = qMin(FPos + ChunkSize, FTotal);
    FChunkStatus = 0;
    FChunkError.clear();
    QNetworkRequest request = Request(FUrl);
    request.setRawHeader("Range",
                         QStringLiteral("bytes=%1-%2").arg(FPos).arg(FChunkEnd - 1).toLatin1());
    Start(FNam->get(request));
    connect(FReply, &QNetworkReply::readyRead, this, &TUpdateTransfer::ChunkData);
    connect(FReply, &QNetworkReply::finished, this, &TUpdateTransfer::ChunkFinished);
}

void TUpdateTransfer::ChunkData() {
    if (!FReply || !FChunkError.isEmpty()) return;
    // The status is judged once per range, at the first data or at the end of the reply.
    if (FChunkStatus == 0) {
        const int status = Status(FReply);
        if (status == 206 && RangeFits(FReply, FPos, FTotal)) {
            FChunkStatus = 206;
        } else if (status == 200 && FPos == 0) {
            // The server ignores ranges: the answer is the whole file.
            FChunkStatus = 200;
            // A whole-file 200 is taken only for the first range, since later in the file it would
            // send again bytes already written.
            FChunkEnd = FTotal;
        } else {
            FChunkError = status == 206
                              ? QStringLiteral("the server answered another range: ") +
                                    QString::fromLatin1(FReply->rawHeader("Content-Range"))
                              : QStringLiteral("GET: ") + ReplyError(FReply);
            FReply->abort();
            return;
        }
    }
    // Only the range asked for; bytes beyond it are read and dropped.
    const QByteArray bytes = FReply->readAll();
    // Example: with FPos 2048 and FChunkEnd 4096, when 3000 bytes arrive in a 206, 2048 are
    // written. For a whole-file 200, FChunkEnd is FTotal, so any byte past FTotal fails the
    // download instead.
    const qint64 take = qMin<qint64>(bytes.size(), FChunkEnd - FPos);
    if (FChunkStatus == 200 && bytes.size() > take) {
        FChunkError = QStringLiteral("the file is longer than the server said");
        FReply->abort();
        return;
    }
    if (take > 0 && FOut->write(bytes.constData(), take) != take) {
        FChunkError = QStringLiteral("cannot write: ") + FOut->errorString();
        FReply->abort();
        return;
    }
    FPos += take;
}

void TUpdateTransfer::ChunkFinished() {
    // Errors are taken in a fixed order: a network error first, then the rest of the bytes through
    // ChunkData, then a reply that never got judged because it carried no data.
    if (FChunkError.isEmpty() && FReply->error() != QNetworkReply::NoError)
        FChunkError = QStringLiteral("GET: ") + ReplyError(FReply);
    if (FChunkError.isEmpty()) ChunkData();
    if (FChunkError.isEmpty() && FChunkStatus == 0)
        FChunkError = QStringLiteral("GET: ") + ReplyError(FReply);
    // A server may answer a shorter range than asked; the next request goes on from there.
    if (FChunkError.isEmpty() && (FPos == FChunkStart || (FChunkStatus == 200 && FPos < FTotal)))
        FChunkError = QStringLiteral("the file is shorter than the server said");
    if (!FChunkError.isEmpty()) return Finish(false, FChunkError);
    FReply->disconnect(this);
    FReply->deleteLater();
    FReply = nullptr;
    emit Progress(FPos, FTotal);
    // Pending window events run between the chunks: the next request starts from the loop.
    QMetaObject::invokeMethod(this, &TUpdateTransfer::NextChunk, Qt::QueuedConnection);
}

}  // namespace zelt
