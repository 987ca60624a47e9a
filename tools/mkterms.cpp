// Renders a terms-of-use text into the picture the agreement window shows and prints:
//   mkterms TEXT.txt OUTPUT.(bmp|png) FONT-FAMILY [WIDTH [SCALE]]
// The text's first line is the title; paragraphs are separated by empty lines; "## " starts a
// section heading and "- " a list item. The picture is white with black text, at least 1025
// rows high, and every gap between lines is a fully white row, so that printing can split the
// picture between two lines. SCALE draws the same picture at that many times its size, for
// screens scaled above 1 (as PNG, which keeps it small).

#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QTextLayout>

#include <cstdio>

namespace {

constexpr int kMargin = 16;
constexpr int kMinHeight = 1100;  // more than the first printed page (1025 rows)

struct Block {
    enum Kind { Title, Heading, Paragraph, Item } kind;
    QString text;
};

QVector<Block> ParseBlocks(const QString& content) {
    QVector<Block> blocks;
    QStringList lines = content.split(QLatin1Char('\n'));
    for (QString& l : lines) l = l.trimmed();
    int i = 0;
    while (i < lines.size() && lines[i].isEmpty()) ++i;
    if (i < lines.size()) blocks.push_back({Block::Title, lines[i++]});
    for (; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.isEmpty()) continue;
        if (l.startsWith(QLatin1String("## ")))
            blocks.push_back({Block::Heading, l.mid(3)});
        else if (l.startsWith(QLatin1String("- ")))
            blocks.push_back({Block::Item, l.mid(2)});
        else
            blocks.push_back({Block::Paragraph, l});
    }
    return blocks;
}

// Lays a block out at `y` in the given width; draws it when a painter is given. Returns the
// height used, in whole rows.
int LayOut(const Block& b, const QFont& font, int width, int y, QPainter* p) {
    const int indent = b.kind == Block::Item ? 18 : 0;
    QTextLayout layout(b.text, font);
    QTextOption option(b.kind == Block::Title ? Qt::AlignHCenter : Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetrics fm(font);
    const int lineHeight = fm.height() + 3;  // the extra rows stay white
    layout.beginLayout();
    int h = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width - indent);
        line.setPosition(QPointF(indent, h));
        h += lineHeight;
    }
    layout.endLayout();
    if (p) {
        // Each line is drawn on whole rows, one line's ink never touching the next.
        layout.draw(p, QPointF(kMargin, y));
        if (b.kind == Block::Item) {
            p->setFont(font);
            p->drawText(QPointF(kMargin + 4, y + fm.ascent()), QStringLiteral("•"));
        }
    }
    return h;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr,
                     "usage: mkterms TEXT.txt OUTPUT.(bmp|png) FONT-FAMILY [WIDTH [SCALE]]\n");
        return 1;
    }
    QFile in(QString::fromLocal8Bit(argv[1]));
    if (!in.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "mkterms: cannot read %s\n", argv[1]);
        return 1;
    }
    const QVector<Block> blocks = ParseBlocks(QString::fromUtf8(in.readAll()));
    const int width = argc > 4 ? QByteArray(argv[4]).toInt() : 500;
    const int textWidth = width - 2 * kMargin;
    const int scale = argc > 5 ? QByteArray(argv[5]).toInt() : 1;
    if (width < 100 || scale < 1 || scale > 4) {
        std::fprintf(stderr, "mkterms: bad width or scale\n");
        return 1;
    }
    const QByteArray format =
        QByteArray(argv[2]).toLower().endsWith(".png") ? QByteArray("PNG") : QByteArray("BMP");

    QFont body(QString::fromLocal8Bit(argv[3]));
    body.setPixelSize(13);
    body.setHintingPreference(QFont::PreferFullHinting);
    QFont heading = body;
    heading.setBold(true);
    heading.setPixelSize(14);
    QFont title = body;
    title.setBold(true);
    title.setPixelSize(18);
    auto fontOf = [&](const Block& b) -> const QFont& {
        return b.kind == Block::Title ? title : b.kind == Block::Heading ? heading : body;
    };
    auto gapBefore = [](const Block& b) {
        return b.kind == Block::Heading ? 14 : b.kind == Block::Item ? 2 : 8;
    };

    int height = kMargin;
    for (const Block& b : blocks)
        height += gapBefore(b) + LayOut(b, fontOf(b), textWidth, 0, nullptr);
    height = std::max(height + kMargin, kMinHeight);

    QImage image(width * scale, height * scale, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        p.scale(scale, scale);
        p.setPen(Qt::black);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        int y = kMargin;
        for (const Block& b : blocks) {
            y += gapBefore(b);
            y += LayOut(b, fontOf(b), textWidth, y, &p);
        }
    }
    QSaveFile out(QString::fromLocal8Bit(argv[2]));
    if (!out.open(QIODevice::WriteOnly) || !image.save(&out, format.constData()) || !out.commit()) {
        std::fprintf(stderr, "mkterms: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
