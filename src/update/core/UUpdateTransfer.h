#pragma once
// The update's HTTP client: a whole small file (the version list), or a file fetched the way
// the update server is asked for it, its length by HEAD and then its content in ranges.
// Asynchronous: every call returns at once and reports through its callback; one request at a
// time, which Abort ends.

#include "update/core/UProxySettings.h"

#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QUrl>

#include <functional>
#include <memory>

class QIODevice;
class QNetworkAccessManager;

class QNetworkRequest;

namespace zelt {

class TUpdateTransfer : public QObject {
    Q_OBJECT

public:
    // Reports the end of a request: ok, or the reason it failed.
    using TDone = std::function<void(bool ok, const QString& error)>;

    explicit TUpdateTransfer(QObject* parent = nullptr);
    ~TUpdateTransfer() override;

    // Connects directly or through the proxy, with basic proxy authentication when the proxy
    // asks for a login. False, with the reason, for a proxy port that is not 1 to 65535.
    bool Configure(const TProxySettings& proxy, QString* error);

    // GET of the whole file into *body; more than maxBytes fails.
    void Fetch(const QUrl& url, qint64 maxBytes, QByteArray* body, TDone done);
    // HEAD for the length L, then GETs of the ranges [p, p + ChunkSize) until L bytes are
    // written to `out`. A server that ignores ranges and sends the whole file is served too.
    // Anything else (a gap, an overlap, more or fewer bytes than L) fails.
    void Download(const QUrl& url, QIODevice* out, TDone done);
    // Ends the request in progress; its callback reports "cancelled".
    void Abort();
    bool Busy() const { return FReply != nullptr; }

    qint64 ChunkSize = 2048;
    int TimeoutMs = 30000;  // a request that moves no data for this long fails

signals:
    void Progress(qint64 received, qint64 total);

private:
    QNetworkRequest Request(const QUrl& url) const;
    void Start(QNetworkReply* reply);
    void Finish(bool ok, const QString& error);
    void HeadFinished();
    void NextChunk();
    void ChunkData();
    void ChunkFinished();
    void FetchData();

    std::unique_ptr<QNetworkAccessManager> FNam;
    QPointer<QNetworkReply> FReply;
    TDone FDone;
    bool FAborted = false;
    QUrl FUrl;
    // Fetch
    QByteArray* FBody = nullptr;
    qint64 FMax = 0;
    // Download
    QIODevice* FOut = nullptr;
    qint64 FTotal = 0;  // L
    qint64 FPos = 0;    // bytes written
    qint64 FChunkStart = 0;
    qint64 FChunkEnd = 0;  // one past the range asked for
    int FChunkStatus = 0;  // 206, or 200 for a server that sends the whole file
    QString FChunkError;
};

}  // namespace zelt
