#pragma once
// The language text manager: one language file loaded, texts looked up by key.
//
// A language file's root holds three sections by position: windows (items with ItemName and
// value), messages (one element per key), named texts (groups SERIES, UnitCategory,
// ModelDetail). Names match exactly; where two would match, the first in document order wins.
// A missing, malformed or oversized file leaves the manager without texts: every lookup then
// answers as for an absent key.
//
// The file is read once, streaming, into compact lookup tables that hold the answers and
// nothing else; no document tree stays in memory. The tables are also kept in the user's cache
// folder, under the digest of the file's content: the next start with the same file reads them
// from there rather than parsing the XML again (a cache that cannot be read or written is passed
// by; it never changes an answer).

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

class QXmlStreamReader;

namespace zelt {

class TXMLLan {
public:
    explicit TXMLLan(const QString& fileName);

    // Language files are a few hundred kilobytes; a file beyond this is refused unread.
    static constexpr qint64 MaxFileSize = 16 * 1024 * 1024;

    // Loads another file; the same file name again does nothing (not even a re-read).
    void SwitchFile(const QString& fileName);
    const QString& FileName() const { return FFileName; }
    bool Loaded() const { return FLoaded; }
    // Why the file gave no texts: a sentence naming the file and what is wrong with it (missing,
    // not a regular file, too large, not well formed); empty when it was read.
    const QString& LoadError() const { return FLoadError; }

    // Position of the first child of section 0, 1 or 2 named `name`, or -1.
    int FindSectionChild(const QString& name, int section) const;
    // Position of the first item of window `windowPos` whose ItemName is `key`, or -1.
    int FindFormItem(int windowPos, const QString& key) const;

    QString GetItemText(const QString& window, const QString& key) const;
    // The item's value, or nothing when the window or item is absent (an empty value is a value).
    std::optional<QString> FindItemText(const QString& window, const QString& key) const;
    QString GetMessageText(const QString& key) const;
    // A message built around a value (a range, a typed text). The design glues pieces: "before"
    // + key + "after" ("MSG0017" + range + "MSG0014", typed text + "MSGConvertError"). Where the
    // file has the whole sentence with a %1 for the value ("MSGOUTOFRANGE", "MSGNOTANUMBER",
    // "MSGSORTNOOUTOFRANGE"), that is used, so translators order the words; otherwise the
    // pieces as before. `tail` is the closing piece of the glued form ("MSG0014"), if any.
    QString ComposeMessage(const QString& key, const QString& before, const QString& after,
                           const QString& tail = QString()) const;
    QString GetNamedText(const QString& group, const QString& code, const QString& prefix) const;
    bool GetNamedList(const QString& group, const QString& code, QStringList& list,
                      const QString& prefix) const;

    // The window section's font: face, and character set when it reads as a decimal integer.
    QString FontName() const;
    std::optional<int> CharSet() const;

    // Reads a language file's content (the loader's and the fuzzing harness's one entry point).
    // False, with the reason in *error, for a document that is not well formed.
    bool LoadContent(const QByteArray& content, QString* error = nullptr);
    // The tables as the cache keeps them, and read back from such bytes (the fuzzing harness's
    // entry point too). False, with nothing loaded, for bytes of another form or whose
    // positions do not fit their tables.
    QByteArray CachedTables() const;
    bool LoadCachedTables(const QByteArray& bytes);

private:
    // The element children of one section, in document order.
    struct Section {
        bool Present = false;
        QHash<QString, int> FirstByName;  // element name -> first position
        int Count = 0;
    };
    struct Window {
        QHash<QString, int> FirstItem;  // ItemName -> first position
        QVector<QString> Values;        // value attribute by position
    };
    struct NamedEntry {
        QString Text;       // all text inside the entry
        QStringList Lines;  // the text of each child node
    };
    struct Group {
        QHash<QString, int> FirstEntry;  // entry name -> first position
        QVector<NamedEntry> Entries;
    };
    void Load();
    void Clear();
    bool ReadDocument(QXmlStreamReader& xml);
    // The tables to and from the cache of the file whose content has this digest.
    bool ReadCache(const QByteArray& digest);
    bool ReadTables(const QByteArray& bytes);
    bool TablesConsistent() const;
    void WriteCache(const QByteArray& digest) const;
    const Section* SectionAt(int index) const;

    QString FFileName;
    bool FLoaded = false;
    QString FLoadError;
    Section FSections[3];
    QString FFontName;
    std::optional<QString> FCharSetText;
    QVector<Window> FWindows;    // section 0, by position
    QVector<QString> FMessages;  // section 1, the text of each message by position
    QVector<Group> FGroups;      // section 2, by position
};

// A message text that is a printf format with one number ("... greater than %.3f dm³/(s·bar)."):
// the number put in at the first conversion (%f, %e or %g, with flags, width and precision),
// "%%" read as "%". Nothing else of the text is interpreted, so a stray "%s" in a language file
// stays as it is rather than reading memory.
QString FormatMessageNumber(const QString& format, double value);

}  // namespace zelt
