/*
 * Builds HTML help pages from XML topic sources and optional per-language translation files.
 * LoadTopics parses each topic file into a Node tree with Parse, checks its root and segment ids,
 * and stores it by id. BuildPage reads a translation file, and BuildPageFrom checks its <t id>
 * segments against the topic's own. A THelpRenderer then walks the source tree, replacing each
 * segment's content with its translation or the English source, and turning <ctl>/<msg> keys into
 * quoted text from a language file. Errors, warnings, quotes and pictures collect in one
 * THelpPageResult, and any error leaves its Html empty.
 */
#include "lang/UHelpPages.h"

#include "app/UFileRead.h"
#include "lang/UXMLLan.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QXmlStreamReader>

namespace zelt {

namespace {

const QString kCtl = QStringLiteral("ctl");
const QString kMsg = QStringLiteral("msg");
// Name of the attribute that marks a translatable segment in a topic source, and also the element
// name of each segment in a translation file.
const QString kSegment = QStringLiteral("t");

QString Escape(const QString& text) {
    return text.toHtmlEscaped();
}

// Elements written without a closing tag.
bool IsVoid(const QString& name) {
    return name == QLatin1String("img") || name == QLatin1String("br") ||
           name == QLatin1String("hr");
}

}  // namespace

// The key is "section/item", split at the first slash: "Main/OK" looks up section "Main", item
// "OK", and "a/b/c" gives item "b/c". A key with no slash, or one that starts or ends with a
// slash, yields nullopt, and so does blank text.
std::optional<QString> HelpControlText(const TXMLLan& lan, const QString& key) {
    const qsizetype slash = key.indexOf(QLatin1Char('/'));
    if (slash <= 0 || slash == key.size() - 1) return std::nullopt;
    std::optional<QString> text = lan.FindItemText(key.left(slash), key.mid(slash + 1));
    if (!text || text->trimmed().isEmpty()) return std::nullopt;
    // "&&" is a literal "&"; a single "&" marks the accelerator.
    QString plain;
    // Example: "Save &As && Close" becomes "Save As & Close"; a lone trailing "&" is dropped.
    for (qsizetype i = 0; i < text->size(); ++i) {
        if (text->at(i) == QLatin1Char('&')) {
            if (i + 1 < text->size() && text->at(i + 1) == QLatin1Char('&')) {
                plain += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        plain += text->at(i);
    }
    // A field's label ends in a colon on its window ("Scheme name:"), not inside a sentence.
    while (!plain.isEmpty() && (plain.endsWith(QLatin1Char(':')) || plain.endsWith(QChar(0xff1a)) ||
                                plain.back().isSpace()))
        plain.chop(1);
    // Colons (ASCII or full-width) and spaces are stripped repeatedly, so "Name :" becomes "Name".
    // Text made only of colons ends empty and is still returned rather than nullopt.
    return plain;
}

// Whitespace-only text counts as missing, the same as absent text.
std::optional<QString> HelpMessageText(const TXMLLan& lan, const QString& key) {
    const QString text = lan.GetMessageText(key);
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
}

QString HelpLanguageTag(const QString& language) {
    static const QHash<QString, QString> tags = {
        {"English", "en"},    {"Japanese", "ja"}, {"Chinese", "zh"}, {"Korean", "ko"},
        {"German", "de"},     {"French", "fr"},   {"Italian", "it"}, {"Spanish", "es"},
        {"Portuguese", "pt"}, {"Russian", "ru"},
    };
    // Takes the language name, not a tag; any name not listed, including an empty one, falls back
    // to "en", so "Dutch" gives "en".
    return tags.value(language, QStringLiteral("en"));
}

// Returns the first attribute of that qualified name. An absent attribute and an empty value both
// give an empty string, and callers treat the two alike.
QString THelpSources::Node::Attribute(const QString& name) const {
    for (const auto& a : Attributes)
        if (a.first == name) return a.second;
    return QString();
}

// Element nodes carry Name and Attributes; text nodes have an empty Name and only Text. The stack
// holds pointers to the open elements, starting at root.
bool THelpSources::Parse(const QByteArray& content, Node& root, QString& error) {
    QXmlStreamReader xml(content);
    QList<Node*> stack;
    root = Node();
    bool seenRoot = false;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
            case QXmlStreamReader::StartElement: {
                Node node;
                node.Name = xml.name().toString();
                for (const QXmlStreamAttribute& a : xml.attributes())
                    node.Attributes.append({a.qualifiedName().toString(), a.value().toString()});
                if (stack.isEmpty()) {
                    if (seenRoot) {
                        error = QStringLiteral("more than one root element");
                        return false;
                    }
                    seenRoot = true;
                    root = node;
                    stack.append(&root);
                } else {
                    stack.last()->Children.append(node);
                    // The pointer stays valid because only the innermost open element's Children
                    // list grows; the lists of its ancestors are not touched until it closes.
                    stack.append(&stack.last()->Children.last());
                }
                break;
            }
            case QXmlStreamReader::EndElement:
                // The reader reports an EndElement only for an element it opened, so every pop
                // matches an earlier push.
                stack.removeLast();
                break;
            // Whitespace between elements also arrives here, so indentation becomes text nodes
            // that are later escaped into the page. Text outside the root is dropped.
            case QXmlStreamReader::Characters:
                if (!stack.isEmpty()) {
                    Node text;
                    text.Text = xml.text().toString();
                    stack.last()->Children.append(text);
                }
                break;
            default:
                break;
        }
    }
    if (xml.hasError()) {
        error = QStringLiteral("line %1: %2").arg(xml.lineNumber()).arg(xml.errorString());
        return false;
    }
    if (!seenRoot) {
        error = QStringLiteral("no root element");
        return false;
    }
    return true;
}

void THelpSources::CollectSegments(const Node& node, QList<const Node*>& segments) {
    // Any element with a non-empty t is a segment, collected in document order. Its descendants
    // are not searched, so a t nested inside a segment is not a segment of its own.
    if (!node.Name.isEmpty() && !node.Attribute(kSegment).isEmpty()) {
        segments.append(&node);
        return;  // a segment's content is replaced whole
    }
    for (const Node& child : node.Children) CollectSegments(child, segments);
}

bool THelpSources::LoadTopics(const QString& folder, QStringList& errors) {
    // Pictures sit beside the topic folder: "help/src" gives "help/img".
    FPictureRoot = QDir(folder).absoluteFilePath(QStringLiteral("../img"));
    const QFileInfoList files =
        QDir(folder).entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name);
    // An unreadable or invalid file is reported and skipped, and the rest still load. The result
    // is true only when errors is empty, which includes errors already in the list before the
    // call.
    if (files.isEmpty()) errors << folder + QStringLiteral(": no topic sources");
    for (const QFileInfo& f : files) {
        QByteArray content;
        QString why;
        if (!ReadWholeFile(f.filePath(), TXMLLan::MaxFileSize, content, &why)) {
            errors << why;
            continue;
        }
        AddTopic(f.filePath(), content, errors);
    }
    return errors.isEmpty();
}

