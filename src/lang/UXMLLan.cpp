#include "lang/UXMLLan.h"

#include "app/UCommon.h"
#include "app/UFileRead.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QtEndian>

#include <cstdio>

namespace zelt {

namespace {

// Whitespace-only text between elements forms no node of the document.
bool Blank(const QString& text) {
    for (const QChar c : text)
        if (!c.isSpace()) return false;
    return true;
}

// Collects text as the document's nodes hold it: consecutive characters form one text node,
// which counts only when it is not blank; CDATA sections, elements, comments and processing
// instructions each end the text node before them.
class TTextRun {
public:
    void Add(QStringView text) { FPending += text; }
    // The pending text node, if it counts, and nothing pending afterwards.
    std::optional<QString> Take() {
        std::optional<QString> node;
        if (!FPending.isEmpty() && !Blank(FPending)) node = FPending;
        FPending.clear();
        return node;
    }

private:
    QString FPending;
};

// All the text inside the element the reader is at (descendant text and CDATA, in order), read
// to its end tag. Iterative, so that no nesting depth can exhaust the stack.
QString ReadAllText(QXmlStreamReader& xml) {
    QString all;
    TTextRun run;
    int depth = 1;
    while (depth > 0 && !xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters && !xml.isCDATA()) {
            run.Add(xml.text());
            continue;
        }
        if (const auto node = run.Take()) all += *node;
        if (token == QXmlStreamReader::Characters) all += xml.text();  // CDATA
        if (token == QXmlStreamReader::StartElement) ++depth;
        if (token == QXmlStreamReader::EndElement) --depth;
    }
    return all;
}

// The content of the element the reader is at, read to its end tag: all of its text, and the
// text of each of its child nodes (an element's is all the text inside it; a comment's or a
// processing instruction's its data).
struct TContent {
    QString Text;
    QStringList Nodes;
};
TContent ReadContent(QXmlStreamReader& xml) {
    TContent c;
    TTextRun run;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters && !xml.isCDATA()) {
            run.Add(xml.text());
            continue;
        }
        if (const auto node = run.Take()) {
            c.Nodes << *node;
            c.Text += *node;
        }
        switch (token) {
            case QXmlStreamReader::Characters:  // CDATA
                c.Nodes << xml.text().toString();
                c.Text += xml.text();
                break;
            case QXmlStreamReader::StartElement: {
                const QString inner = ReadAllText(xml);
                c.Nodes << inner;
                c.Text += inner;
                break;
            }
            case QXmlStreamReader::Comment:
                c.Nodes << xml.text().toString();
                break;
            case QXmlStreamReader::ProcessingInstruction:
                c.Nodes << xml.processingInstructionData().toString();
                break;
            case QXmlStreamReader::EndElement:
                return c;
            default:
                break;
        }
    }
    return c;
}

// The cache of a language file's tables begins with the format's mark and version; any other
// form is not read.
constexpr quint32 kCacheMark = 0x5a4c414e;  // "ZLAN"
constexpr quint32 kCacheFormat = 1;

// The cache's bytes in the form QDataStream (version 6.4) writes them, read straight from
// memory: through a QDataStream on a buffer each text cost a thousand instructions, and the
// start reads two thousand. Any read past the end, or a count or length that cannot fit in what
// is left, fails the whole read.
class TCacheBytes {
public:
    explicit TCacheBytes(const QByteArray& bytes)
        : FAt(bytes.constData()), FEnd(bytes.constData() + bytes.size()) {}

    bool Ok() const { return FOk; }
    bool AtEnd() const { return FAt == FEnd; }

    quint32 Number() {
        if (!Need(4)) return 0;
        const quint32 value = qFromBigEndian<quint32>(FAt);
        FAt += 4;
        return value;
    }
    bool Flag() {
        if (!Need(1)) return false;
        return *FAt++ != 0;
    }
    QString Text() {
        const quint32 bytes = Number();
        if (!FOk || bytes == 0xffffffffu) return QString();  // the null text
        if (bytes % 2 != 0 || !Need(bytes)) return QString();
        if (bytes == 0) return QStringLiteral("");
        QString text(qsizetype(bytes / 2), Qt::Uninitialized);
        qFromBigEndian<char16_t>(FAt, qsizetype(bytes / 2), text.data());
        FAt += bytes;
        return text;
    }
    // A list of texts; each takes at least its 4-byte length.
    template <class List>
    void Texts(List& list) {
        list.clear();
        const quint32 count = Number();
        if (!FOk || !Fits(count, 4)) return;
        list.reserve(qsizetype(count));
        for (quint32 i = 0; i < count && FOk; ++i) list.push_back(Text());
    }
    // Names with their positions; each takes at least 8 bytes.
    void Positions(QHash<QString, int>& positions) {
        positions.clear();
        const quint32 count = Number();
        if (!FOk || !Fits(count, 8)) return;
        positions.reserve(qsizetype(count));
        for (quint32 i = 0; i < count && FOk; ++i) {
            QString name = Text();
            const int position = int(Number());
            if (FOk) positions.insert(std::move(name), position);
        }
        if (!FOk) positions.clear();
    }

private:
    bool Need(quint32 bytes) {
        if (FOk && quint64(FEnd - FAt) >= bytes) return true;
        FOk = false;
        return false;
    }
    bool Fits(quint32 count, int each) {
        if (quint64(count) * quint64(each) <= quint64(FEnd - FAt)) return true;
        FOk = false;
        return false;
    }

