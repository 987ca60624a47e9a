#pragma once
// Signatures of the version list. The publisher signs TAF_VERSION.ini with an Ed25519 key of
// its own; the signature travels beside the list as TAF_VERSION.ini.sig, and ZELT accepts the
// list only when one of its lines is a valid signature by a key the program folder trusts
// (UpdateKeys.txt). The list's own format stays as it was.
//
// The signature file is text, one signature a line; several lines let a publisher sign with
// an old and a new key while the users change over:
//
//   ed25519 <public key, base64> <signature of the list's bytes, base64>
//
// The trusted keys file holds one public key a line (base64, optionally after "ed25519");
// "#" starts a comment. A signing key (the secret half) is a file of its own, never inside a
// program or published folder.

#include <QByteArray>
#include <QString>
#include <QVector>

namespace zelt {

inline constexpr const char* kTrustedKeysName = "UpdateKeys.txt";
// The largest signature file and trusted keys file read.
inline constexpr qsizetype kMaxSignatureBytes = 64 * 1024;
// The environment variable naming the signing key of zelt-publish.
inline constexpr const char* kSigningKeyVariable = "ZELT_PUBLISH_KEY";

struct TSigningKey {
    QByteArray Secret;  // 64 bytes
    QByteArray Public;  // 32 bytes
};

// A new key pair from the system's random source. False when the crypto library cannot start.
bool MakeSigningKey(TSigningKey* key);
// Writes the key as a new file readable by its owner only; an existing file is never
// overwritten. False, with the reason.
bool WriteSigningKey(const QString& fileName, const TSigningKey& key, QString* error);
bool ReadSigningKey(const QString& fileName, TSigningKey* key, QString* error);

// A public key as it is written in the trusted keys file and in a signature line.
QByteArray PublicKeyText(const QByteArray& publicKey);
// The trusted keys file's line for a key, with a comment after it.
QByteArray TrustedKeyLine(const QByteArray& publicKey, const QString& comment = QString());

// The signature line of `message` by `key`, ending in a new line.
QByteArray SignatureLine(const QByteArray& message, const TSigningKey& key);

// The keys of a trusted keys file's text; lines that are no key are skipped.
QVector<QByteArray> ParseTrustedKeys(const QByteArray& text);
// The keys of a trusted keys file; none when it is missing or unreadable.
QVector<QByteArray> ReadTrustedKeys(const QString& fileName);

enum class TSignatureCheck {
    Valid,         // a line is a valid signature by a trusted key
    NoTrustedKey,  // the program trusts no key at all
    Unsigned,      // no signature line
    UnknownKey,    // signed, but by no trusted key
    BadSignature,  // a trusted key's signature that does not match the bytes
};

// Checks the signature file's lines against the message and the trusted keys.
TSignatureCheck CheckSignature(const QByteArray& message, const QByteArray& signatureFile,
                               const QVector<QByteArray>& trusted);
const char* SignatureCheckText(TSignatureCheck check);

}  // namespace zelt
