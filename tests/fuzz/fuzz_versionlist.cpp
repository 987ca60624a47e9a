// The update server's version list and its signature: any bytes read without a fault; a list
// counts only with a valid signature by a trusted key, and a used list names only files
// inside the destination folder, each with its checksum; what is written reads back the same.
//
// The input is the list, optionally followed by a NUL byte and the bytes of a signature file.

#include "FuzzSupport.h"
#include "update/core/UUpdateSignature.h"
#include "update/core/UVersionList.h"

#include <sodium.h>

#include <cstddef>
#include <cstdint>

using namespace zelt;

namespace {

bool Inside(const TFileInfo& f) {
    const QString path = f.RelativePath();
    if (path.isEmpty() || path.startsWith(QLatin1Char('/'))) return false;
    for (const QString& part : path.split(QLatin1Char('/')))
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            return false;
    return true;
}

// The publisher's key, the same in every run.
const TSigningKey& Publisher() {
    static const TSigningKey key = [] {
        fuzz::Require(sodium_init() >= 0, "the crypto library does not start");
        TSigningKey k;
        k.Public.resize(crypto_sign_PUBLICKEYBYTES);
        k.Secret.resize(crypto_sign_SECRETKEYBYTES);
        unsigned char seed[crypto_sign_SEEDBYTES];
        for (size_t i = 0; i < sizeof seed; ++i) seed[i] = static_cast<unsigned char>(i * 37 + 11);
        crypto_sign_seed_keypair(reinterpret_cast<unsigned char*>(k.Public.data()),
                                 reinterpret_cast<unsigned char*>(k.Secret.data()), seed);
        return k;
    }();
    return key;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype nul = input.indexOf('\0');
    const QByteArray bytes = nul < 0 ? input : input.left(nul);
    const QByteArray signature = nul < 0 ? QByteArray() : input.mid(nul + 1);

    // The signature: whatever the bytes, a list is accepted only with the publisher's own
    // signature of exactly these bytes.
    const QVector<QByteArray> trusted{Publisher().Public};
    const QByteArray genuine = SignatureLine(bytes, Publisher());
    fuzz::Require(CheckSignature(bytes, genuine, trusted) == TSignatureCheck::Valid,
                  "the publisher's signature is refused");
    fuzz::Require(CheckSignature(bytes + 'x', genuine, trusted) != TSignatureCheck::Valid,
                  "a signature is accepted for other bytes");
    if (CheckSignature(bytes, signature, trusted) == TSignatureCheck::Valid) {
        // Only the holder of the secret key makes a valid signature, and Ed25519 makes one
        // for a given text: the file must hold it.
        const QByteArray wanted = QByteArray::fromBase64(genuine.trimmed().split(' ').last());
        bool found = false;
        for (const QByteArray& line : signature.split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            found = found || (words.size() >= 3 && QByteArray::fromBase64(words[2]) == wanted);
        }
        fuzz::Require(found, "a list is accepted without the publisher's signature");
    }
    fuzz::Require(CheckSignature(bytes, signature, {}) == TSignatureCheck::NoTrustedKey,
                  "a list is accepted with no trusted key");
    for (const QByteArray& key : ParseTrustedKeys(signature))
        fuzz::Require(key.size() == crypto_sign_PUBLICKEYBYTES, "a trusted key of the wrong size");

    const TVersionList list = ParseVersionList(bytes);
    fuzz::Require(list.Files.size() <= kMaxVersionListEntries + 2, "more entries than allowed");
    if (!list.Refused.isEmpty()) return 0;  // a list with a refused entry is not used at all
    for (const TFileInfo& f : list.Files) {
        fuzz::Require(Inside(f), "an accepted entry leaves the destination folder");
        fuzz::Require(f.Sha256.size() == 64, "an accepted entry without a proper hash");
    }
    const TVersionList again = ParseVersionList(FormatVersionList(list));
    fuzz::Require(again.Refused.isEmpty(), "a written list is refused when read back");
    fuzz::Require(again.Files.size() == list.Files.size(), "a written list loses entries");
    for (qsizetype i = 0; i < list.Files.size(); ++i) {
        fuzz::Require(again.Files[i].RelativePath() == list.Files[i].RelativePath(),
                      "an entry's path changes when written and read back");
        fuzz::Require(again.Files[i].Sha256 == list.Files[i].Sha256,
                      "an entry's hash changes when written and read back");
    }
    fuzz::Require(again.KeptSettings.size() == list.KeptSettings.size(),
                  "a written list loses settings to keep");
    return 0;
}
