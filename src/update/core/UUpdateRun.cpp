/*
 * Runs one update as a chain of asynchronous steps, each started by the callback of the one
 * before. Start checks the network, the address and the proxy; FetchList and FetchSignature
 * download the list and its signature. ListFetched verifies the signature, then parses and checks
 * the list; NextEntry and EntryDownloaded fetch each stale file into a staged part and verify its
 * hash, and CommitAll puts every part in place. Finish is guarded by FRunning, so later calls do
 * nothing. FTargets holds each entry's target at the same index as FFiles, and FIndex, FDone and
 * FNeeded track the walk through them.
 */
#include "update/core/UUpdateRun.h"

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UFileWrite.h"
#include "app/UUpdateScript.h"
#include "catalogue/UDMComm.h"
#include "update/core/UUpdateSignature.h"
#include "update/core/UUpdateTransfer.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSet>

namespace zelt {

namespace {

Q_LOGGING_CATEGORY(lcRun, "zelt.update")

QString Sha256Of(const QString& fileName) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&f)) return QString();
    return QString::fromLatin1(hash.result().toHex());
}

// Files that will be run: the program, and anything replacing a file that may be executed.
bool IsExecutable(const TFileInfo& file, const QString& target) {
    // The target's execute bit is read before the part replaces it; a file the target lacks counts
    // as executable only when it is the program.
    const QFileInfo info(target);
    return file.IsProgram() || (info.isFile() && info.isExecutable());
}

}  // namespace

TUpdateRun::TUpdateRun(const QString& destination, const THttpSettings& settings, QObject* parent)
    : QObject(parent),
      FDestination(destination),
      FSettings(settings),
      FTransfer(std::make_unique<TUpdateTransfer>()) {
    // Every target and local path is built by appending to this folder, so the trailing "/" must
    // be there.
    if (!FDestination.endsWith(QLatin1Char('/'))) FDestination += QLatin1Char('/');
    // Read once, when the run is made; the public field may still be replaced before Start.
    TrustedKeys = ReadTrustedKeys(Ctx().AppPath + QLatin1String(kTrustedKeysName));
    connect(FTransfer.get(), &TUpdateTransfer::Progress, this, &TUpdateRun::FileProgress);
}

TUpdateRun::~TUpdateRun() {
    // The request in flight goes before the file it writes to; the downloads go with the run.
    FTransfer.reset();
}

void TUpdateRun::Tell(const QString& key, const QString& detail) {
    if (Inform) Inform(key, detail);
}

void TUpdateRun::Start() {
    // All flags are reset so that the same object can run again after an earlier run has finished.
    FRunning = true;
    FCancelled = false;
    FProgramPrepared = false;
    FError.clear();
    emit StatusChanged(QStringLiteral("UpdateDrtv01"), QString());
    // A missing callback counts as connected. This path does not call Finish, so no Finished
    // signal is sent; the run is simply no longer running.
    if (UpdateEnvironment().NetworkPresent && !UpdateEnvironment().NetworkPresent()) {
        // The window stays on its page until the user cancels.
        FRunning = false;
        FError = QStringLiteral("no network");
        Tell(QStringLiteral("MSG0065"));
        return;
    }
    if (!IsUpdateAddress(FSettings.Url)) {
        Tell(QStringLiteral("MSGUPDURL"), QStringLiteral("\n") + FSettings.Url);
        return Finish(false, QStringLiteral("not an http or https address: ") + FSettings.Url);
    }
    QString error;
    // A proxy that cannot be configured goes straight to the same retry loop as a failed list
    // download.
    if (!FTransfer->Configure(FSettings.Proxy, &error)) {
        Tell(QStringLiteral("MSGUPDPORT"));
        return RetryWithProxy(error);
    }
    emit StatusChanged(QStringLiteral("UpdateDrtv02"), QString());
    FetchList();
}

void TUpdateRun::FetchList() {
    const QUrl url = VersionListUrl(FSettings.Url, FSettings.FilePath);
    qCInfo(lcRun).noquote() << "version list" << url.toDisplayString();
    // Success moves on to the signature, a cancel ends the run, and any other failure asks for new
    // proxy settings.
    FTransfer->Fetch(url, kMaxVersionListBytes, &FListBytes, [this](bool ok, const QString& e) {
        if (ok)
            FetchSignature();
        else if (FCancelled)
            Finish(false, e);
        else
            RetryWithProxy(e);
    });
}