    const char* FAt;
    const char* FEnd;
    bool FOk = true;
};

QString CacheOf(const QByteArray& digest) {
    return CacheFile(QStringLiteral("language"), digest);
}

}  // namespace

TXMLLan::TXMLLan(const QString& fileName) : FFileName(fileName) {
    Load();
}

void TXMLLan::SwitchFile(const QString& fileName) {
    if (fileName == FFileName) return;
    FFileName = fileName;
    Load();
}

void TXMLLan::Clear() {
    FLoaded = false;
    for (Section& s : FSections) s = Section();
    FFontName.clear();
    FCharSetText.reset();
    FWindows.clear();
    FMessages.clear();
    FGroups.clear();
}

void TXMLLan::Load() {
    Clear();
    FLoadError.clear();
    QByteArray content;
    QString error;
    if (!ReadWholeFile(FFileName, MaxFileSize, content, &error)) {
        FLoadError = error;
        std::fprintf(stderr, "ZELT: language file: %s\n", qPrintable(error));
        return;
    }
    const QByteArray digest = CacheDigest(content);
    if (ReadCache(digest)) return;
    Clear();
    QXmlStreamReader xml(content);
    if (!ReadDocument(xml)) {
        const QString error =
            QStringLiteral("%1 is damaged (line %2): %3")
                .arg(QDir::toNativeSeparators(FFileName))
                .arg(xml.lineNumber())
                .arg(xml.errorString().isEmpty() ? QStringLiteral("not a language file")
                                                 : xml.errorString());
        std::fprintf(stderr, "ZELT: language file %s\n", qPrintable(error));
        Clear();
        FLoadError = error;
        return;
    }
    WriteCache(digest);
}

bool TXMLLan::ReadCache(const QByteArray& digest) {
    const QString file = CacheOf(digest);
    QByteArray bytes;
    // The tables of a file are never much larger than the file.
    if (file.isEmpty() || !ReadWholeFile(file, 4 * MaxFileSize, bytes)) return false;
    return ReadTables(bytes);
}

bool TXMLLan::LoadCachedTables(const QByteArray& bytes) {
    Clear();
    return ReadTables(bytes);
}

QByteArray TXMLLan::CachedTables() const {
    QByteArray bytes;
    QDataStream data(&bytes, QIODevice::WriteOnly);
    data.setVersion(QDataStream::Qt_6_4);
    data << kCacheMark << kCacheFormat << FFontName << FCharSetText.has_value()
         << FCharSetText.value_or(QString());
    for (const Section& section : FSections)
        data << section.Present << section.Count << section.FirstByName;
    data << qint32(FWindows.size());
    for (const Window& w : FWindows) data << w.FirstItem << w.Values;
    data << FMessages << qint32(FGroups.size());
    for (const Group& g : FGroups) {
        data << g.FirstEntry << qint32(g.Entries.size());
        for (const NamedEntry& entry : g.Entries) data << entry.Text << entry.Lines;
    }
    return data.status() == QDataStream::Ok ? bytes : QByteArray();
}

