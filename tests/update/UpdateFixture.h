#pragma once
// An installed program folder, an upstream program folder published as an update, and the
// test's HTTP server offering it under "/upd/". The installed folder's catalogue is open, as
// in the running program, and the proxy password goes to a secret store in memory. The
// publisher's key pair is made for each test; the installed folder trusts its public half.

#include "app/UAppContext.h"
#include "app/UCommon.h"
#include "app/UIniFile.h"
#include "catalogue/UDMComm.h"
#include "support/ZeltHttpServer.h"
#include "support/ZeltTestSupport.h"
#include "update/core/UProxySettings.h"
#include "update/core/UUpdateFiles.h"
#include "update/core/UUpdatePublish.h"
#include "update/core/UUpdateRun.h"
#include "update/core/UUpdateSignature.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelt::test {

class UpdateFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.CopyFromBuilt("System.ini"));
        ASSERT_TRUE(folder.CopyCatalogue());
        ASSERT_TRUE(MakeSigningKey(&key));
        ASSERT_TRUE(folder.Write(kTrustedKeysName, TrustedKeyLine(key.Public, "publisher")));
        ASSERT_TRUE(server.Listen());
        Settings("HTTPURL", "Url", server.BaseUrl());
        Settings("HTTPURL", "FilePath", "upd");
        folder.Context().DMComm = std::make_unique<TDMComm>();
        ASSERT_TRUE(folder.Context().DMComm->ConnectDB());
        // Upstream starts as a copy of what is installed.
        ASSERT_TRUE(QDir().mkpath(upstream.path() + "/Data"));
        ASSERT_TRUE(CopyFile(folder.File("System.ini"), Upstream("System.ini")));
        ASSERT_TRUE(CopyFile(folder.File("Data/ZELTDB.mdb"), Upstream("Data/ZELTDB.mdb")));
        auto store = std::make_unique<TMemorySecretStore>();
        secrets = store.get();
        SetSecretStore(std::move(store));
        UpdateEnvironment().NetworkPresent = [] { return true; };
    }
    void TearDown() override {
        SetSecretStore(nullptr);
        UpdateEnvironment() =
            TUpdateEnvironment{[](const QString&) { return true; }, [] { return true; }};
    }

    QString Upstream(const QString& relative) const { return upstream.path() + "/" + relative; }
    void Settings(const QString& section, const QString& key, const QString& value) {
        TIniFile(folder.File("System.ini")).WriteString(section, key, value);
    }
    static void SetTime(const QString& file, const QString& stamp) {
        ASSERT_TRUE(SetFileStamp(file, stamp));
    }
    // Gives the upstream catalogue another version.
    void UpstreamCatalogueVersion(const QString& version) {
        TDMComm db;
        ASSERT_TRUE(db.ConnectTo(Upstream("Data/ZELTDB.mdb")));
        ASSERT_TRUE(db.Execute("UPDATE DBVersion SET VersionID = '" + version + "'"));
    }
    void UpstreamFile(const QString& relative, const QByteArray& bytes, const QString& stamp) {
        ASSERT_TRUE(WriteFile(Upstream(relative), bytes));
        SetTime(Upstream(relative), stamp);
    }
    // Publishes upstream, signed by the test's key unless the options name keys, and offers
    // the result under /upd/; the version list comes back.
    TVersionList Publish(TPublishOptions options = TPublishOptions()) {
        if (options.Keys.isEmpty() && options.KeyFiles.isEmpty()) options.Keys << key;
        TVersionList list;
        QString error;
        EXPECT_TRUE(PublishUpdate(upstream.path(), published.path(), options, &list, &error))
            << error.toStdString();
        QDirIterator it(published.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            server.SetFile("/upd" + path.mid(published.path().size()), ReadFile(path));
        }
        return list;
    }
    // A version list written by hand, with its signature by the test's key.
    void OfferList(const QByteArray& text) { OfferList(text, SignatureLine(text, key)); }
    void OfferList(const QByteArray& text, const QByteArray& signature) {
        server.SetFile("/upd/TAF_VERSION.ini", text);
        server.SetFile("/upd/TAF_VERSION.ini.sig", signature);
    }
    // The lines of [FileVersion] that give the installed catalogue's and settings' checksums.
    QByteArray InstalledHashes() const {
        return "DataBaseSHA256=" + Sha256Hex(ReadFile(folder.File("Data/ZELTDB.mdb"))) +
               "\nIniFileSHA256=" + Sha256Hex(ReadFile(folder.File("System.ini"))) + "\n";
    }
    static QByteArray Sha256Hex(const QByteArray& bytes) {
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
    }

    THttpSettings HttpSettings() const { return ReadHttpSettings(folder.File("System.ini")); }
    // Runs an update to its end; the answers to its questions as given.
    bool RunUpdate(TUpdateRun& run) {
        bool finished = false, result = false;
        QObject::connect(&run, &TUpdateRun::Finished, [&](bool ok) {
            finished = true;
            result = ok;
        });
        run.Inform = [this](const QString& key, const QString& detail) {
            told << key;
            details << detail;
        };
        run.Start();
        EXPECT_TRUE(WaitFor([&] { return finished || (!run.Running() && !told.isEmpty()); }));
        return finished && result;
    }
    // Files beside the targets that a run left behind.
    QStringList Leftovers() const {
        QStringList found;
        QDirIterator it(folder.Path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.endsWith(kPartSuffix) || path.endsWith(kOldSuffix)) found << path;
        }
        return found;
    }
    QString Stamp(const QString& file) const {
        return QFileInfo(file).lastModified().toString("yyyy-MM-dd hh:mm");
    }

    TTempProgramFolder folder;
    TSigningKey key;
    QTemporaryDir upstream;
    QTemporaryDir published;
    THttpTestServer server;
    TMemorySecretStore* secrets = nullptr;
    QStringList told;
    QStringList details;
};

}  // namespace zelt::test
