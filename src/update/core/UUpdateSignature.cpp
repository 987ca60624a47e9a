/*
 * Creates, stores and reads Ed25519 signing keys through libsodium, writes public keys and
 * signature lines as a tag word followed by base64, and checks a signature file against a message
 * and a set of trusted keys. Each key or signature read back passes through strict base64 decoding
 * of an exact length, and each text line is split into words after its '#' comment is cut off.
 * Functions that need the crypto library first ask SodiumReady, which starts libsodium once per
 * process. Key files, trusted key files and signature files are looked at only up to
 * kMaxSignatureBytes.
 */
#include "update/core/UUpdateSignature.h"

#include <QFile>
#include <QList>

#include <sodium.h>

namespace zelt {

namespace {

// First word of the secret line in a key file; kKeyTag below is the first word of public key text,
// and so of trusted key lines and signature lines.
const char* const kSecretTag = "ed25519-secret";
const char* const kKeyTag = "ed25519";

bool SodiumReady() {
    // The function-local static runs sodium_init on the first call only and keeps its outcome for
    // every later call; sodium_init returns 1 when libsodium was already started, so >= 0 counts
    // that as ready too.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Strict base64 of exactly `size` bytes; empty otherwise.
QByteArray Decoded(const QByteArray& text, qsizetype size) {
    const auto result =
        QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    // A failed decode and a wrong length both give an empty array, which callers treat as no
    // value; for example, 31 valid base64 bytes asked for as a 32-byte key are refused just like
    // bad base64.
    if (!result || result.decoded.size() != size) return QByteArray();
    return result.decoded;
}

// The words of a line before its comment.
QList<QByteArray> Words(QByteArray line) {
    // Example: "ed25519 AAAA   # old key" gives the words "ed25519" and "AAAA", because simplified
    // trims the line and collapses runs of white space into single spaces.
    const qsizetype hash = line.indexOf('#');
    if (hash >= 0) line.truncate(hash);
    return line.simplified().split(' ');
}

// Reads at most kMaxSignatureBytes, so a longer file is cut there rather than refused. A file that
// cannot be opened sets *error and gives empty bytes. An empty file also gives empty bytes but
// leaves *error as it was, so callers tell the two cases apart by the error, not by the bytes.
QByteArray ReadSmall(const QString& fileName, QString* error) {
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = fileName + QStringLiteral(": ") + f.errorString();
        return QByteArray();
    }
    return f.read(kMaxSignatureBytes);
}

}  // namespace

// Both halves are sized to libsodium's lengths before crypto_sign_keypair fills them in place;
// when libsodium cannot start, the key is left untouched.
bool MakeSigningKey(TSigningKey* key) {
    if (!SodiumReady()) return false;
    key->Public.resize(crypto_sign_PUBLICKEYBYTES);
    key->Secret.resize(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(reinterpret_cast<unsigned char*>(key->Public.data()),
                        reinterpret_cast<unsigned char*>(key->Secret.data()));
    return true;
}

bool WriteSigningKey(const QString& fileName, const TSigningKey& key, QString* error) {
    QFile f(fileName);
    // NewOnly makes the open fail when the file already exists; the owner-only permissions apply
    // to the file that open creates.
    if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        if (error) *error = fileName + QStringLiteral(": ") + f.errorString();
        return false;
    }
    // Only the "ed25519-secret <base64>" line is read back by ReadSigningKey. The public half
    // appears in a comment for people to copy, and ReadSigningKey derives it again from the
    // secret.
    const QByteArray text =
        "# Signing key of ZELT updates (zelt-publish --key). Keep it secret, and never in a\n"
        "# program folder or a published folder. Its public half:\n# " +
        PublicKeyText(key.Public) + "\n" + kSecretTag + ' ' + key.Secret.toBase64() + '\n';
    // After a short write or a failed flush the partial file is removed, so a later call with the
    // same name can create it again.
    if (f.write(text) != text.size() || !f.flush()) {
        if (error) *error = fileName + QStringLiteral(": ") + f.errorString();
        f.close();
        f.remove();
        return false;
    }
    return true;
}

bool ReadSigningKey(const QString& fileName, TSigningKey* key, QString* error) {
    if (!SodiumReady()) {
        if (error) *error = QStringLiteral("the crypto library cannot start");
        return false;
    }
    QString readError;
    const QByteArray text = ReadSmall(fileName, &readError);
    if (!readError.isEmpty()) {
        if (error) *error = readError;
        return false;
    }
    for (const QByteArray& line : text.split('\n')) {
        const QList<QByteArray> words = Words(line);
        // Only a line of exactly two words starting with the secret tag is considered. The first
        // such line decides: a valid 64-byte secret returns at once, and anything else breaks out
        // to the "not a signing key" error without looking at later lines.
        if (words.size() != 2 || words[0] != kSecretTag) continue;
        const QByteArray secret = Decoded(words[1], crypto_sign_SECRETKEYBYTES);
        if (secret.isEmpty()) break;
        key->Secret = secret;
        // The public half comes from the secret through crypto_sign_ed25519_sk_to_pk, so a key
        // read here always has a public half that matches its secret.
        key->Public.resize(crypto_sign_PUBLICKEYBYTES);
        crypto_sign_ed25519_sk_to_pk(reinterpret_cast<unsigned char*>(key->Public.data()),
                                     reinterpret_cast<const unsigned char*>(secret.constData()));
        return true;
    }
    if (error) *error = fileName + QStringLiteral(": not a signing key of zelt-publish");
    return false;
}

QByteArray PublicKeyText(const QByteArray& publicKey) {
    return QByteArray(kKeyTag) + ' ' + publicKey.toBase64();
}

QByteArray TrustedKeyLine(const QByteArray& publicKey, const QString& comment) {
    QByteArray line = PublicKeyText(publicKey);
    // Example: key K with the comment "build server" gives "ed25519 <base64 of K>  # build
    // server\n". ParseTrustedKeys reads this back as K alone, because Words drops everything from
    // '#'.
    if (!comment.isEmpty()) line += "  # " + comment.toUtf8();
    return line + '\n';
}

QByteArray SignatureLine(const QByteArray& message, const TSigningKey& key) {
    QByteArray signature(crypto_sign_BYTES, '\0');
    // An empty result means failure, either because libsodium is not ready or because the secret
    // is not 64 bytes. key.Public is written as given; CheckSignature verifies against the key
    // named in the line, so a Public that does not belong to the secret cannot verify.
    if (!SodiumReady() || key.Secret.size() != crypto_sign_SECRETKEYBYTES) return QByteArray();
    crypto_sign_detached(reinterpret_cast<unsigned char*>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char*>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char*>(key.Secret.constData()));
    return PublicKeyText(key.Public) + ' ' + signature.toBase64() + '\n';
}

// After comments are removed, a line counts as a key when it is one word, or "ed25519" plus one
// word, and that word decodes to exactly 32 bytes. A repeated key is kept once, at its first
// place; for example, a line "ed25519 X" followed by a line "X" adds X once.
QVector<QByteArray> ParseTrustedKeys(const QByteArray& text) {
    QVector<QByteArray> keys;
    for (const QByteArray& line : text.left(kMaxSignatureBytes).split('\n')) {
        QList<QByteArray> words = Words(line);
        if (words.size() == 2 && words[0] == kKeyTag) words.removeFirst();
        if (words.size() != 1) continue;
        const QByteArray key = Decoded(words[0], crypto_sign_PUBLICKEYBYTES);
        if (!key.isEmpty() && !keys.contains(key)) keys << key;
    }
    return keys;
}

QVector<QByteArray> ReadTrustedKeys(const QString& fileName) {
    // A missing or unreadable file reads as empty text and so gives no keys; the read error is
    // dropped.
    return ParseTrustedKeys(ReadSmall(fileName, nullptr));
}

TSignatureCheck CheckSignature(const QByteArray& message, const QByteArray& signatureFile,
                               const QVector<QByteArray>& trusted) {
    // Only lines of the form "ed25519 <32-byte key> <64-byte signature>" count. The first trusted
    // key whose signature verifies returns Valid at once, so a bad line by one trusted key does
    // not hide a good line by another.
    if (trusted.isEmpty()) return TSignatureCheck::NoTrustedKey;
    // Without libsodium nothing can be verified, and the list is reported as badly signed rather
    // than as unsigned.
    if (!SodiumReady()) return TSignatureCheck::BadSignature;
    bool signedAtAll = false;
    bool byTrusted = false;
    for (const QByteArray& line : signatureFile.left(kMaxSignatureBytes).split('\n')) {
        const QList<QByteArray> words = Words(line);
        if (words.size() != 3 || words[0] != kKeyTag) continue;
        const QByteArray key = Decoded(words[1], crypto_sign_PUBLICKEYBYTES);
        const QByteArray signature = Decoded(words[2], crypto_sign_BYTES);
        if (key.isEmpty() || signature.isEmpty()) continue;
        signedAtAll = true;
        if (!trusted.contains(key)) continue;
        byTrusted = true;
        if (crypto_sign_verify_detached(
                reinterpret_cast<const unsigned char*>(signature.constData()),
                reinterpret_cast<const unsigned char*>(message.constData()),
                static_cast<unsigned long long>(message.size()),
                reinterpret_cast<const unsigned char*>(key.constData())) == 0)
            return TSignatureCheck::Valid;
    }
    // When nothing verified, the results rank as follows: any line by a trusted key gives
    // BadSignature, any well-formed line gives UnknownKey, and otherwise Unsigned. Example: a line
    // by untrusted A and a non-matching line by trusted B give BadSignature.
    if (byTrusted) return TSignatureCheck::BadSignature;
    return signedAtAll ? TSignatureCheck::UnknownKey : TSignatureCheck::Unsigned;
}

const char* SignatureCheckText(TSignatureCheck check) {
    switch (check) {
        case TSignatureCheck::Valid:
            return "signed by a trusted key";
        case TSignatureCheck::NoTrustedKey:
            return "the program folder trusts no publisher key (UpdateKeys.txt)";
        case TSignatureCheck::Unsigned:
            return "the version list is not signed";
        case TSignatureCheck::UnknownKey:
            return "the version list is signed by a key the program does not trust";
        case TSignatureCheck::BadSignature:
            return "the signature does not match the version list";
    }
    // Reached only by a value outside the enum's five cases.
    return "";
}

}  // namespace zelt