bool TXMLLan::ReadTables(const QByteArray& bytes) {
    TCacheBytes in(bytes);
    const quint32 mark = in.Number(), format = in.Number();
    if (!in.Ok() || mark != kCacheMark || format != kCacheFormat) return false;
    FFontName = in.Text();
    const bool hasCharSet = in.Flag();
    const QString charSet = in.Text();
    if (hasCharSet) FCharSetText = charSet;
    for (Section& section : FSections) {
        section.Present = in.Flag();
        section.Count = int(in.Number());
        in.Positions(section.FirstByName);
    }
    const qint32 windows = qint32(in.Number());
    for (qint32 i = 0; i < windows && in.Ok(); ++i) {
        Window w;
        in.Positions(w.FirstItem);
        in.Texts(w.Values);
        FWindows.push_back(std::move(w));
    }
    in.Texts(FMessages);
    const qint32 groups = qint32(in.Number());
    for (qint32 i = 0; i < groups && in.Ok(); ++i) {
        Group g;
        in.Positions(g.FirstEntry);
        const qint32 entries = qint32(in.Number());
        for (qint32 e = 0; e < entries && in.Ok(); ++e) {
            NamedEntry entry;
            entry.Text = in.Text();
            in.Texts(entry.Lines);
            g.Entries.push_back(std::move(entry));
        }
        FGroups.push_back(std::move(g));
    }
    if (!in.Ok() || !in.AtEnd() || !TablesConsistent()) {
        Clear();
        return false;
    }
    FLoaded = true;
    return true;
}

bool TXMLLan::TablesConsistent() const {
    // Every position a table names lies inside what it names: a cache file is anybody's to
    // edit, and the lookups index by these positions.
    auto inside = [](const QHash<QString, int>& first, qsizetype size) {
        for (const int pos : first)
            if (pos < 0 || pos >= size) return false;
        return true;
    };
    const qsizetype sizes[3] = {FWindows.size(), FMessages.size(), FGroups.size()};
    for (int i = 0; i < 3; ++i)
        if (!inside(FSections[i].FirstByName, sizes[i])) return false;
    for (const Window& w : FWindows)
        if (!inside(w.FirstItem, w.Values.size())) return false;
    for (const Group& g : FGroups)
        if (!inside(g.FirstEntry, g.Entries.size())) return false;
    return true;
}

void TXMLLan::WriteCache(const QByteArray& digest) const {
    const QByteArray bytes = CachedTables();
    if (!bytes.isEmpty()) WriteCacheFile(CacheOf(digest), bytes);
}

bool TXMLLan::LoadContent(const QByteArray& content, QString* error) {
    Clear();
    QXmlStreamReader xml(content);
    if (ReadDocument(xml)) return true;
    if (error) *error = xml.errorString();
    Clear();
    return false;
}

bool TXMLLan::ReadDocument(QXmlStreamReader& xml) {
    // Element names as written, prefixes included.
    xml.setNamespaceProcessing(false);
    if (xml.readNextStartElement()) {
        // The root's first three elements are the sections; the rest is read past.
        for (int index = 0; xml.readNextStartElement(); ++index) {
            if (index >= 3) {
                xml.skipCurrentElement();
                continue;
            }
            Section& section = FSections[index];
            section.Present = true;
            if (index == 0) {
                const QXmlStreamAttributes a = xml.attributes();
                FFontName = a.value(QStringLiteral("FontName")).toString();
                if (a.hasAttribute(QStringLiteral("CharSet")))
                    FCharSetText = a.value(QStringLiteral("CharSet")).toString();
            }
            for (int pos = 0; xml.readNextStartElement(); ++pos, ++section.Count) {
                const QString name = xml.qualifiedName().toString();
                if (!section.FirstByName.contains(name)) section.FirstByName.insert(name, pos);
                if (index == 0) {
                    Window w;
                    while (xml.readNextStartElement()) {
                        const QXmlStreamAttributes a = xml.attributes();
                        const QString item = a.value(QStringLiteral("ItemName")).toString();
                        if (!w.FirstItem.contains(item))
                            w.FirstItem.insert(item, int(w.Values.size()));
                        w.Values.push_back(a.value(QStringLiteral("value")).toString());
                        xml.skipCurrentElement();
                    }
                    FWindows.push_back(std::move(w));
                } else if (index == 1) {
                    const TContent c = ReadContent(xml);
                    // One child node: its text; several: their texts, each but the last followed by
                    // a lone carriage return.
                    FMessages.push_back(c.Nodes.size() == 1 ? c.Nodes.first()
                                                            : c.Nodes.join(QChar(13)));
                } else {
                    Group g;
                    while (xml.readNextStartElement()) {
                        const QString entry = xml.qualifiedName().toString();
                        if (!g.FirstEntry.contains(entry))
                            g.FirstEntry.insert(entry, int(g.Entries.size()));
                        TContent c = ReadContent(xml);
                        g.Entries.push_back({std::move(c.Text), std::move(c.Nodes)});
                    }
                    FGroups.push_back(std::move(g));
                }
            }
        }
    }
    // A fault anywhere, the end included, makes the document unusable.
    while (!xml.atEnd()) xml.readNext();
    if (xml.hasError()) return false;
    FLoaded = true;
    return true;
}

