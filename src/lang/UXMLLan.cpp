#include "lang/UXMLLan.h"

#include <QFile>

#include <cstdio>

namespace zelt {

namespace {

QString NodeText(const QDomNode& node) {
    return node.isElement() ? node.toElement().text() : node.nodeValue();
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

void TXMLLan::Load() {
    FDoc.clear();
    FLoaded = false;
    FWindows.clear();
    for (Section& s : FSections) s = Section();

    QFile f(FFileName);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "ZELT: language file %s cannot be read\n", qPrintable(FFileName));
        return;
    }
    QString error;
    int line = 0;
    if (!FDoc.setContent(&f, &error, &line)) {
        std::fprintf(stderr, "ZELT: language file %s is malformed (line %d): %s\n",
                     qPrintable(FFileName), line, qPrintable(error));
        FDoc.clear();
        return;
    }
    FLoaded = true;
    int index = 0;
    for (QDomElement e = FDoc.documentElement().firstChildElement(); !e.isNull() && index < 3;
         e = e.nextSiblingElement(), ++index) {
        Section& s = FSections[index];
        s.element = e;
        for (QDomElement c = e.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            if (!s.firstByName.contains(c.tagName()))
                s.firstByName.insert(c.tagName(), int(s.children.size()));
            s.children.push_back(c);
        }
    }
}

const TXMLLan::Section* TXMLLan::SectionAt(int index) const {
    if (!FLoaded || index < 0 || index > 2 || FSections[index].element.isNull()) return nullptr;
    return &FSections[index];
}

int TXMLLan::FindSectionChild(const QString& name, int section) const {
    const Section* s = SectionAt(section);
    return s ? s->firstByName.value(name, -1) : -1;
}

const TXMLLan::Window* TXMLLan::WindowAt(int pos) const {
    const Section* s = SectionAt(0);
    if (!s || pos < 0 || pos >= s->children.size()) return nullptr;
    auto it = FWindows.find(pos);
    if (it == FWindows.end()) {
        Window w;
        const QDomElement window = s->children[pos];
        for (QDomElement item = window.firstChildElement(); !item.isNull();
             item = item.nextSiblingElement()) {
            const QString name = item.attribute(QStringLiteral("ItemName"));
            if (!w.firstItem.contains(name)) w.firstItem.insert(name, int(w.values.size()));
            w.values.push_back(item.attribute(QStringLiteral("value")));
        }
        it = FWindows.insert(pos, w);
    }
    return &it.value();
}

int TXMLLan::FindFormItem(int windowPos, const QString& key) const {
    const Window* w = WindowAt(windowPos);
    return w ? w->firstItem.value(key, -1) : -1;
}

std::optional<QString> TXMLLan::FindItemText(const QString& window, const QString& key) const {
    const int w = FindSectionChild(window, 0);
    if (w < 0) return std::nullopt;
    const int i = FindFormItem(w, key);
    if (i < 0) return std::nullopt;
    return WindowAt(w)->values.at(i);
}

QString TXMLLan::GetItemText(const QString& window, const QString& key) const {
    return FindItemText(window, key).value_or(QString());
}

QString TXMLLan::GetMessageText(const QString& key) const {
    const int m = FindSectionChild(key, 1);
    if (m < 0) return QString();
    const QDomNodeList nodes = SectionAt(1)->children[m].childNodes();
    const int n = nodes.count();
    if (n == 1) return NodeText(nodes.at(0));
    QString result;
    for (int k = 0; k < n; ++k) {
        result += NodeText(nodes.at(k));
        if (k + 1 < n) result += QChar(13);
    }
    return result;
}

QString TXMLLan::GetNamedText(const QString& group, const QString& code,
                              const QString& prefix) const {
    const int g = FindSectionChild(group, 2);
    if (g < 0) return QString();
    const QDomElement entry = SectionAt(2)->children[g].firstChildElement(prefix + code);
    return entry.isNull() ? QString() : entry.text();
}

bool TXMLLan::GetNamedList(const QString& group, const QString& code, QStringList& list,
                           const QString& prefix) const {
    const int g = FindSectionChild(group, 2);
    if (g < 0) return false;
    const QDomElement entry = SectionAt(2)->children[g].firstChildElement(prefix + code);
    if (entry.isNull()) return false;
    list.clear();
    const QDomNodeList nodes = entry.childNodes();
    for (int k = 0; k < nodes.count(); ++k) list << NodeText(nodes.at(k));
    return true;
}

QString TXMLLan::FontName() const {
    const Section* s = SectionAt(0);
    return s ? s->element.attribute(QStringLiteral("FontName")) : QString();
}

std::optional<int> TXMLLan::CharSet() const {
    const Section* s = SectionAt(0);
    if (!s || !s->element.hasAttribute(QStringLiteral("CharSet"))) return std::nullopt;
    bool ok = false;
    const int v = s->element.attribute(QStringLiteral("CharSet")).trimmed().toInt(&ok, 10);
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
