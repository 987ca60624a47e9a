/*
 * Lists reference figures for the pad series, shape and material picked in three boxes: the vacuum
 * pressure and leakage measured on each test workpiece, with a photograph link per row.
 * FormCreate, run from the constructor, fills the series box from the catalogue, puts a link label
 * in the last column of each row and wires the boxes, the list and the links. FormShow resets the
 * boxes, fills the list and sizes the columns and the dialog. Changing any box refills only the
 * pressure and leakage columns. A link click, or Enter or a double click on a row, opens that
 * row's photograph through LblCanZhaoClick, and the links' hover and click events arrive through
 * eventFilter.
 */
#include "results/ULeakageReferenceDialog.h"

#include "app/UAppContext.h"
#include "app/UHelpTopics.h"
#include "app/UNumberFormat.h"
#include "catalogue/UDMComm.h"
#include "results/UFrmShowMaterial.h"
#include "selection/ULeakageReference.h"
#include "shell/UApplyTexts.h"
#include "shell/UMessageDialog.h"
#include "ui_ULeakageReferenceDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace zelt {

namespace {

// The design's column widths: material, surface, vacuum pressure, leakage; then the links.
constexpr int kColumnWidths[] = {112, 114, 127, 127, 64};
// Index of the photograph-link column, the last of the five widths.
constexpr int kLinkColumn = 4;

// Each heading cell draws only its top and right borders, so neighbouring cells share a single
// line. The first heading cells add a left border further down.
const char* const kHeadStyle =
    "QLabel { background: #e8edf2; color: #1d3f66; font-weight: bold; padding: 3px 4px;"
    " border: 1px solid #c5ced8; border-left: none; border-bottom: none; }";

// Under the pointer a link is bold, underlined and blue; otherwise it is plain maroon.
void SetLinkLook(QLabel* link, bool hover) {
    QFont f = link->font();
    f.setBold(hover);
    f.setUnderline(hover);
    link->setFont(f);
    link->setStyleSheet(hover ? QStringLiteral("color: blue;") : QStringLiteral("color: maroon;"));
}

// For example, n = 1 gives LblCanZhao, n = 2 gives Label10 and n = 17 gives Label25.
QString LinkName(int n) {
    return n == 1 ? QStringLiteral("LblCanZhao") : QStringLiteral("Label%1").arg(n + 8);
}

}  // namespace

TLeakageReferenceDialog::TLeakageReferenceDialog(QWidget* parent)
    : TFrmShell(parent), ui(std::make_unique<Ui::TLeakageReferenceDialog>()) {
    FormCreate();
}

TLeakageReferenceDialog::~TLeakageReferenceDialog() = default;

void TLeakageReferenceDialog::BtnCanKaoClick(QWidget* owner) {
    // The dialog lives on the stack, so it is destroyed as soon as ExecModal returns.
    TLeakageReferenceDialog dialog(owner);
    dialog.FormShow();
    ExecModal(dialog);
}

