#pragma once
// The update server and proxy settings of System.ini [HTTPURL], and the proxy password, which
// is kept in the desktop's secret store and never in the file.

#include <QHash>
#include <QString>

#include <memory>

namespace zelt {

struct TProxySettings {
    bool UseProxy = false;  // [HTTPURL] UseProxy exactly 1
    QString Address;        // ProxyAddress
    QString Port;           // ProxyPort, as typed
    bool Login = false;     // UserLogin exactly 1
    QString UserName;
    QString Password;  // from the secret store (or kept for this run)
};

struct THttpSettings {
    QString Url;       // base address of the update server
    QString FilePath;  // folder of the update on the server
    TProxySettings Proxy;
};

// The proxy port as a number: a whole number from 1 to 65535, blanks around it allowed.
bool ProxyPortNumber(const QString& text, quint16* port);

// A place for secrets: the desktop's secret service, or (tests) memory.
class TSecretStore {
public:
    enum TStatus { Ok, NotFound, Unavailable };
    virtual ~TSecretStore() = default;
    virtual TStatus Read(const QString& key, QString* value) = 0;
    virtual TStatus Write(const QString& key, const QString& value) = 0;
    virtual TStatus Remove(const QString& key) = 0;
};

// The store in force: the desktop's secret service unless a test installed another.
TSecretStore& SecretStore();
// Installs a store (nullptr: the desktop's again) and forgets the password kept for this run.
void SetSecretStore(std::unique_ptr<TSecretStore> store);

// A store in memory; Available false makes it answer as a desktop without a secret service.
class TMemorySecretStore : public TSecretStore {
public:
    bool Available = true;
    TStatus Read(const QString& key, QString* value) override;
    TStatus Write(const QString& key, const QString& value) override;
    TStatus Remove(const QString& key) override;

private:
    QHash<QString, QString> FValues;
};

// Where the proxy password ended up.
enum class TPasswordKeeping {
    Stored,       // in the secret store (or there was none to keep)
    ThisRunOnly,  // no secret store answered: kept in memory until the program ends
};

// Reads [HTTPURL] of the settings file. A clear-text UserPassword found there is moved into
// the secret store and removed from the file; the password comes from the store, or from this
// run's memory when no store answers.
THttpSettings ReadHttpSettings(const QString& iniPath, TPasswordKeeping* keeping = nullptr);

// Writes UseProxy, ProxyAddress, ProxyPort, UserLogin and UserName to [HTTPURL] and the
// password to the secret store (an empty one is removed from it); any UserPassword key goes.
// False when the file cannot be written.
bool WriteProxySettings(const QString& iniPath, const TProxySettings& proxy,
                        TPasswordKeeping* keeping = nullptr);

}  // namespace zelt