void TUpdateRun::FetchSignature() {
    // The server answered for the list, so a signature it cannot give is a list without one.
    FSignatureBytes.clear();
    const QUrl url = VersionListSignatureUrl(FSettings.Url, FSettings.FilePath);
    FTransfer->Fetch(url, kMaxSignatureBytes, &FSignatureBytes, [this](bool ok, const QString& e) {
        if (!ok && !FCancelled) {
            qCWarning(lcRun).noquote() << "no signature of the version list:" << e;
            FSignatureBytes.clear();
        }
        if (FCancelled) return Finish(false, e);
        ListFetched();
    });
}

// Repeats until the user gives proxy settings that configure without error; with no callback, or
// when the user declines, the run fails with the list's original error. Success starts again from
// the list.
void TUpdateRun::RetryWithProxy(const QString& error) {
    for (;;) {
        if (!AskProxy || !AskProxy(FSettings.Proxy))
            return Finish(false, QStringLiteral("version list: ") + error);
        QString portError;
        if (FTransfer->Configure(FSettings.Proxy, &portError)) break;
        Tell(QStringLiteral("MSGUPDPORT"));
    }
    emit StatusChanged(QStringLiteral("UpdateDrtv02"), QString());
    FetchList();
}

bool TUpdateRun::CheckList(const TVersionList& list) {
    // Entries refused for their path (each entry without a hash is refused once, for that).
    QStringList refused;
    // Reasons for missing hashes are filtered out here because Unhashed reports those entries in a
    // message of their own below.
    for (const QString& r : list.Refused)
        if (!r.endsWith(QLatin1String(": no SHA256"))) refused << r;
    FTargets.clear();
    QSet<QString> seen;
    // One target is appended for every entry, refused or not, so FTargets stays aligned with
    // list.Files. Duplicates are compared in lowercase: "Data/A.txt" and "data/a.TXT" collide.
    for (const TFileInfo& f : list.Files) {
        QString target, reason;
        if (!EntryTarget(FDestination, f, &target, &reason)) {
            refused << f.RelativePath() + QStringLiteral(": ") + reason;
        } else if (seen.contains(target.toLower())) {
            refused << f.RelativePath() + QStringLiteral(": listed twice");
        }
        seen.insert(target.toLower());
        FTargets << target;
    }
    // The log gets every refusal, including the ones about missing hashes.
    for (const QString& r : list.Refused) qCWarning(lcRun).noquote() << "refused:" << r;
    if (!refused.isEmpty()) {
        Tell(QStringLiteral("MSGUPDREFUSED"),
             QStringLiteral("\n\n") + refused.join(QLatin1Char('\n')));
        Finish(false, QStringLiteral("the version list names files outside the program folder"));
        return false;
    }
    // Every file must come with its checksum: one without refuses the whole list.
    if (!list.Unhashed.isEmpty()) {
        Tell(QStringLiteral("MSGUPDNOHASH"),
             QStringLiteral("\n\n") + list.Unhashed.join(QLatin1Char('\n')));
        Finish(false, QStringLiteral("the version list gives no SHA256 for ") +
                          list.Unhashed.join(QStringLiteral(", ")));
        return false;
    }
    return true;
}