void TLeakageReferenceDialog::FormCreate() {
    setObjectName(QStringLiteral("FrmXieLouLiang"));
    SetHelpTopic(QLatin1String(kHelpLeakage));
    ui->setupUi(panClient);
    CbSK_PAD = ui->CbSK_PAD;
    CbSHAPE = ui->CbSHAPE;
    CbMATERIA = ui->CbMATERIA;
    SgList = ui->SgList;
    BtnClose = ui->BtnClose;
    SetCaptionTitle(QStringLiteral("パッド漏れ量参考データ"));

    // The pad series are those the catalogue has leakage data for.
    if (TDMComm* dm = Ctx().DMComm.get()) CbSK_PAD->addItems(LeakagePadSeries(*dm));

    SgList->setAlternatingRowColors(true);
    SgList->setFocusPolicy(Qt::StrongFocus);
    SgList->setTabKeyNavigation(false);  // Tab leaves the list, the arrows move in it
    ui->panHead->setStyleSheet(QLatin1String(kHeadStyle));
    ui->LblGongjian->setStyleSheet(QStringLiteral("QLabel { border-left: 1px solid #c5ced8; }"));
    ui->LblCailiao->setStyleSheet(QStringLiteral("QLabel { border-left: 1px solid #c5ced8; }"));
    // The note wraps to the room the list leaves it; it never widens the dialog.
    ui->Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ui->Label1->setMinimumWidth(200);
    ui->Label1->setStyleSheet(QStringLiteral(
        "QLabel { background: #fbf7e6; border: 1px solid #e4d9a8; border-radius: 3px;"
        " padding: 6px 8px; color: #4a4030; }"));
    // The tag holds the 1-based row number, which eventFilter reads back to know which photograph
    // to open. Each link is created with the list as its parent.
    for (int n = 1; n <= kLeakageRows; ++n) {
        auto* link = new QLabel(QStringLiteral("参照"), SgList);
        link->setObjectName(LinkName(n));
        link->setAlignment(Qt::AlignCenter);
        link->setCursor(Qt::PointingHandCursor);
        SetControlTag(link, n);
        SetLinkLook(link, false);
        link->installEventFilter(this);
        SgList->setCellWidget(n - 1, kLinkColumn, link);
        Links << link;
    }

    // All three boxes share one slot, because a change in any of them needs the whole list
    // refilled.
    for (QComboBox* box : {CbSK_PAD, CbSHAPE, CbMATERIA})
        connect(box, &QComboBox::currentIndexChanged, this,
                &TLeakageReferenceDialog::CbSK_PADChange);
    // Enter or a double click on a row shows its photograph, as its link does.
    connect(SgList, &QTableWidget::activated, this,
            [this](const QModelIndex& index) { LblCanZhaoClick(index.row() + 1); });
    connect(BtnClose, &QAbstractButton::clicked, this, &QDialog::close);
    ApplyDialogTexts();
    // A unit in brackets goes under its quantity rather than being cut in two.
    for (QLabel* head : {ui->LblZhenkongyali, ui->LblXielouliang})
        head->setText(head->text().replace(QStringLiteral(" ["), QStringLiteral("\n[")));
}

void TLeakageReferenceDialog::FormShow() {
    for (QComboBox* box : {CbSK_PAD, CbSHAPE, CbMATERIA}) {
        // Signals are blocked so the reset does not refill the list three times; the single
        // FillLeakageList call below does it once.
        const QSignalBlocker quiet(box);
        // A box with no entries gets index -1.
        box->setCurrentIndex(box->count() > 0 ? 0 : -1);
    }
    FillLeakageList();
    // Every link takes the first link's caption and hint as the texts left them.
    const QString caption = Links.first()->text();
    const QString hint = HintOf(Links.first());
    for (QLabel* link : Links) {
        link->setText(caption);
        SetHint(link, hint);
    }
    // This runs after the list is filled, because the column widths depend on the cell texts.
    FitColumns();
    CentreOnScreen();
    // A current cell from the start lets the arrow keys and Enter work at once.
    SgList->setCurrentCell(0, 0);
    SgList->setFocus();
}

void TLeakageReferenceDialog::FitColumns() {
    // The design's widths, wider where a language's words need it.
    const QFontMetrics fm(SgList->font());
    // Each cell gets a margin of two 'M' widths around its text.
    const int pad = 2 * fm.horizontalAdvance(QLatin1Char('M'));
    for (int c = 0; c < SgList->columnCount(); ++c) {
        int width = kColumnWidths[c];
        for (int r = 0; r < SgList->rowCount(); ++r) {
            if (const QTableWidgetItem* item = SgList->item(r, c))
                width = std::max(width, fm.horizontalAdvance(item->text()) + pad);
            // The link column's cells are widgets, not items, so the link texts are measured
            // instead.
            if (c == kLinkColumn)
                width = std::max(width, fm.horizontalAdvance(Links[r]->text()) + pad);
        }
        SgList->setColumnWidth(c, width);
    }
    const int rowHeight = fm.height() + 8;
    SgList->verticalHeader()->setDefaultSectionSize(rowHeight);
    SgList->verticalHeader()->setMinimumSectionSize(rowHeight);
    const int frame = SgList->frameWidth();
    int total = 0;
    for (int c = 0; c < SgList->columnCount(); ++c) total += SgList->columnWidth(c);
    // The list is fixed to exactly the size of its columns and rows, so it never needs scroll
    // bars. With the design widths and a 1-pixel frame it is 544 + 2 = 546 pixels wide.
    SgList->setFixedSize(total + 2 * frame, rowHeight * SgList->rowCount() + 2 * frame);

    // The heading cells line up with the columns' grid lines.
    auto width = [this](int c) { return SgList->columnWidth(c); };
    // The first and last heading cells also take in the frame width, so the heading's outer edges
    // meet the list's outer edges.
    ui->LblCailiao->setFixedWidth(frame + width(0));
    ui->LblBiaomian->setFixedWidth(width(1));
    ui->LblZhenkongyali->setFixedWidth(width(2));
    ui->LblXielouliang->setFixedWidth(width(3));
    ui->LblZhaopian->setFixedWidth(width(4) + frame);
    ui->panHead->setFixedWidth(total + 2 * frame);

    QLayout* layout = panClient->layout();
    layout->activate();
    // The client area is at least 20 pixels wider than the list.
    const int clientWidth = std::max(layout->sizeHint().width(), total + 2 * frame + 20);
    // The wrapping note's height depends on the width, so the height is asked for at the chosen
    // width when the layout supports it.
    const int clientHeight = layout->hasHeightForWidth() ? layout->totalHeightForWidth(clientWidth)
                                                         : layout->sizeHint().height();
    SetClientSize(clientWidth, clientHeight);
}