bool THelpSources::AddTopic(const QString& fileName, const QByteArray& content,
                            QStringList& errors) {
    Topic topic;
    topic.FileName = fileName;
    QString error;
    if (!Parse(content, topic.Root, error)) {
        errors << fileName + QStringLiteral(": ") + error;
        return false;
    }
    const QString id = topic.Root.Attribute(QStringLiteral("id"));
    // "help/src/colors.xml" must have the root <topic id="colors">. completeBaseName keeps inner
    // dots, so "a.b.xml" needs id "a.b".
    if (topic.Root.Name != QLatin1String("topic") || id != QFileInfo(fileName).completeBaseName()) {
        errors << fileName + QStringLiteral(": the root must be <topic id=\"%1\">")
                                 .arg(QFileInfo(fileName).completeBaseName());
        return false;
    }
    QList<const Node*> segments;
    CollectSegments(topic.Root, segments);
    QSet<QString> seen;
    bool ok = true;
    bool hasTitle = false;
    for (const Node* s : segments) {
        const QString sid = s->Attribute(kSegment);
        if (seen.contains(sid)) {
            errors << fileName + QLatin1Char(':') + sid + QStringLiteral(": segment id repeats");
            ok = false;
        }
        seen.insert(sid);
        // Only a title carrying t counts, so a plain <title> without a segment id fails the check
        // below.
        if (s->Name == QLatin1String("title")) hasTitle = true;
    }
    if (!hasTitle) {
        errors << fileName + QStringLiteral(": no <title t=\"…\">");
        ok = false;
    }
    // The topic is stored only when every check passed; inserting an id already present replaces
    // the stored topic.
    if (ok) FTopics.insert(id, topic);
    return ok;
}

