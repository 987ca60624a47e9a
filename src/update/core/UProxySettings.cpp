/*
 * Keeps the [HTTPURL] settings in the settings file and the proxy password outside it.
 * ReadHttpSettings and WriteProxySettings hand the password to KeepPassword or SecretStore.
 * SecretStore makes the QtKeychain store on first use unless SetSecretStore installed another.
 * When the store does not answer Ok, the password lives in one process-wide string for the rest of
 * the run. A clear-text password found in the file is handed on the same way, and its key is
 * deleted from the file.
 */
#include "update/core/UProxySettings.h"

#include "app/UIniFile.h"
#include "app/UUserFiles.h"

#include <QEventLoop>
#include <QLoggingCategory>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace zelt {

namespace {

Q_LOGGING_CATEGORY(lcProxy, "zelt.update")

const QString kSection = QStringLiteral("HTTPURL");
const QString kPasswordKey = QStringLiteral("UserPassword");
// The secret's name in the store.
const QString kService = QStringLiteral("ZELT");
const QString kSecretKey = QStringLiteral("HTTPURL/UserPassword");

// The desktop's secret service through QtKeychain. A store that does not answer within a few
// seconds counts as absent, so that a hung service never freezes the program.
class TKeychainStore : public TSecretStore {
public:
    // The value is filled only on Ok; on NotFound or Unavailable the caller's string is left
    // untouched.
    TStatus Read(const QString& key, QString* value) override {
        QKeychain::ReadPasswordJob job(kService);
        const TStatus status = Run(job, key);
        if (status == Ok && value) *value = job.textData();
        return status;
    }
    TStatus Write(const QString& key, const QString& value) override {
        QKeychain::WritePasswordJob job(kService);
        job.setTextData(value);
        return Run(job, key);
    }
    TStatus Remove(const QString& key) override {
        QKeychain::DeletePasswordJob job(kService);
        const TStatus status = Run(job, key);
        // A missing entry counts as success, so removing an empty password is Ok whether or not
        // one was ever stored.
        return status == NotFound ? Ok : status;
    }

private:
    // The job lives on the caller's stack, hence no auto-delete. It runs in a local event loop
    // that ignores user input, and a five-second single shot ends the loop.
    static TStatus Run(QKeychain::Job& job, const QString& key) {
        job.setAutoDelete(false);
        job.setInsecureFallback(false);  // never a file in clear text
        job.setKey(key);
        QEventLoop loop;
        bool finished = false;
        QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
            finished = true;
            loop.quit();
        });
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        job.start();
        // A job that finishes inside start() has already quit a loop that was not running yet.
        // Without this check the loop would then wait for the timer.
        if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
        // Still false after the loop only when the timer ended it.
        if (!finished) {
            qCWarning(lcProxy) << "the secret store does not answer";
            return Unavailable;
        }
        switch (job.error()) {
            case QKeychain::NoError:
                return Ok;
            case QKeychain::EntryNotFound:
                return NotFound;
            default:
                qCInfo(lcProxy) << "no secret store:" << job.errorString();
                return Unavailable;
        }
    }
};

// Empty until SecretStore creates the keychain store or SetSecretStore installs one; installing
// nullptr makes the next SecretStore call create the keychain store again.
std::unique_ptr<TSecretStore>& InstalledStore() {
    static std::unique_ptr<TSecretStore> store;
    return store;
}

// The password kept in memory when no store answers.
QString& RunPassword() {
    // Cleared whenever a store accepts the password and whenever a new store is installed.
    static QString password;
    return password;
}

// Puts the password into the store; keeps it for this run when there is none.
TPasswordKeeping KeepPassword(const QString& password) {
    TSecretStore& store = SecretStore();
    const TSecretStore::TStatus status =
        password.isEmpty() ? store.Remove(kSecretKey) : store.Write(kSecretKey, password);
    if (status == TSecretStore::Ok) {
        RunPassword().clear();
        return TPasswordKeeping::Stored;
    }
    // Any status but Ok keeps the password in memory. An empty one still reports Stored, since
    // nothing is lost: Remove answering Unavailable for "" leaves RunPassword empty and returns
    // Stored.
    RunPassword() = password;
    return password.isEmpty() ? TPasswordKeeping::Stored : TPasswordKeeping::ThisRunOnly;
}

}  // namespace

