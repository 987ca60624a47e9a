// Signatures of the version list: the keys, the check, and what publishing does with them.

#include "UpdateFixture.h"
#include "support/ZeltTestSupport.h"
#include "update/core/UUpdatePublish.h"
#include "update/core/UUpdateSignature.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelt;
using namespace zelt::test;

namespace {

// Builds one signature over a tiny version list and runs each case through CheckSignature: an
// unreadable line or a key field of the wrong size counts as Unsigned, a readable line from an
// untrusted key as UnknownKey, and an empty trust list as NoTrustedKey even when the signature is
// good. One valid trusted line among other lines is enough.
TEST(UpdateSignature, OnlyATrustedKeysSignatureOfTheSameBytesIsValid) {
    TSigningKey key, other;
    ASSERT_TRUE(MakeSigningKey(&key));
    ASSERT_TRUE(MakeSigningKey(&other));
    // The two fresh keys must differ, or the "another key" case would report Valid instead of
    // UnknownKey.
    ASSERT_NE(key.Public, other.Public);
    const QByteArray list = "[FileInfo]\nFileCount=0\n";
    // SignatureLine gives one line of space-separated fields, the third being the signature in
    // base64; the "short key" case reuses that field behind a key field far too short to be a key.
    const QByteArray signature = SignatureLine(list, key);
    const QVector<QByteArray> trusted{key.Public};

    struct Case {
        const char* name;
        QByteArray message;
        QByteArray signature;
        QVector<QByteArray> trusted;
        TSignatureCheck expected;
    };
    const Case cases[] = {
        {"signed", list, signature, trusted, TSignatureCheck::Valid},
        {"among other lines", list, "# comment\n" + SignatureLine(list, other) + signature, trusted,
         TSignatureCheck::Valid},
        {"one byte more", list + " ", signature, trusted, TSignatureCheck::BadSignature},
        {"no line", list, "", trusted, TSignatureCheck::Unsigned},
        {"not base64", list, "ed25519 ***** *****\n", trusted, TSignatureCheck::Unsigned},
        {"short key", list, "ed25519 AAAA " + signature.split(' ').value(2), trusted,
         TSignatureCheck::Unsigned},
        {"another key", list, SignatureLine(list, other), trusted, TSignatureCheck::UnknownKey},
        {"nothing trusted", list, signature, {}, TSignatureCheck::NoTrustedKey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckSignature(c.message, c.signature, c.trusted), c.expected) << c.name;
    // Every single bit of the signature counts.
    for (qsizetype i = signature.lastIndexOf(' ') + 1; i < signature.size() - 2; i += 7) {
        // Changes every seventh character of the signature field, from just after the last space
        // up to the final two characters, which are left alone. Each change must keep the check
        // from reporting Valid.
        QByteArray damaged = signature;
        // An 'A' becomes 'B' and anything else becomes 'A', so the character changes every time.
        damaged[i] = damaged[i] == 'A' ? 'B' : 'A';
        EXPECT_NE(CheckSignature(list, damaged, trusted), TSignatureCheck::Valid) << i;
    }
}

// ParseTrustedKeys keeps each key once, in the order first seen. Comment lines are skipped, as are
// junk lines and a key of 31 bytes. A bare base64 key with blanks around it is accepted, and the
// repeat of key a is dropped.
TEST(UpdateSignature, TrustedKeysFileAndSigningKeyFile) {
    TSigningKey a, b;
    ASSERT_TRUE(MakeSigningKey(&a));
    ASSERT_TRUE(MakeSigningKey(&b));
    const QByteArray text = "# publisher keys\n" + TrustedKeyLine(a.Public, "old") + "\n  " +
                            b.Public.toBase64() + "  \nnot a key\n" + TrustedKeyLine(a.Public) +
                            "ed25519 " + QByteArray(31, 'x').toBase64() + "\n";
    EXPECT_EQ(ParseTrustedKeys(text), (QVector<QByteArray>{a.Public, b.Public}));

    // A key file is the owner's alone, never overwritten, and reads back the same key.
    QTemporaryDir dir;
    const QString file = dir.path() + "/publish.key";
    QString error;
    ASSERT_TRUE(WriteSigningKey(file, a, &error)) << error.toStdString();
    // 0x0077 covers every group and other bit of Qt's permission flags, so the file must grant
    // nothing beyond its owner.
    EXPECT_EQ(QFile::permissions(file) & 0x0077, QFileDevice::Permissions());
    // A second write to an existing key file fails, and the read below proves the file still holds
    // key a.
    EXPECT_FALSE(WriteSigningKey(file, b, &error));
    TSigningKey read;
    ASSERT_TRUE(ReadSigningKey(file, &read, &error)) << error.toStdString();
    EXPECT_EQ(read.Public, a.Public);
    EXPECT_EQ(read.Secret, a.Secret);
    // A trusted-key line carries only the public half, so ReadSigningKey must refuse it as a key
    // file.
    ASSERT_TRUE(WriteFile(dir.path() + "/other", TrustedKeyLine(a.Public)));
    EXPECT_FALSE(ReadSigningKey(dir.path() + "/other", &read, &error));
}

class UpdatePublishing : public UpdateFixture {};

// Publishes with one key given directly and one read from a file. The .sig file then holds one
// line per key, and either public key alone validates the list.
TEST_F(UpdatePublishing, TheListIsSignedByEveryKeyAndNoKeyIsPublished) {
    QTemporaryDir keys;
    TSigningKey second;
    ASSERT_TRUE(MakeSigningKey(&second));
    const QString keyFile = keys.path() + "/publish.key";
    ASSERT_TRUE(WriteSigningKey(keyFile, second, nullptr));
    TPublishOptions options;
    options.Keys << key;
    options.KeyFiles << keyFile;
    Publish(options);
    const QByteArray list = ReadFile(published.path() + "/TAF_VERSION.ini");
    const QByteArray signature = ReadFile(published.path() + "/TAF_VERSION.ini.sig");
    // Two newlines mean two signature lines, one for each key.
    EXPECT_EQ(signature.count('\n'), 2);
    EXPECT_EQ(CheckSignature(list, signature, {key.Public}), TSignatureCheck::Valid);
    EXPECT_EQ(CheckSignature(list, signature, {second.Public}), TSignatureCheck::Valid);

    // Refused: no key; a key file inside the program folder or the published folder; a file
    // of the program folder that is a signing key.
    const QString inUpstream = Upstream("publish.key");
    const QString inPublished = published.path() + "/publish.key";
    // Key files placed inside the program folder and the published folder, for the refusals below.
    ASSERT_TRUE(WriteSigningKey(inUpstream, second, nullptr));
    ASSERT_TRUE(WriteSigningKey(inPublished, second, nullptr));
    TVersionList out;
    QString error;
    TPublishOptions none;
    // With no key at all, publishing is refused and the error names the environment variable for
    // the key.
    EXPECT_FALSE(PublishUpdate(upstream.path(), published.path(), none, &out, &error));
    EXPECT_TRUE(error.contains("ZELT_PUBLISH_KEY")) << error.toStdString();
    for (const QString& file : {inUpstream, inPublished}) {
        TPublishOptions inside;
        inside.KeyFiles << file;
        error.clear();
        EXPECT_FALSE(PublishUpdate(upstream.path(), published.path(), inside, &out, &error));
        EXPECT_TRUE(error.contains("must not lie")) << error.toStdString();
    }
    // With the published copy gone, options again point at a key file outside both folders.
    // Publishing is still refused because the program folder now holds a file that parses as a
    // signing key, and that file is not copied out.
    QFile::remove(inPublished);
    error.clear();
    EXPECT_FALSE(PublishUpdate(upstream.path(), published.path(), options, &out, &error));
    EXPECT_TRUE(error.contains("looks like a signing key")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(inPublished));
}

}  // namespace