// Lists the topic's segment ids in document order, or nothing for an unknown id; the tree is
// walked again on each call.
QStringList THelpSources::SegmentIds(const QString& id) const {
    QStringList ids;
    const auto it = FTopics.find(id);
    if (it == FTopics.end()) return ids;
    QList<const Node*> segments;
    CollectSegments(it->Root, segments);
    for (const Node* s : segments) ids << s->Attribute(kSegment);
    return ids;
}

// Writes one page: shared structure from the source, segments from the translation or the
// English source, keys resolved in the language of the prose around them.
class THelpRenderer {
public:
    using Node = THelpSources::Node;

    // Holds references to both language files and the result, so it must not outlive them;
    // BuildPageFrom makes one per page.
    THelpRenderer(const TXMLLan& lan, const TXMLLan& english, THelpPageResult& result)
        : FLan(lan), FEnglish(english), FResult(result) {}

    QString SourceName;
    QString TranslationName;
    QString Language;     // a picture of this language's own, where there is one, is shown
    QString PictureRoot;  // the shared pictures' folder, with one sub-folder per language
    // The pointers lead into the parsed translation tree, which must stay alive for the whole
    // render.
    QHash<QString, const Node*> Translated;  // segment id -> <t>

    // Text is escaped, ctl/msg elements become quoted spans, and other elements are copied with
    // every attribute except t. The where argument labels errors with file and segment.
    QString Render(const Node& node, const TXMLLan& lan, const QString& where) {
        if (node.Name.isEmpty()) return Escape(node.Text);
        if (node.Name == kCtl || node.Name == kMsg) return RenderKey(node, lan, where);
        QString html = QLatin1Char('<') + node.Name;
        for (const auto& a : node.Attributes) {
            if (a.first == kSegment) continue;
            QString value = a.second;
            if (node.Name == QLatin1String("img") && a.first == QLatin1String("src") &&
                value.startsWith(QLatin1String("img/"))) {
                // Example: with Language "German" and PictureRoot/German/colors.png present,
                // "img/colors.png" becomes "../img/German/colors.png" and "German/colors.png" is
                // recorded; otherwise "../img/colors.png" and "colors.png". Sources outside img/
                // pass through unchanged.
                QString name = value.mid(4);
                // A screenshot of a window in the page's own language, where one was made.
                if (!Language.isEmpty() && !PictureRoot.isEmpty() &&
                    QFileInfo(PictureRoot + QLatin1Char('/') + Language + QLatin1Char('/') + name)
                        .isFile())
                    name = Language + QLatin1Char('/') + name;
                FResult.Pictures << name;
                value = QStringLiteral("../img/") + name;
            }
            html += QLatin1Char(' ') + a.first + QStringLiteral("=\"") + value.toHtmlEscaped() +
                    QLatin1Char('"');
        }
        html += QLatin1Char('>');
        // Children of img, br and hr are never written.
        if (IsVoid(node.Name)) return html;
        html += RenderContent(node, lan, where);
        return html + QStringLiteral("</") + node.Name + QLatin1Char('>');
    }

