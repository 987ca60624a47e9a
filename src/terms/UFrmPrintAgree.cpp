#include "terms/UFrmPrintAgree.h"

#include "app/UAppContext.h"
#include "app/UBaseClass.h"
#include "app/UIniFile.h"
#include "app/UUserFiles.h"
#include "terms/UTermsPrintPart.h"
#include "terms/UTermsSplit.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace zelt {

namespace {

// The report is laid out in pixels at zoom 100 (96 per inch) on A4 with 10 mm margins.
constexpr double kReportDpi = 96.0;
constexpr int kImageLeft = 75;

}  // namespace

TFrmPrintAgree::TFrmPrintAgree() {
    const TMemIniFile ini = OpenSystemIni();
    const QString language = ReadDefaultLanguage(ini);
    const QString face = ini.ReadString(language, QStringLiteral("FontName"), QString());
    if (!face.isEmpty()) Font.setFamily(face);
}

void TFrmPrintAgree::SetPicture(const QImage& picture, int splitRow) {
    const TTermsPages pages = SplitTermsPicture(picture, splitRow);
    QRImage1 = pages.First;
    QRImage2 = pages.Second;
}

void TFrmPrintAgree::Print(QPagedPaintDevice* device) const {
    if (!device) return;
    device->setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    QPainter p(device);
    if (!p.isActive()) return;
    // Report pixels to device pixels.
    const double scale = device->logicalDpiX() / kReportDpi;
    p.scale(scale, scale);
    p.setFont(Font);
    // A part taller than the printable page is scaled down to fit rather than cut off.
    const double pageRows = device->height() / scale;
    auto draw = [&](const QImage& part) {
        if (part.height() <= pageRows) {
            p.drawImage(QPointF(kImageLeft, 0), part);
        } else {
            const double f = pageRows / part.height();
            p.drawImage(QRectF(kImageLeft, 0, part.width() * f, pageRows), part);
        }
    };
    draw(QRImage1);
    if (!QRImage2.isNull()) {
        device->newPage();
        draw(QRImage2);
    }
}

void TFrmPrintAgree::Preview() const {
    if (const TTermsPrintPart* part = TermsPrintPart()) part->Preview(*this);
}

}  // namespace zelt
