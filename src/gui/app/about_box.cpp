/*
 * Builds the fixed-size About dialog: a picture on the left and, on the right, the product name,
 * version, publisher details and two links, with OK at the bottom. Each widget gets its object
 * name from a shared constant, and the dialog centres itself on its screen each time it is shown.
 */
#include "gui/app/about_box.h"

#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSvgWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "draw/fonts.h"
#include "gui/app/about_box_names.h"
#include "gui/common/app_info.h"

namespace varnoki::gui {
namespace {

QLabel* MakeLink(const QString& objectName, const QString& caption, const QString& address, QWidget* parent) {
    // The label emits linkActivated when a link is used by mouse or keyboard, and the handler
    // passes the href on to QDesktopServices.
    auto* label = new QLabel(QStringLiteral("<a href=\"%1\">%2</a>").arg(address, caption), parent);
    label->setObjectName(objectName);
    label->setCursor(Qt::PointingHandCursor);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    QObject::connect(label, &QLabel::linkActivated, label,
                     [](const QString& link) { QDesktopServices::openUrl(QUrl(link)); });
    return label;
}

}  // namespace

AboutBox::AboutBox(QWidget* parent) : QDialog(parent) {
    setObjectName(QLatin1String(kAboutBox));
    setWindowTitle(QStringLiteral("關于"));
    // The size is fixed, so the layout cannot grow the dialog; long publisher text wraps within
    // the column instead.
    setFixedSize(561, 411);
    // Every child without a font of its own inherits this 12-pixel Ming face, the OK button
    // included.
    setFont(draw::MingFont(12));

    auto* picture = new QSvgWidget(QStringLiteral(":/about.svg"), this);
    picture->setObjectName(QLatin1String(kAboutPicture));
    picture->setFixedSize(200, 300);

    auto* product = new QLabel(QStringLiteral("VARNOKI流程圖軟件"), this);
    product->setObjectName(QLatin1String(kProductLabel));
    product->setFont(draw::MingFont(28, true));
    // VARNOKI_VERSION is read as a Latin-1 C string.
    auto* version = new QLabel(QStringLiteral("版本:%1").arg(QLatin1String(VARNOKI_VERSION)), this);
    version->setObjectName(QLatin1String(kVersionLabel));
    version->setFont(draw::MingFont(16));
    auto* publisher = new QLabel(kPublisherDetails, this);
    publisher->setObjectName(QLatin1String(kPublisherLabel));
    publisher->setFont(draw::MingFont(14));
    publisher->setWordWrap(true);

    auto* ok = new QPushButton(QStringLiteral("確定"), this);
    ok->setObjectName(QLatin1String(kAboutOkButton));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version);
    text->addSpacing(16);
    text->addWidget(publisher);
    text->addWidget(MakeLink(QLatin1String(kHomePageLink), QStringLiteral("工坊網站"), kPublisherHomePage, this));
    text->addWidget(
        MakeLink(QLatin1String(kLessonsLink), QStringLiteral("教材與示例下載"), kPublisherLessonsPage, this));
    // The stretch pushes the OK button to the bottom of the column, where it sits on the right.
    text->addStretch(1);
    text->addWidget(ok, 0, Qt::AlignRight);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(24);
    row->addWidget(picture, 0, Qt::AlignTop);
    // Stretch factor 1 gives the text column all the spare width, while the picture keeps its
    // fixed size at the top.
    row->addLayout(text, 1);
}

// Centring comes after the base showEvent, once the dialog has its screen and final size; without
// a screen the position is left as it was.
void AboutBox::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) move(shown->availableGeometry().center() - rect().center());
}

}  // namespace varnoki::gui
