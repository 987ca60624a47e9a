/*
 * Holds an INI file as a list of parsed lines, each keeping its original bytes and line end, so
 * untouched lines are written back byte for byte. TMemIniFile fills the list through
 * ReadFileBounded or LoadBytes, answers lookups by a linear case-insensitive scan, and asks an
 * optional defaults layer for what it lacks. Edits change only the list; SaveAs hands Bytes() to
 * WriteFileAtomically. TIniFile builds a fresh TMemIniFile from disk for every call.
 */
#include "app/UIniFile.h"

#include "app/UFileRead.h"
#include "app/UFileWrite.h"
#include "app/UUserFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstdio>
#include <vector>

namespace zelt {

namespace {

bool SameName(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

}  // namespace

// A missing file leaves an empty object that can still be saved; a refused one sets FReadError,
// which blocks saving to this name.
TMemIniFile::TMemIniFile(const QString& fileName) : FFileName(fileName) {
    QByteArray bytes;
    QString error;
    switch (ReadFileBounded(fileName, kMaxIniFileBytes, bytes, &error)) {
        case TFileReadResult::Missing:
            return;
        case TFileReadResult::Refused:
            // Writing back what we could not read would wipe the file.
            FReadError = true;
            std::fprintf(stderr, "ZELT: %s\n", qPrintable(error));
            return;
        case TFileReadResult::Read:
            break;
    }
    LoadBytes(bytes);
}

bool TMemIniFile::Loaded() const {
    return FLoaded || (FDefaults && FDefaults->Loaded());
}

// Keeps its own copy of defaults, so later changes to the caller's object are not seen; calling
// again replaces the previous layer.
void TMemIniFile::LayerOver(const TMemIniFile& defaults) {
    FDefaults = std::make_shared<const TMemIniFile>(defaults);
}

TMemIniFile TMemIniFile::FromBytes(const QByteArray& bytes, const QString& fileName) {
    TMemIniFile ini;
    ini.FFileName = fileName;
    ini.LoadBytes(bytes);
    return ini;
}

void TMemIniFile::LoadBytes(const QByteArray& bytes) {
    FLoaded = true;
    // Clearing FReadError lets a file refused on disk be saved again once content is loaded here.
    FReadError = false;
    FLines.clear();
    // The same settings file is read several times at start, and again whenever a window reads
    // its settings: the lines parsed from the same bytes are taken again (they are shared until
    // changed). A few files' worth, per thread.
    struct TParsed {
        QByteArray bytes;
        QVector<Line> lines;
        QByteArray bom, eol;
    };
    thread_local std::vector<TParsed> parsed;
    for (const TParsed& p : parsed)
        if (p.bytes == bytes) {
            FLines = p.lines;
            FBom = p.bom;
            FEol = p.eol;
            return;
        }
    QByteArray rest = bytes;
    FBom = rest.startsWith("\xEF\xBB\xBF") ? rest.left(3) : QByteArray();
    rest.remove(0, FBom.size());
    // Line by line: UTF-8 where a line is valid UTF-8, the legacy 8-bit code page where it is
    // not, so one stray byte cannot garble the texts of every other line. Each line keeps its
    // bytes and its own line end, and is written back as it was unless it was changed.
    // The line ends are shared, not made anew for every line.
    static const QByteArray lf = QByteArrayLiteral("\n");
    static const QByteArray crlf = QByteArrayLiteral("\r\n");
    qsizetype start = 0;
    while (start < rest.size()) {
        // The last piece without an LF gets an empty eol: "a\nb" gives "a" with "\n" and "b" with
        // none, while "a\n" gives only "a".
        qsizetype end = rest.indexOf('\n', start);
        QByteArray eol = lf;
        if (end < 0) {
            end = rest.size();
            eol.clear();
        }
        qsizetype stop = end;
        // A CR counts as line end only right before the LF; stop > start keeps an empty line from
        // looking back into the previous one.
        if (!eol.isEmpty() && stop > start && rest.at(stop - 1) == '\r') {
            --stop;
            eol = crlf;
        }
        const QByteArray raw = rest.mid(start, stop - start);
        QString text;
        // Bytes that are not valid UTF-8 are read as Latin-1, one character per byte; the kept raw
        // bytes still write back unchanged.
        if (!QByteArrayView(raw).isValidUtf8()) {
            text = QString::fromLatin1(raw);
        } else if (raw.startsWith("\xEF\xBB\xBF")) {
            // A stray mark of UTF-8 at a line's start is dropped, as the decoder does.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            text = utf8(raw);
        } else {
            text = QString::fromUtf8(raw);
        }
        Line line = ParseLine(text);
        // ParseLine leaves raw null, which marks a line as written since; only loaded lines get
        // their bytes here.
        line.raw = raw;
        line.eol = eol;
        FLines.push_back(std::move(line));
        start = end + 1;
    }
    // New lines take the line end of the file's first line.
    FEol =
        !FLines.isEmpty() && FLines.first().eol == "\r\n" ? QByteArray("\r\n") : QByteArray("\n");
    // A hit does not move its entry, so the oldest inserted entry is dropped first; the key is the
    // full input bytes, whatever the file name.
    if (parsed.size() == 4) parsed.erase(parsed.begin());
    parsed.push_back({bytes, FLines, FBom, FEol});
}

// Trimmed text decides: blank, ';' and '#' lines are plain; '[' makes a header named by what lies
// before the last ']', so "[a]b]" is "a]b" and "[x" stays plain; otherwise the first '=' past
// position zero splits a trimmed key and value, so "=x" stays plain.
TMemIniFile::Line TMemIniFile::ParseLine(const QString& text) {
    Line line;
    line.text = text;
    const QString t = text.trimmed();
    if (t.isEmpty() || t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#')))
        return line;
    if (t.startsWith(QLatin1Char('['))) {
        const int close = int(t.lastIndexOf(QLatin1Char(']')));
        if (close > 0) {
            line.isSection = true;
            line.section = t.mid(1, close - 1).trimmed();
        }
        return line;
    }
    const int eq = int(t.indexOf(QLatin1Char('=')));
    if (eq > 0) {
        line.isKey = true;
        line.key = t.left(eq).trimmed();
        line.value = t.mid(eq + 1).trimmed();
    }
    return line;
}

// The first matching header wins, so a repeated section is never seen by any lookup or edit.
int TMemIniFile::FindSection(const QString& section) const {
    for (int i = 0; i < FLines.size(); ++i)
        if (FLines[i].isSection && SameName(FLines[i].section, section)) return i;
    return -1;
}

int TMemIniFile::SectionEnd(int sectionLine) const {
    int i = sectionLine + 1;
    while (i < FLines.size() && !FLines[i].isSection) ++i;
    return i;
}

// The -1 of a missing section is passed straight through, so FindKey(FindSection(...)) needs no
// check.
int TMemIniFile::FindKey(int sectionLine, const QString& key) const {
    if (sectionLine < 0) return -1;
    const int end = SectionEnd(sectionLine);
    for (int i = sectionLine + 1; i < end; ++i)
        if (FLines[i].isKey && SameName(FLines[i].key, key)) return i;
    return -1;
}

QString TMemIniFile::ReadString(const QString& section, const QString& key,
                                const QString& def) const {
    const int k = FindKey(FindSection(section), key);
    // Only a missing key falls to the defaults; a key present here with an empty value returns
    // empty.
    if (k < 0) return FDefaults ? FDefaults->ReadString(section, key, def) : def;
    return FLines[k].value;
}

int TMemIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    const int k = FindKey(FindSection(section), key);
    if (k < 0) return FDefaults ? FDefaults->ReadInteger(section, key, def) : def;
    // A value present here that is not decimal, such as "1.5" or "0x10", gives def without asking
    // the defaults.
    bool ok = false;
    const int v = FLines[k].value.toInt(&ok, 10);
    return ok ? v : def;
}

bool TMemIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // So "true" or "yes" read as def, and "2" or "-1" read as true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

bool TMemIniFile::SectionExists(const QString& section) const {
    return FindSection(section) >= 0 || (FDefaults && FDefaults->SectionExists(section));
}

bool TMemIniFile::ValueExists(const QString& section, const QString& key) const {
    return FindKey(FindSection(section), key) >= 0 ||
           (FDefaults && FDefaults->ValueExists(section, key));
}

QStringList TMemIniFile::ReadSection(const QString& section) const {
    // The defaults' keys come first, then this file's others; only the defaults' part is checked,
    // so a key repeated within this file is listed each time.
    QStringList keys = FDefaults ? FDefaults->ReadSection(section) : QStringList();
    const int s = FindSection(section);
    if (s < 0) return keys;
    const int end = SectionEnd(s);
    const int defaults = int(keys.size());  // keys of the defaults this file repeats stay once
    for (int i = s + 1; i < end; ++i)
        if (FLines[i].isKey && !keys.mid(0, defaults).contains(FLines[i].key, Qt::CaseInsensitive))
            keys << FLines[i].key;
    return keys;
}

// This file's values are inserted first; the defaults only fill lower-cased keys still absent.
QHash<QString, QString> TMemIniFile::ReadSectionValues(const QString& section) const {
    QHash<QString, QString> values;
    const int s = FindSection(section);
    if (s >= 0) {
        const int end = SectionEnd(s);
        for (int i = s + 1; i < end; ++i) {
            if (!FLines[i].isKey) continue;
            const QString key = FLines[i].key.toLower();
            if (!values.contains(key)) values.insert(key, FLines[i].value);
        }
    }
    if (FDefaults) {
        const QHash<QString, QString> defaults = FDefaults->ReadSectionValues(section);
        for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
            if (!values.contains(it.key())) values.insert(it.key(), it.value());
    }
    return values;
}

QStringList TMemIniFile::Sections() const {
    QStringList names = FDefaults ? FDefaults->Sections() : QStringList();
    const int defaults = int(names.size());
    for (const Line& l : FLines)
        if (l.isSection && !names.mid(0, defaults).contains(l.section, Qt::CaseInsensitive))
            names << l.section;
    return names;
}

void TMemIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    // Values are single lines: a line break would start a new key.
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // A missing section goes at the end, after a blank line unless the last line is already blank:
    // writing k=v to "S" in a file holding "a=1" yields "a=1", "", "[S]", "k=v".
    int s = FindSection(section);
    if (s < 0) {
        if (!FLines.isEmpty() && !FLines.last().text.trimmed().isEmpty())
            FLines.push_back(ParseLine(QString()));
        FLines.push_back(ParseLine(QLatin1Char('[') + section + QLatin1Char(']')));
        s = int(FLines.size()) - 1;
    }
    const int k = FindKey(s, key);
    if (k >= 0) {
        // The key keeps its spelling and line end; the rebuilt line has a null raw, so Bytes()
        // writes it as UTF-8.
        Line changed = ParseLine(FLines[k].key + QLatin1Char('=') + v);
        changed.eol = FLines[k].eol;
        FLines[k] = changed;
        return;
    }
    // After the section's last non-blank line, so blank separators stay between sections.
    int at = SectionEnd(s);
    while (at - 1 > s && FLines[at - 1].text.trimmed().isEmpty()) --at;
    // In a section with no non-blank line this is right after the header.
    FLines.insert(at, ParseLine(key + QLatin1Char('=') + v));
}

void TMemIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TMemIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

// Only the first matching line goes; a later duplicate in the section then answers reads.
void TMemIniFile::DeleteKey(const QString& section, const QString& key) {
    const int k = FindKey(FindSection(section), key);
    if (k >= 0) FLines.removeAt(k);
}

void TMemIniFile::EraseSection(const QString& section) {
    const int s = FindSection(section);
    if (s < 0) return;
    // The header and everything up to the next header go, comments and blank lines included.
    FLines.remove(s, SectionEnd(s) - s);
}

// FBom, FEol and FReadError stay, so a cleared file refused on read still cannot be saved to its
// name.
void TMemIniFile::Clear() {
    FLines.clear();
}

QByteArray TMemIniFile::Bytes() const {
    QByteArray out = FBom;
    for (int i = 0; i < FLines.size(); ++i) {
        const Line& l = FLines[i];
        // Lines read keep their bytes; lines made since are written as UTF-8.
        out += l.raw.isNull() ? l.text.toUtf8() : l.raw;
        out += LineEnd(i);
    }
    return out;
}

// With "a\nb", "b" stays without a line end while it is last; once a line is appended after it, it
// gets FEol, so lines never run together.
QByteArray TMemIniFile::LineEnd(int i) const {
    const Line& l = FLines[i];
    if (!l.eol.isEmpty()) return l.eol;
    // The file's own last line may end without one; any other line gets the file's.
    if (i + 1 == FLines.size() && !l.raw.isNull()) return {};
    return FEol;
}

QString TMemIniFile::Text() const {
    QString out;
    for (int i = 0; i < FLines.size(); ++i) {
        const Line& l = FLines[i];
        out += l.text + QString::fromLatin1(LineEnd(i));
    }
    return out;
}

bool TMemIniFile::UpdateFile() const {
    return SaveAs(FFileName);
}

bool TMemIniFile::SaveAs(const QString& fileName) const {
    // Only the name refused on read is blocked; the same content can be saved under another name.
    if (FReadError && fileName == FFileName) {
        if (IsOwnSettingsFile(fileName)) ReportRefusedWrite(fileName);
        return false;
    }
    return WriteFileAtomically(fileName, Bytes());
}

bool TIniFile::Exists() const {
    return QFileInfo::exists(FFileName);
}

// Each call reads and parses the file again; LoadBytes' cache spares the parsing when the bytes
// are unchanged.
QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    return TMemIniFile(FFileName).ReadString(section, key, def);
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    return TMemIniFile(FFileName).ReadInteger(section, key, def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    return TMemIniFile(FFileName).ReadBool(section, key, def);
}

bool TIniFile::SectionExists(const QString& section) const {
    return TMemIniFile(FFileName).SectionExists(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
    return TMemIniFile(FFileName).ValueExists(section, key);
}

// A missing file is created holding just this section and key; a file refused on read makes
// UpdateFile return false and the change is dropped.
bool TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    TMemIniFile ini(FFileName);
    ini.WriteString(section, key, value);
    return ini.UpdateFile();
}

bool TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::DeleteKey(const QString& section, const QString& key) {
    TMemIniFile ini(FFileName);
    // An absent key counts as deleted without writing, so deleting from a missing file does not
    // create it.
    if (!ini.ValueExists(section, key)) return true;
    ini.DeleteKey(section, key);
    return ini.UpdateFile();
}

}  // namespace zelt
