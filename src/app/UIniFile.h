#pragma once
// INI files as the program uses them: System.ini, Unit.ini, record files, version lists.
//
// Sections and keys are matched without regard to case; the first occurrence wins. A missing
// file, section or key yields the default. Lines the program does not know (comments, foreign
// keys, other sections) are kept untouched and in order when the file is written, and every
// write goes to a temporary file that is renamed into place, so a crash never leaves half a file.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

namespace zelt {

// Settings files are a few kilobytes; a larger one is refused unread (and never overwritten).
inline constexpr qint64 kMaxIniFileBytes = 16 * 1024 * 1024;

// The whole file in memory; nothing touches the disk until UpdateFile().
class TMemIniFile {
public:
    TMemIniFile() = default;
    explicit TMemIniFile(const QString& fileName);  // loads the file when it exists
    // The file's content given as bytes (UTF-8, or 8-bit text when it is not UTF-8); fileName
    // is where UpdateFile() would write it.
    static TMemIniFile FromBytes(const QByteArray& bytes, const QString& fileName = QString());

    const QString& FileName() const { return FFileName; }
    bool Loaded() const;  // the file (or the defaults it lies over) existed and was read
    // Takes the content of a file already read (records handed over in memory, fuzzing).
    void LoadBytes(const QByteArray& bytes);

    // Lays this file over `defaults`: a key this file lacks is read from there, and sections
    // and key lists join both. Writes and deletions change this file only, and UpdateFile()
    // writes only this file, so a key of the defaults can be overridden but not removed.
    void LayerOver(const TMemIniFile& defaults);
    bool Layered() const { return FDefaults != nullptr; }

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    // Decimal integer; anything that does not read as one gives the default.
    int ReadInteger(const QString& section, const QString& key, int def) const;
    // An integer: 0 is false, anything else true. A value that is no integer gives the default.
    bool ReadBool(const QString& section, const QString& key, bool def) const;

    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;
    QStringList ReadSection(const QString& section) const;  // key names in file order
    // The section's keys (lower case) with their values, the first occurrence of each; one
    // pass over the file, for sections with many keys.
    QHash<QString, QString> ReadSectionValues(const QString& section) const;
    QStringList Sections() const;

    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, int value);
    void WriteBool(const QString& section, const QString& key, bool value);  // "1" or "0"
    void DeleteKey(const QString& section, const QString& key);
    void EraseSection(const QString& section);
    void Clear();

    // Writes the file atomically. False (with a log line) when it cannot be written.
    bool UpdateFile() const;
    bool SaveAs(const QString& fileName) const;

    QString Text() const;      // the file as it would be written, decoded
    QByteArray Bytes() const;  // the file as it would be written

private:
    struct Line {
        QString text;     // the line as read or written, without its line end
        QString section;  // for section headers: the name; empty otherwise
        QString key;      // for key lines: the key as spelled; empty otherwise
        QString value;    // for key lines: the value, trimmed
        bool isSection = false;
        bool isKey = false;
        QByteArray raw;  // the bytes as read; null for a line written since
        QByteArray eol;  // its line end as read: "\n", "\r\n", or none for a last line
    };
    int FindSection(const QString& section) const;           // index of header line
    int FindKey(int sectionLine, const QString& key) const;  // index of key line
    int SectionEnd(int sectionLine) const;                   // one past its last line
    static Line ParseLine(const QString& text);
    QByteArray LineEnd(int line) const;

    QString FFileName;
    QVector<Line> FLines;
    bool FLoaded = false;
    QByteArray FBom;          // a UTF-8 byte order mark the file began with
    QByteArray FEol = "\n";   // the line end of new lines: that of the file's first line
    bool FReadError = false;  // the file exists but could not be read: never overwrite it
    std::shared_ptr<const TMemIniFile> FDefaults;  // the file this one lies over, or none
};

// Opened, read or written and closed again for each use, like the settings file always was.
class TIniFile {
public:
    explicit TIniFile(QString fileName) : FFileName(std::move(fileName)) {}
    const QString& FileName() const { return FFileName; }
    bool Exists() const;

    QString ReadString(const QString& section, const QString& key, const QString& def) const;
    int ReadInteger(const QString& section, const QString& key, int def) const;
    bool ReadBool(const QString& section, const QString& key, bool def) const;
    bool SectionExists(const QString& section) const;
    bool ValueExists(const QString& section, const QString& key) const;

    // Each write reads the file, changes one key and writes it back atomically.
    bool WriteString(const QString& section, const QString& key, const QString& value);
    bool WriteInteger(const QString& section, const QString& key, int value);
    bool WriteBool(const QString& section, const QString& key, bool value);
    bool DeleteKey(const QString& section, const QString& key);

private:
    QString FFileName;
};

}  // namespace zelt