    // The element's own tag always comes from the source, and only its content is swapped. A
    // segment with no translation renders the English children with the English file, so its keys
    // match its prose. A translated segment uses lan and is named after the translation file in
    // errors.
    QString RenderContent(const Node& node, const TXMLLan& lan, const QString& where) {
        const QString sid = node.Attribute(kSegment);
        if (sid.isEmpty()) return RenderChildren(node, lan, where);
        const Node* translated = Translated.value(sid);
        if (!translated) return RenderChildren(node, FEnglish, SourceName + QLatin1Char(':') + sid);
        // A key mismatch is reported, but the translated text is still rendered.
        CheckKeys(node, *translated, TranslationName + QLatin1Char(':') + sid);
        return RenderChildren(*translated, FLan, TranslationName + QLatin1Char(':') + sid);
    }

    QString RenderChildren(const Node& node, const TXMLLan& lan, const QString& where) {
        QString html;
        for (const Node& child : node.Children) html += Render(child, lan, where);
        return html;
    }

    // Keys are recorded as "ctl:Main/OK" or "msg:Key" in a set, so a key quoted twice counts once;
    // nested elements are searched too.
    static void CollectKeys(const Node& node, QSet<QString>& keys) {
        if (node.Name == kCtl || node.Name == kMsg)
            keys.insert(node.Name + QLatin1Char(':') + node.Attribute(QStringLiteral("key")));
        for (const Node& child : node.Children) CollectKeys(child, keys);
    }

private:
    // A missing key adds an error and renders nothing. A found one is recorded in Quoted, repeats
    // included, and wrapped in a span whose class is ctl or msg.
    QString RenderKey(const Node& node, const TXMLLan& lan, const QString& where) {
        const QString key = node.Attribute(QStringLiteral("key"));
        const bool control = node.Name == kCtl;
        const std::optional<QString> text =
            control ? HelpControlText(lan, key) : HelpMessageText(lan, key);
        if (!text) {
            FResult.Errors << where +
                                  QStringLiteral(": <%1 key=\"%2\"/> is not in %3")
                                      .arg(node.Name, key, QFileInfo(lan.FileName()).fileName());
            return QString();
        }
        FResult.Quoted.append({node.Name + QLatin1Char(':') + key, *text});
        return QStringLiteral("<span class=\"%1\">%2</span>")
            .arg(control ? kCtl : kMsg, Escape(*text));
    }

    // Example: source {ctl:A/B, msg:X} against translation {ctl:A/B, msg:Y} adds "…; missing
    // msg:X; not in English msg:Y". The lists are sorted, so the message does not depend on set
    // order.
    void CheckKeys(const Node& source, const Node& translated, const QString& where) {
        QSet<QString> want, have;
        CollectKeys(source, want);
        CollectKeys(translated, have);
        if (want == have) return;
        QStringList missing = (want - have).values(), extra = (have - want).values();
        missing.sort();
        extra.sort();
        QString reason = QStringLiteral(": quotes other keys than the English segment");
        if (!missing.isEmpty()) reason += QStringLiteral("; missing ") + missing.join(", ");
        if (!extra.isEmpty()) reason += QStringLiteral("; not in English ") + extra.join(", ");
        FResult.Errors << where + reason;
    }

    const TXMLLan& FLan;
    const TXMLLan& FEnglish;
    THelpPageResult& FResult;
};

THelpPageResult THelpSources::BuildPage(const QString& id, const QString& language,
                                        const TXMLLan& lan, const TXMLLan& english,
                                        const QString& translationFile) const {
    // An empty name gives an English page with no warning. An unreadable file is passed on with
    // null content, so it yields the "no translation yet" warning rather than a read error.
    if (translationFile.isEmpty())
        return BuildPageFrom(id, language, lan, english, QString(), nullptr);
    QByteArray content;
    if (!ReadWholeFile(translationFile, TXMLLan::MaxFileSize, content))
        return BuildPageFrom(id, language, lan, english, translationFile, nullptr);
    return BuildPageFrom(id, language, lan, english, translationFile, &content);
}

