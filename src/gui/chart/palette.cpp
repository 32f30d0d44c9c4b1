/*
 * Builds the block palette as a tool box with one scrolling page per catalogue group, each page a
 * column of auto-raised tool buttons, one for each kind in that group. A click on a button emits
 * kindClicked with that button's kind; captions are converted from Big5, and tooltips come from
 * the kind's help page summary.
 */
#include "gui/chart/palette.h"

#include <QIcon>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/chart/catalogue.h"
#include "core/text/big5.h"
#include "draw/fonts.h"
#include "gui/common/main_window_names.h"
#include "gui/help/help_pages.h"

namespace varnoki::gui {
namespace {

constexpr int kPictureSize = 38;

// Picture numbers are padded to two digits, so picture 7 gives ":/palette/p07.svg".
QString PalettePicture(int index) { return QStringLiteral(":/palette/p%1.svg").arg(index, 2, 10, QLatin1Char('0')); }

QToolButton* MakeItem(const chart::KindRow& kind, QWidget* parent) {
    auto* item = new QToolButton(parent);
    item->setObjectName(QLatin1String(kPaletteItemPrefix) + QString::number(kind.Number()));
    item->setText(text::Big5ToUnicode(kind.caption));
    item->setIcon(QIcon(PalettePicture(kind.palettePicture)));
    item->setIconSize(QSize(kPictureSize, kPictureSize));
    item->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    item->setAutoRaise(true);
    item->setFont(draw::MingFont(16));
    item->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // What the block does, in the words of its help page.
    item->setToolTip(help::PageSummary(help::BlockPage(kind.kind)));
    return item;
}

}  // namespace

Palette::Palette(QWidget* parent) : QToolBox(parent) {
    setObjectName(QLatin1String(kPalette));
    setFont(draw::MingFont(16));
    for (const chart::PaletteGroup& group : chart::PaletteGroups()) {
        auto* page = new QWidget;
        // Group object names count from 1, while group.index counts from 0.
        page->setObjectName(QLatin1String(kPaletteGroupPrefix) + QString::number(group.index + 1));
        page->setAutoFillBackground(true);
        page->setBackgroundRole(QPalette::Base);
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(2, 4, 2, 4);
        column->setSpacing(2);
        for (const chart::KindRow* kind : chart::KindsOfGroup(group.index)) {
            QToolButton* item = MakeItem(*kind, page);
            // The kind is captured by value when the button is made, so a click emits it without
            // reading the catalogue row again.
            connect(item, &QToolButton::clicked, this, [this, clicked = kind->kind] { emit kindClicked(clicked); });
            column->addWidget(item);
        }
        // The stretch takes the spare height, keeping the items packed at the top of a short
        // group.
        column->addStretch(1);
        // A group taller than the window scrolls instead of squeezing its items.
        auto* scroller = new QScrollArea;
        scroller->setWidget(page);
        // With a resizable widget, the page follows the scroller's width and its expanding items
        // fill it, while the horizontal bar stays off.
        scroller->setWidgetResizable(true);
        scroller->setFrameShape(QFrame::NoFrame);
        scroller->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        addItem(scroller, text::Big5ToUnicode(group.caption));
    }
    setCurrentIndex(0);
}

}  // namespace varnoki::gui
