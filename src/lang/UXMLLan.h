#pragma once
// The language text manager: one language file loaded, texts looked up by key.
//
// A language file's root holds three sections by position: windows (items with ItemName and
// value), messages (one element per key), named texts (groups SERIES, UnitCategory,
// ModelDetail). Names match exactly; where two would match, the first in document order wins.
// A missing or malformed file leaves the manager without a document: every lookup then
// answers as for an absent key.

#include <QDomDocument>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace zelt {

class TXMLLan {
public:
    explicit TXMLLan(const QString& fileName);

    // Loads another file; the same file name again does nothing (not even a re-read).
    void SwitchFile(const QString& fileName);
    const QString& FileName() const { return FFileName; }
    bool Loaded() const { return FLoaded; }

    // Position of the first child of section 0, 1 or 2 named `name`, or -1.
    int FindSectionChild(const QString& name, int section) const;
    // Position of the first item of window `windowPos` whose ItemName is `key`, or -1.
    int FindFormItem(int windowPos, const QString& key) const;

    QString GetItemText(const QString& window, const QString& key) const;
    // The item's value, or nothing when the window or item is absent (an empty value is a value).
    std::optional<QString> FindItemText(const QString& window, const QString& key) const;
    QString GetMessageText(const QString& key) const;
    QString GetNamedText(const QString& group, const QString& code, const QString& prefix) const;
    bool GetNamedList(const QString& group, const QString& code, QStringList& list,
                      const QString& prefix) const;

    // The window section's font: face, and character set when it reads as a decimal integer.
    QString FontName() const;
    std::optional<int> CharSet() const;

private:
    struct Section {
        QDomElement element;
        QVector<QDomElement> children;    // element children in document order
        QHash<QString, int> firstByName;  // element name -> first position
    };
    struct Window {
        QHash<QString, int> firstItem;  // ItemName -> first position
        QVector<QString> values;        // value attribute by position
    };
    void Load();
    const Section* SectionAt(int index) const;
    const Window* WindowAt(int pos) const;

    QString FFileName;
    QDomDocument FDoc;
    bool FLoaded = false;
    Section FSections[3];
    mutable QHash<int, Window> FWindows;  // built on first use of a window
};

// A message text that is a printf format with one number ("... greater than %.3f dm³/(s·bar)."):
// the number put in at the first conversion (%f, %e or %g, with flags, width and precision),
// "%%" read as "%". Nothing else of the text is interpreted, so a stray "%s" in a language file
// stays as it is rather than reading memory.
QString FormatMessageNumber(const QString& format, double value);

}  // namespace zelt
