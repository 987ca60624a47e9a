#pragma once
// One run of the data update: the version list from the server, the comparison with the
// installed files, the downloads, and putting the new files in place. Event-driven: Start
// returns at once, signals tell the window what happens, and the questions a run asks go to
// the callbacks below (the window answers them with its dialogs, a test with its own answers).
//
// The version list counts only with a valid signature by a key the program trusts, checked
// before the list is read. Every download waits beside its target until all are in hand,
// length and hash checked; then all go into place together. A run that fails or is cancelled
// leaves every old file as it was, and no run leaves its local copy of the list behind.

#include "update/core/UProxySettings.h"
#include "update/core/UUpdateFiles.h"
#include "update/core/UVersionList.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFile;

namespace zelt {

class TUpdateTransfer;

class TUpdateRun : public QObject {
    Q_OBJECT

public:
    // destination: the folder the files go to (usually the program folder).
    TUpdateRun(const QString& destination, const THttpSettings& settings,
               QObject* parent = nullptr);
    ~TUpdateRun() override;

    // The version list could not be fetched: new proxy settings to try again with, or false
    // to give up.
    std::function<bool(TProxySettings& proxy)> AskProxy;
    // Everything is up to date: true to download every file again.
    std::function<bool()> AskDownloadAll;
    // A message for the user: a message key of the language file and a detail after it.
    std::function<void(const QString& key, const QString& detail)> Inform;
    // The publisher keys a version list must be signed by: those of UpdateKeys.txt in the
    // program folder when the run is made.
    QVector<QByteArray> TrustedKeys;

    void Start();
    // Ends the run as failed; nothing of it stays on the disk.
    void Cancel();

    bool Running() const { return FRunning; }
    const QVector<TFileInfo>& Files() const { return FFiles; }
    const THttpSettings& Settings() const { return FSettings; }
    // The program file is in place as "ZELT.bak" and the update script prepared.
    bool ProgramPrepared() const { return FProgramPrepared; }
    const QString& Error() const { return FError; }

signals:
    // A status text of the language file (UpdateDrtv01 ...) and what follows it.
    void StatusChanged(const QString& key, const QString& detail);
    void FileProgress(qint64 received, qint64 total);
    void OverallProgress(int done, int total);
    // Entry i is downloaded; the copy log shows the entries up to it.
    void EntryDone(int index);
    void Finished(bool ok);

private:
    void FetchList();
    void FetchSignature();
    void RetryWithProxy(const QString& error);
    void ListFetched();
    bool CheckList(const TVersionList& list);
    void NextEntry();
    void EntryDownloaded(bool ok, const QString& error);
    void CommitAll();
    void Finish(bool ok, const QString& error = QString());
    void Tell(const QString& key, const QString& detail = QString());

    QString FDestination;  // with a trailing "/"
    THttpSettings FSettings;
    std::unique_ptr<TUpdateTransfer> FTransfer;
    QByteArray FListBytes;
    QByteArray FSignatureBytes;
    QVector<TFileInfo> FFiles;
    QStringList FTargets;
    QVector<TVersionInfo> FKept;
    std::unique_ptr<TStagedUpdate> FStaged;
    std::unique_ptr<QFile> FPart;
    int FIndex = -1;
    int FDone = 0;
    int FNeeded = 0;
    bool FRunning = false;
    bool FCancelled = false;
    bool FProgramPrepared = false;
    QString FError;
};

}  // namespace zelt