THelpPageResult THelpSources::BuildPageFrom(const QString& id, const QString& language,
                                            const TXMLLan& lan, const TXMLLan& english,
                                            const QString& translationName,
                                            const QByteArray* translation) const {
    THelpPageResult result;
    const auto it = FTopics.find(id);
    if (it == FTopics.end()) {
        result.Errors << id + QStringLiteral(": no such topic");
        return result;
    }
    const Topic& topic = *it;
    THelpRenderer renderer(lan, english, result);
    renderer.SourceName = topic.FileName;
    renderer.TranslationName = translationName;
    renderer.Language = language;
    renderer.PictureRoot = FPictureRoot;

    // Declared in this scope so that the child pointers stored in renderer.Translated stay valid
    // until the page is written.
    Node translated;
    if (translation) {
        QString error;
        if (!Parse(*translation, translated, error)) {
            result.Errors << translationName + QStringLiteral(": ") + error;
            return result;
        }
        if (translated.Name != QLatin1String("translation") ||
            translated.Attribute(QStringLiteral("topic")) != id) {
            result.Errors
                << translationName +
                       QStringLiteral(": the root must be <translation topic=\"%1\">").arg(id);
            return result;
        }
        const QStringList known = SegmentIds(id);
        // Only direct children of the translation root are checked, and text between them is
        // skipped. Each must be <t id> naming a known segment; for a repeated id the first copy is
        // kept and the others are reported.
        for (const Node& child : translated.Children) {
            if (child.Name.isEmpty()) continue;
            const QString sid = child.Attribute(QStringLiteral("id"));
            if (child.Name != kSegment || sid.isEmpty()) {
                result.Errors << translationName + QStringLiteral(": <") + child.Name +
                                     QStringLiteral("> is not a <t id=\"…\"> segment");
            } else if (!known.contains(sid)) {
                result.Errors << translationName + QLatin1Char(':') + sid +
                                     QStringLiteral(": no such segment in ") + topic.FileName;
            } else if (renderer.Translated.contains(sid)) {
                result.Errors << translationName + QLatin1Char(':') + sid +
                                     QStringLiteral(": segment translated twice");
            } else {
                renderer.Translated.insert(sid, &child);
            }
        }
        // Untranslated segments are only a warning; they render from the English source.
        QStringList missing;
        for (const QString& sid : known)
            if (!renderer.Translated.contains(sid)) missing << sid;
        if (!missing.isEmpty())
            result.Warnings << translationName + QStringLiteral(": English for segment(s) ") +
                                   missing.join(QStringLiteral(", "));
    } else if (!translationName.isEmpty()) {
        // Content is null while a name was given, so the page is English and tagged "en" below.
        result.Untranslated = true;
        result.Warnings << translationName + QStringLiteral(": no translation yet, English page");
    }

    QString title, body;
    // Only direct title and body children of the topic are rendered, and other children are
    // ignored. Neither tag is written: title goes through RenderContent so its segment is swapped,
    // and body's segments are swapped as Render reaches them.
    for (const Node& child : topic.Root.Children) {
        if (child.Name == QLatin1String("title"))
            title = renderer.RenderContent(child, lan, topic.FileName);
        else if (child.Name == QLatin1String("body"))
            body = renderer.RenderChildren(child, lan, topic.FileName);
    }
    QString plainTitle = title;
    // The <title> element gets the heading without tags: "Using <span class=\"ctl\">Save</span>"
    // becomes "Using Save"; entities stay escaped.
    plainTitle.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    result.Html =
        QStringLiteral(
            "<!DOCTYPE html>\n<html lang=\"%1\">\n<head>\n<meta charset=\"utf-8\">\n"
            "<title>%2</title>\n"
            "<link rel=\"stylesheet\" type=\"text/css\" href=\"../help.css\">\n"
            "</head>\n<body>\n<h1>%3</h1>\n")
            .arg(HelpLanguageTag(result.Untranslated ? QStringLiteral("English") : language),
                 plainTitle, title) +
        body.trimmed() + QStringLiteral("\n</body>\n</html>\n");
    // Only Html is cleared; Errors, Warnings, Quoted and Pictures stay for the caller.
    if (!result.Errors.isEmpty()) result.Html.clear();  // no page from a faulty source
    result.Pictures.removeDuplicates();
    return result;
}

}  // namespace zelt