void TUpdateRun::ListFetched() {
    // Nothing of the list counts before its signature does.
    const TSignatureCheck check = CheckSignature(FListBytes, FSignatureBytes, TrustedKeys);
    // The signature is checked on the raw bytes before ParseVersionList is called, so no part of
    // an unsigned list is acted on.
    if (check != TSignatureCheck::Valid) {
        const QString why = QString::fromLatin1(SignatureCheckText(check));
        qCWarning(lcRun).noquote() << "version list refused:" << why;
        Tell(check == TSignatureCheck::NoTrustedKey ? QStringLiteral("MSGUPDNOKEY")
                                                    : QStringLiteral("MSGUPDSIGNATURE"));
        return Finish(false, QStringLiteral("version list: ") + why);
    }
    const TVersionList list = ParseVersionList(FListBytes);
    qCInfo(lcRun).noquote() << "version list:" << FListBytes.size() << "bytes," << list.Files.size()
                            << "files, catalogue" << list.DataBaseVersion << "settings"
                            << list.IniFileVersion;
    if (!CheckList(list)) return;
    QString why;
    // Keeping the local copy is only attempted; a failure is logged and the run goes on, and
    // Finish removes the copy again.
    if (!WriteFileQuietly(FDestination + QLatin1String(kLocalVersionListName), FListBytes, &why))
        qCWarning(lcRun).noquote() << "cannot keep the version list:" << why;

    emit StatusChanged(QStringLiteral("UpdateDrtv03"), QString());
    FFiles = list.Files;
    MarkUpToDate(FFiles, FTargets);
    int upToDate = 0;
    for (const TFileInfo& f : FFiles) {
        if (f.UpToDate)
            ++upToDate;
        else
            qCInfo(lcRun).noquote() << "  newer:" << f.RelativePath();
    }
    qCInfo(lcRun) << "  up to date:" << upToDate << "of" << FFiles.size() << "files";
    // With an empty list both counts are zero, so the question is asked even then; a yes leads to
    // an empty commit.
    if (upToDate == FFiles.size()) {
        if (!AskDownloadAll || !AskDownloadAll())
            return Finish(false, QStringLiteral("everything is up to date"));
        for (TFileInfo& f : FFiles) f.UpToDate = false;
    }

    FNeeded = 0;
    FKept.clear();
    for (int i = 0; i < FFiles.size(); ++i) {
        const TFileInfo& f = FFiles[i];
        if (f.UpToDate) continue;
        ++FNeeded;
        // The user's settings go over into the new System.ini.
        if (f.IsSettings() && QFileInfo::exists(FTargets[i]))
            FKept = ReadKeptValues(list.KeptSettings, FTargets[i]);
    }
    FStaged = std::make_unique<TStagedUpdate>();
    FDone = 0;
    FIndex = -1;
    emit OverallProgress(0, FNeeded);
    NextEntry();
}

void TUpdateRun::NextEntry() {
    if (!FRunning) return;
    if (FCancelled) return Finish(false, QStringLiteral("cancelled"));
    // Skips entries that are up to date; past the end, every needed part is in hand and the commit
    // starts.
    int i = FIndex + 1;
    while (i < FFiles.size() && FFiles[i].UpToDate) ++i;
    if (i >= FFiles.size()) return CommitAll();
    FIndex = i;
    const TFileInfo& f = FFiles[i];
    // A new program waits beside the running one until the update script puts it in place.
    const QString target =
        f.IsProgram() ? FDestination + QLatin1String(kProgramBackup) : FTargets[i];
    emit StatusChanged(QStringLiteral("UpdateDrtv04"), f.Name);
    emit FileProgress(0, 0);
    QString error;
    const QString part = FStaged->NewPart(target, &error);
    FPart = std::make_unique<QFile>(part);
    // When NewPart fails, the QFile has an empty name and cannot open, and NewPart's reason is
    // reported in preference to the QFile's.
    if (part.isEmpty() || !FPart->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Tell(QStringLiteral("MSG0071"), QStringLiteral("\n") + target);
        return Finish(false, error.isEmpty() ? FPart->errorString() : error);
    }
    const QUrl url = UpdateFileUrl(FSettings.Url, FSettings.FilePath, f);
    qCInfo(lcRun).noquote() << "download" << url.toDisplayString();
    FTransfer->Download(url, FPart.get(),
                        [this](bool ok, const QString& e) { EntryDownloaded(ok, e); });
}

