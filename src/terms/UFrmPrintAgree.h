#pragma once
// The printed terms of use: an A4 portrait report of one or two pages, each holding a part of
// the terms picture.

#include <QFont>
#include <QImage>

class QPagedPaintDevice;
class QPrinter;

namespace zelt {

class TFrmPrintAgree {
public:
    // Reads the report font of DefaultLanguage's section of System.ini.
    TFrmPrintAgree();

    // Splits the picture at `splitRow`: rows above go on page one (QRImage1), the rest on a
    // page of its own (QRImage2, the child band). A row outside the picture: one page.
    void SetPicture(const QImage& picture, int splitRow);

    int PageCount() const { return QRImage2.isNull() ? 1 : 2; }
    void Print(QPagedPaintDevice* device) const;
    // Shows the report in the print preview, modally, with the printing loaded when first
    // asked for (terms/UTermsPrintPart.h).
    void Preview() const;

    QImage QRImage1;
    QImage QRImage2;
    QFont Font;
};

}  // namespace zelt
