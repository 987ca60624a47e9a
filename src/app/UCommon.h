#pragma once
// Small operations every window shares.

#include <QByteArray>
#include <QString>

namespace zelt {

// The index-th item (from 1) of a separated list; the list is trimmed of blanks at both ends
// first. Empty for an index below 1 or beyond the last item.
QString GetListItem(const QString& list, const QString& separator, int index);

// The availability column of a sales region: 0 ASIA, 1 EUROPE, 2 SOUTHAMERICA,
// 3 NORTHAMERICA. Any other number leaves the text as it was.
void RegionColumnName(int region, QString& name);

// The version compiled into the running program: major, minor, release, build.
struct TFileVersion {
    int Major = 0;
    int Minor = 0;
    int Release = 0;
    int Build = 0;
};
TFileVersion CompiledVersion();
// The program's version as every window, report and --version shows it ("1.0.0"): the
// project's version, the same one the executables carry.
QString ProgramVersion();
// The program's web address as the build was given it; empty when it was given none.
QString ProgramHomePage();

// The version a program file of ours carries: form 2 "major.minor", form 3
// "major.minor.0release" (3.5.6 gives "3.5.06", release 12 gives "3.5.012"). Empty for a file
// without a version (any file that is not one of our executables).
QString FileVersionText(const QString& fileName, int form);
QString FormatFileVersion(const TFileVersion& v, int form);

// The picture file for LoadPicture: AppPath + folder + baseName + ".bmp", else ".JPG" (names
// matched without regard to case). Empty when neither exists; lastTried then names the path
// tried last, for the " Load Image Error!" message.
// For a screen whose device pixel ratio is above 1 the double-size picture is taken where there
// is one: "<baseName>@2x" with the extension of the picture found (both are tried when neither
// picture exists); without it, the picture itself.
QString FindPictureFile(const QString& folder, const QString& baseName, QString* lastTried,
                        double devicePixelRatio = 1.0);

// The same rule for a picture named by its path, such as "Img\S_ZPS.jpg" under AppPath or a
// full path (names under AppPath matched without regard to case, the last name anywhere): the
// file itself or, above a ratio of 1, its "@2x" sibling where there is one ("Img/S_ZPS@2x.jpg").
// Empty when neither exists; lastTried then names the path as resolved.
QString FindPictureAt(const QString& path, QString* lastTried, double devicePixelRatio = 1.0);

// The device pixel ratio a picture file is drawn for: 2 for "<name>@2x.<ext>", else 1.
double PictureFileRatio(const QString& file);

// The short date and time formats of the program's time stamps.
inline constexpr const char* kStampFormat = "yyyy-MM-dd hh:mm";

// Stores the last-write time of the file (local time, "yyyy-MM-dd hh:mm") as SystemIniStamp;
// a missing file leaves it empty.
void RecordSystemIniStamp(const QString& fileName);

// Sets the access and modification times of the file to the local time in the text
// ("yyyy-MM-dd hh:mm", seconds allowed), at the 2-second resolution of file dates. False with
// the reason in *error for a missing or unwritable file or a text that is not a time.
bool SetFileStamp(const QString& fileName, const QString& dateTimeText, QString* error = nullptr);

// Data derived from a file and kept between runs in the user's cache folder, named after the
// length and a hash of the file's content, so that it is found again only for the same content. The
// cache is a help, never a need: it may be missing, unreadable or unwritable at any time.
QByteArray CacheDigest(const QByteArray& content);
// The cache file for a kind of data ("language") and a digest, e.g. ".../language-<hex>.bin";
// empty when the user has no cache folder.
QString CacheFile(const QString& kind, const QByteArray& digest);
// Writes a cache file whole or not at all. False on any error (nothing to do about it).
bool WriteCacheFile(const QString& file, const QByteArray& bytes);

}  // namespace zelt
