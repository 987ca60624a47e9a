#pragma once
// Publishing an update: from a built program folder, a folder that any static web server can
// serve as the update server's FilePath, with the version list TAF_VERSION.ini naming every
// file with its time stamp, note and SHA-256 checksum, and its signature TAF_VERSION.ini.sig.

#include "update/core/UUpdateSignature.h"
#include "update/core/UVersionList.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace zelt {

struct TPublishOptions {
    QString Note;         // the note of every file in the update log
    QStringList Exclude;  // more names (wildcards) to leave out, besides the user's own files
    QVector<TVersionInfo> Keep = DefaultKeptSettings();  // settings each user keeps
    QString Url;       // when set: [HTTPURL] Url of the published System.ini
    QString FilePath;  // when Url is set: [HTTPURL] FilePath of the published System.ini
    // The keys that sign the version list (at least one): files of zelt-publish --make-key,
    // which must lie outside the program folder and the output folder, and keys in hand.
    QStringList KeyFiles;
    QVector<TSigningKey> Keys;

    static QVector<TVersionInfo> DefaultKeptSettings();
};

// Copies the program folder's files into `output` (made when missing), then writes the
// signature and the version list last, so that a half-written folder never offers an update.
// The published System.ini carries no proxy password. The list written comes back in *list.
// False, with the reason, when there is no signing key or a key file lies inside either
// folder, a file of the program folder looks like a signing key, the program folder lacks its
// catalogue or System.ini, or a file cannot be read or written.
bool PublishUpdate(const QString& programFolder, const QString& output,
                   const TPublishOptions& options, TVersionList* list, QString* error);

}  // namespace zelt