void TLeakageReferenceDialog::FillLeakageList() {
    TDMComm* dm = Ctx().DMComm.get();
    if (!dm) return;
    // The namespace qualifier calls the free function, not this member function of the same name.
    const TLeakageList list =
        zelt::FillLeakageList(*dm, CbSK_PAD->currentText(), CbSHAPE->currentIndex(),
                              CbMATERIA->currentIndex(), LocaleDecimalSeparator());
    for (int r = 0; r < kLeakageRows; ++r) {
        const TLeakageRow& row = list[std::size_t(r)];
        const QString cells[2] = {row.Pressure, row.Leakage};
        // Only the pressure and leakage columns are written. Their items are created on the first
        // fill and reused after that.
        for (int c = 2; c <= 3; ++c) {
            QTableWidgetItem* item = SgList->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                SgList->setItem(r, c, item);
            }
            item->setText(cells[c - 2]);
        }
    }
}

void TLeakageReferenceDialog::CbSK_PADChange() {
    FillLeakageList();
}

void TLeakageReferenceDialog::LblCanZhaoClick(int n) {
    // Row numbers outside 1 to the row count are ignored.
    if (n < 1 || n > kLeakageRows) return;
    QStringList materials, surfaces;
    // The title function receives every row's material and surface text along with the row number.
    for (int r = 0; r < kLeakageRows; ++r) {
        const QTableWidgetItem* m = SgList->item(r, 0);
        const QTableWidgetItem* s = SgList->item(r, 1);
        materials << (m ? m->text() : QString());
        surfaces << (s ? s->text() : QString());
    }
    TFrmShowMaterial photo(this);
    photo.SetTitle(WorkpiecePhotoTitle(materials, surfaces, n));
    // A missing photograph has been reported by the loader: no empty window follows.
    if (photo.LoadPhoto(WorkpiecePhotoPath(n))) ExecModal(photo);
}

void TLeakageReferenceDialog::LblCanZhaoMouseEnter(QLabel* link) {
    SetLinkLook(link, true);
}

void TLeakageReferenceDialog::LblCanZhaoMouseLeave(QLabel* link) {
    SetLinkLook(link, false);
}

bool TLeakageReferenceDialog::eventFilter(QObject* watched, QEvent* event) {
    auto* link = qobject_cast<QLabel*>(watched);
    if (link && Links.contains(link)) {
        switch (event->type()) {
            case QEvent::Enter:
                LblCanZhaoMouseEnter(link);
                break;
            case QEvent::Leave:
                LblCanZhaoMouseLeave(link);
                break;
            case QEvent::MouseButtonRelease: {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // A release counts as a click only for the left button with the pointer still over
                // the link, so dragging off the link cancels the click.
                if (mouse->button() == Qt::LeftButton &&
                    link->rect().contains(mouse->position().toPoint())) {
                    // The link returns to its plain look before the modal photograph window takes
                    // the pointer.
                    LblCanZhaoMouseLeave(link);
                    LblCanZhaoClick(ControlTag(link));
                    // Returning true consumes the release, so nothing else handles it.
                    return true;
                }
                break;
            }
            default:
                break;
        }
    }
    // Events of any other object, or other events of a link, go on to the base class.
    return TFrmShell::eventFilter(watched, event);
}

}  // namespace zelt