const TXMLLan::Section* TXMLLan::SectionAt(int index) const {
    if (!FLoaded || index < 0 || index > 2 || !FSections[index].Present) return nullptr;
    return &FSections[index];
}

int TXMLLan::FindSectionChild(const QString& name, int section) const {
    const Section* s = SectionAt(section);
    return s ? s->FirstByName.value(name, -1) : -1;
}

int TXMLLan::FindFormItem(int windowPos, const QString& key) const {
    if (!SectionAt(0) || windowPos < 0 || windowPos >= FWindows.size()) return -1;
    return FWindows[windowPos].FirstItem.value(key, -1);
}

std::optional<QString> TXMLLan::FindItemText(const QString& window, const QString& key) const {
    const int w = FindSectionChild(window, 0);
    if (w < 0) return std::nullopt;
    const int i = FindFormItem(w, key);
    if (i < 0) return std::nullopt;
    return FWindows[w].Values.at(i);
}

QString TXMLLan::GetItemText(const QString& window, const QString& key) const {
    return FindItemText(window, key).value_or(QString());
}

QString TXMLLan::GetMessageText(const QString& key) const {
    const int m = FindSectionChild(key, 1);
    return m < 0 ? QString() : FMessages.at(m);
}

QString TXMLLan::ComposeMessage(const QString& key, const QString& before, const QString& after,
                                const QString& tail) const {
    // The glued messages and their whole sentences; the value is the glued text around them.
    static const struct {
        const char* Piece;
        const char* Whole;
        bool ValueBefore;
    } kWhole[] = {
        {"MSG0017", "MSGOUTOFRANGE", false},
        {"MSGConvertError", "MSGNOTANUMBER", true},
        {"MSG0021", "MSGSORTNOOUTOFRANGE", false},
    };
    for (const auto& w : kWhole) {
        if (key != QLatin1String(w.Piece)) continue;
        const QString whole = GetMessageText(QLatin1String(w.Whole));
        if (!whole.contains(QLatin1String("%1"))) break;
        return w.ValueBefore ? whole.arg(before) + after : before + whole.arg(after);
    }
    return before + GetMessageText(key) + after +
           (tail.isEmpty() ? QString() : GetMessageText(tail));
}

QString TXMLLan::GetNamedText(const QString& group, const QString& code,
                              const QString& prefix) const {
    const int g = FindSectionChild(group, 2);
    if (g < 0) return QString();
    const int e = FGroups[g].FirstEntry.value(prefix + code, -1);
    return e < 0 ? QString() : FGroups[g].Entries[e].Text;
}

bool TXMLLan::GetNamedList(const QString& group, const QString& code, QStringList& list,
                           const QString& prefix) const {
    const int g = FindSectionChild(group, 2);
    if (g < 0) return false;
    const int e = FGroups[g].FirstEntry.value(prefix + code, -1);
    if (e < 0) return false;
    list = FGroups[g].Entries[e].Lines;
    return true;
}

QString TXMLLan::FontName() const {
    return SectionAt(0) ? FFontName : QString();
}

std::optional<int> TXMLLan::CharSet() const {
    if (!SectionAt(0) || !FCharSetText) return std::nullopt;
    bool ok = false;
    const int v = FCharSetText->trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString FormatMessageNumber(const QString& format, double value) {
    QString out;
    bool done = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c != QLatin1Char('%') || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        if (format.at(i + 1) == QLatin1Char('%')) {
            out += c;
            ++i;
            continue;
        }
        // %[flags][width][.precision](f|e|g|E|G)
        qsizetype j = i + 1;
        while (j < format.size() && QStringLiteral("-+ #0").contains(format.at(j))) ++j;
        while (j < format.size() && format.at(j).isDigit()) ++j;
        int precision = 6;
        if (j < format.size() && format.at(j) == QLatin1Char('.')) {
            const qsizetype start = ++j;
            while (j < format.size() && format.at(j).isDigit()) ++j;
            precision = qMin(format.mid(start, j - start).toInt(), 17);
        }
        const QChar conversion = j < format.size() ? format.at(j) : QChar();
        if (done || !QStringLiteral("feEgG").contains(conversion) || conversion.isNull()) {
            out += c;
            continue;
        }
        out += QString::number(value, char(conversion.toLatin1()), precision);
        done = true;
        i = j;
    }
    return out;
}

}  // namespace zelt