void TUpdateRun::EntryDownloaded(bool ok, const QString& error) {
    // FIndex and FPart still refer to the entry that NextEntry started, since only one download is
    // in flight at a time.
    const TFileInfo& f = FFiles[FIndex];
    const QString part = FPart->fileName();
    // Flushing before the close shows write errors, such as a full disk, that the close itself
    // would not report.
    const bool flushed = FPart->flush();
    FPart->close();
    if (!ok || !flushed) {
        if (!FCancelled)
            Tell(QStringLiteral("MSG0071"), QStringLiteral("\n") + f.Name + ": " + error);
        return Finish(false, f.RelativePath() + QStringLiteral(": ") + error);
    }
    const qint64 size = QFileInfo(part).size();
    // Every entry of a list that got this far has its hash.
    const QString hash = Sha256Of(part);
    if (f.Sha256.isEmpty() || hash != f.Sha256) {
        Tell(QStringLiteral("MSGUPDHASH"), QStringLiteral("\n") + f.RelativePath());
        return Finish(false, f.RelativePath() + QStringLiteral(": SHA256 ") + hash +
                                 QStringLiteral(" where the list says ") + f.Sha256);
    }
    QString e;
    // The kept values are written before the permissions and the stamp; writing them later would
    // give the file a new modification time.
    if (f.IsSettings() && !WriteKeptValues(part, FKept))
        return Finish(false, QStringLiteral("cannot write the kept settings"));
    if (!FStaged->FinishPart(part, IsExecutable(f, FTargets[FIndex]), &e)) return Finish(false, e);
    // A stamp that cannot be set is only logged; the file still counts as received.
    if (!f.Stamp.isEmpty() && !SetFileStamp(part, f.Stamp, &e))
        qCWarning(lcRun).noquote() << f.RelativePath() << "keeps its time:" << e;
    qCInfo(lcRun).noquote() << "  received" << f.RelativePath() << size << "bytes, SHA256 matches";
    ++FDone;
    emit EntryDone(FIndex);
    emit OverallProgress(FDone, FNeeded);
    // Queued so the next download starts after this callback returns, not nested inside the
    // transfer's completion, so the stack does not grow with the number of files.
    QMetaObject::invokeMethod(this, &TUpdateRun::NextEntry, Qt::QueuedConnection);
}

void TUpdateRun::CommitAll() {
    bool program = false;
    // The program is prepared for only when it is among the entries actually downloaded.
    for (int i = 0; i < FFiles.size(); ++i)
        program = program || (!FFiles[i].UpToDate && FFiles[i].IsProgram());
    // The script is written before anything is replaced; if the commit then fails, it is removed
    // again.
    if (program && !PrepareProgramReplacement(FDestination)) {
        Tell(QStringLiteral("MSG0071"), QStringLiteral("\n") + UpdateScriptPath());
        return Finish(false, QStringLiteral("cannot write the update script"));
    }
    // The catalogue is closed while its file is replaced, and opened again after.
    TDMComm* db = Ctx().DMComm.get();
    QString reopen;
    // The catalogue is closed only when one of the staged targets is its file; it is opened again
    // whether or not the commit succeeds.
    if (db && db->Connected() && FStaged->Replaces(db->DatabaseFile())) {
        reopen = db->DatabaseFile();
        db->Close();
    }
    QString error;
    const bool committed = FStaged->Commit(&error);
    if (!reopen.isEmpty() && !db->ConnectTo(reopen))
        qCWarning(lcRun).noquote() << "cannot open the catalogue again:" << db->LastError;
    if (!committed) {
        if (program) QFile::remove(UpdateScriptPath());
        Tell(QStringLiteral("MSG0071"), QStringLiteral("\n") + error);
        return Finish(false, error);
    }
    qCInfo(lcRun).noquote() << "in place:" << FDone << "files"
                            << (program ? "(the program at exit)" : "");
    if (program) {
        FProgramPrepared = true;
        Ctx().UpdatePrepared = true;
    }
    Finish(true);
}

void TUpdateRun::Finish(bool ok, const QString& error) {
    // Cancel queues a Finish, and the aborted transfer's callback may also call it; whichever
    // comes first ends the run, and the other does nothing.
    if (!FRunning) return;
    FRunning = false;
    FPart.reset();
    // The local copy of the list served this run only (a new program's script removes it too).
    const QString local = FDestination + QLatin1String(kLocalVersionListName);
    // The local list copy is removed on success as well as on failure.
    if (QFile::exists(local) && !QFile::remove(local))
        qCWarning(lcRun).noquote() << "cannot remove" << local;
    if (!ok) {
        // On success FStaged is kept; only a failure discards the parts.
        FStaged.reset();  // the downloads go; the old files stay
        FError = error;
        qCInfo(lcRun).noquote() << "update ended without change:" << error;
    }
    emit Finished(ok);
}

void TUpdateRun::Cancel() {
    if (!FRunning) return;
    FCancelled = true;
    // Aborting the transfer may itself lead to a Finish through a callback that sees FCancelled;
    // the queued Finish then does nothing.
    FTransfer->Abort();
    QMetaObject::invokeMethod(
        this, [this] { Finish(false, QStringLiteral("cancelled")); }, Qt::QueuedConnection);
}

}  // namespace zelt
