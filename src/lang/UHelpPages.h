#pragma once
// Help pages from one source per topic.
//
// A topic source (help/topics/<id>.xml) is an XHTML fragment with the English prose:
//   <topic id="ID"><title t="title">…</title><body>…</body></topic>
// An element with t="SEGMENT" is a translatable segment; a translation
// (help/lang/<Language>/<id>.xml, <translation topic="ID"><t id="SEGMENT">…</t>…) replaces its
// whole content. <ctl key="Window/Item"/> becomes the text of that window item in the
// language file, <msg key="KEY"/> the message text, so the help names a control as the window
// shows it. Everything outside segments (structure, tables, pictures, formulas) is shared.

#include <QHash>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelt {

class TXMLLan;

// One quoted key: "ctl:Window/Item" or "msg:KEY".
struct THelpKeyText {
    QString Key;
    QString Text;  // the text as the page shows it (before HTML escaping)
};

struct THelpPageResult {
    QString Html;
    QStringList Errors;         // "file:segment: reason"; no page when any
    QStringList Warnings;       // fallbacks to English
    QStringList Pictures;       // names under img/ the page shows
    bool Untranslated = false;  // a language other than English without a translation file
    QList<THelpKeyText> Quoted;
};

// The text a <ctl key="Window/Item"/> shows: the item's text without "&" accelerators.
// Empty optional when the window or the item does not exist.
std::optional<QString> HelpControlText(const TXMLLan& lan, const QString& key);
// The text a <msg key="KEY"/> shows; empty optional when the message does not exist.
std::optional<QString> HelpMessageText(const TXMLLan& lan, const QString& key);

class THelpSources {
public:
    // Reads every <id>.xml of the folder. False, with the reasons, when a source is not well
    // formed, its id differs from its file name or a segment id repeats. Pictures are looked
    // for beside it, in ../img: a page shows ../img/<Language>/NAME where that exists.
    bool LoadTopics(const QString& folder, QStringList& errors);
    bool AddTopic(const QString& fileName, const QByteArray& content, QStringList& errors);

    QStringList TopicIds() const { return FTopics.keys(); }
    // The segment ids of a topic, in document order.
    QStringList SegmentIds(const QString& id) const;

    // The page of topic `id` in `language`. `translationFile` is empty for English; a missing
    // file gives the English page with a warning. `english` resolves the keys of segments that
    // fall back to English.
    THelpPageResult BuildPage(const QString& id, const QString& language, const TXMLLan& lan,
                              const TXMLLan& english, const QString& translationFile) const;
    // The same with the translation's content given (for tests); `translationName` names it in
    // messages; a null `translation` means there is none.
    THelpPageResult BuildPageFrom(const QString& id, const QString& language, const TXMLLan& lan,
                                  const TXMLLan& english, const QString& translationName,
                                  const QByteArray* translation) const;

private:
    QString FPictureRoot;
    struct Node {
        QString Name;  // empty for text
        QString Text;
        QList<QPair<QString, QString>> Attributes;
        QList<Node> Children;
        QString Attribute(const QString& name) const;
    };
    struct Topic {
        QString FileName;
        Node Root;  // <topic>
    };
    static bool Parse(const QByteArray& content, Node& root, QString& error);
    static void CollectSegments(const Node& node, QList<const Node*>& segments);
    QMap<QString, Topic> FTopics;
    friend class THelpRenderer;
};

// The language tag of a language file's name ("German" -> "de"), for the page's lang attribute.
QString HelpLanguageTag(const QString& language);

}  // namespace zelt