bool ProxyPortNumber(const QString& text, quint16* port) {
    bool ok = false;
    // Base 10 after trimming: " 8080 " gives 8080, while "0", "65536" and "80a" are refused.
    const int value = text.trimmed().toInt(&ok, 10);
    if (!ok || value < 1 || value > 65535) return false;
    if (port) *port = quint16(value);
    return true;
}

TSecretStore& SecretStore() {
    std::unique_ptr<TSecretStore>& store = InstalledStore();
    if (!store) store = std::make_unique<TKeychainStore>();
    return *store;
}

void SetSecretStore(std::unique_ptr<TSecretStore> store) {
    InstalledStore() = std::move(store);
    // Forgets the memory password so it cannot stand in for the new store's answer.
    RunPassword().clear();
}

TSecretStore::TStatus TMemorySecretStore::Read(const QString& key, QString* value) {
    if (!Available) return Unavailable;
    if (!FValues.contains(key)) return NotFound;
    if (value) *value = FValues.value(key);
    return Ok;
}

TSecretStore::TStatus TMemorySecretStore::Write(const QString& key, const QString& value) {
    if (!Available) return Unavailable;
    FValues.insert(key, value);
    return Ok;
}

TSecretStore::TStatus TMemorySecretStore::Remove(const QString& key) {
    if (!Available) return Unavailable;
    FValues.remove(key);
    return Ok;
}

THttpSettings ReadHttpSettings(const QString& iniPath, TPasswordKeeping* keeping) {
    TMemIniFile ini = OpenSettingsFile(iniPath);
    THttpSettings s;
    s.Url = ini.ReadString(kSection, QStringLiteral("Url"), QString());
    s.FilePath = ini.ReadString(kSection, QStringLiteral("FilePath"), QString());
    s.Proxy.UseProxy = ini.ReadInteger(kSection, QStringLiteral("UseProxy"), 0) == 1;
    s.Proxy.Address = ini.ReadString(kSection, QStringLiteral("ProxyAddress"), QString());
    s.Proxy.Port = ini.ReadString(kSection, QStringLiteral("ProxyPort"), QString());
    // Only the value 1 turns login on; 2 or any other number leaves it off.
    s.Proxy.Login = ini.ReadInteger(kSection, QStringLiteral("UserLogin"), 0) == 1;
    s.Proxy.UserName = ini.ReadString(kSection, QStringLiteral("UserName"), QString());
    TPasswordKeeping kept = TPasswordKeeping::Stored;

    const QString clear = ini.ReadString(kSection, kPasswordKey, QString());
    // Checked apart from the value read, so an empty UserPassword key is still deleted from the
    // file, while nothing goes to the store.
    if (ini.ValueExists(kSection, kPasswordKey)) {
        // A password written in clear text by an older version moves into the store.
        if (!clear.isEmpty()) kept = KeepPassword(clear);
        ini.DeleteKey(kSection, kPasswordKey);
        // When the rewrite fails, the password stays in the file although it was already handed to
        // the store.
        if (!ini.UpdateFile())
            qCWarning(lcProxy) << "cannot remove the clear-text proxy password from" << iniPath;
        s.Proxy.Password = clear;
    } else if (!RunPassword().isEmpty()) {
        s.Proxy.Password = RunPassword();
        kept = TPasswordKeeping::ThisRunOnly;
    } else if (SecretStore().Read(kSecretKey, &s.Proxy.Password) != TSecretStore::Ok) {
        s.Proxy.Password.clear();
    }
    if (keeping) *keeping = kept;
    return s;
}

bool WriteProxySettings(const QString& iniPath, const TProxySettings& proxy,
                        TPasswordKeeping* keeping) {
    TMemIniFile ini = OpenSettingsFile(iniPath);
    ini.WriteBool(kSection, QStringLiteral("UseProxy"), proxy.UseProxy);
    ini.WriteString(kSection, QStringLiteral("ProxyAddress"), proxy.Address);
    ini.WriteString(kSection, QStringLiteral("ProxyPort"), proxy.Port);
    ini.WriteBool(kSection, QStringLiteral("UserLogin"), proxy.Login);
    ini.WriteString(kSection, QStringLiteral("UserName"), proxy.UserName);
    // Every write drops a clear-text key, so a saved file never keeps one.
    ini.DeleteKey(kSection, kPasswordKey);
    const bool written = ini.UpdateFile();
    // The password is kept even when the file write failed; the return value reports only the
    // file.
    const TPasswordKeeping kept = KeepPassword(proxy.Password);
    if (keeping) *keeping = kept;
    return written;
}

}  // namespace zelt
