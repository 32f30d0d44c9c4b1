/*
 * Builds the help window: a search box and contents tree on one side of a splitter, a text browser
 * on the other. Each tree item holds its page path and a lower-cased copy of its title and text.
 * Choosing an item sets the browser's source. Each source change, from the tree, a link or
 * ShowPage, loosens the page's lines and selects the matching item with the tree's signals
 * blocked, so the selection does not set the source again. Typing filters the tree, and Return
 * opens the best shown match.
 */
#include "gui/help/help_window.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QShortcut>
#include <QSplitter>
#include <QTextBlockFormat>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWindow>

#include "draw/fonts.h"
#include "gui/common/settings.h"
#include "gui/help/help_pages.h"
#include "gui/help/help_window_names.h"

namespace varnoki::gui {
namespace {

const QString kSizeKey = QStringLiteral("help/size");
constexpr int kLineHeightPercent = 130;
constexpr QSize kFirstSize(760, 560);
// Item data roles: the page path, and the lower-cased text that the search looks in.
constexpr int kPageRole = Qt::UserRole;
constexpr int kTextRole = Qt::UserRole + 1;

// A resource path ":/help/x.md" becomes the URL "qrc:/help/x.md". PageOf turns the URL's path back
// into ":/help/x.md" and gives an empty string for any other scheme.
QUrl UrlOf(const QString& page) { return QUrl(QStringLiteral("qrc") + page); }

QString PageOf(const QUrl& url) {
    return url.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + url.path() : QString();
}

void AddEntries(QTreeWidgetItem* parent, const std::vector<help::ContentsEntry>& entries) {
    for (const help::ContentsEntry& entry : entries) {
        auto* item = new QTreeWidgetItem(parent, {entry.title});
        item->setData(0, kPageRole, entry.page);
        // Searched in lower case, so that "fdx" finds FDX.
        item->setData(0, kTextRole, (entry.title + QLatin1Char('\n') + help::PageText(entry.page)).toLower());
        AddEntries(item, entry.children);
    }
}

// Headings carry an empty page path, and that alone tells them from pages.
bool IsPage(const QTreeWidgetItem* item) { return !item->data(0, kPageRole).toString().isEmpty(); }

// The Ming face's own line spacing sets the lines of a paragraph almost touching; a little air
// makes a page a pupil reads at the projector easier on the eye.
void LoosenLines(QTextDocument& page) {
    QTextCursor everything(&page);
    everything.select(QTextCursor::Document);
    QTextBlockFormat loose;
    loose.setLineHeight(kLineHeightPercent, QTextBlockFormat::ProportionalHeight);
    // Merging keeps each block's own formatting and sets only the line height, to 130 percent of
    // the normal spacing. Each new source brings a new document, so this runs on every page load.
    everything.mergeBlockFormat(loose);
}

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QLatin1String(kHelpWindow));
    setWindowTitle(QStringLiteral("說明"));
    setFont(draw::MingFont(14));

    search_ = new QLineEdit(this);
    search_->setObjectName(QLatin1String(kHelpSearch));
    search_->setPlaceholderText(QStringLiteral("搜索，例如「直行」"));
    search_->setClearButtonEnabled(true);
    contents_ = new QTreeWidget(this);
    contents_->setObjectName(QLatin1String(kHelpContents));
    contents_->header()->hide();
    browser_ = new QTextBrowser(this);
    browser_->setObjectName(QLatin1String(kHelpBrowser));
    browser_->setOpenExternalLinks(true);
    browser_->setFont(draw::MingFont(16));

    auto* side = new QWidget(this);
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(search_);
    column->addWidget(contents_, 1);
    auto* splitter = new QSplitter(Qt::Horizontal, this);
    splitter->setChildrenCollapsible(false);
    splitter->addWidget(side);
    splitter->addWidget(browser_);
    splitter->setStretchFactor(1, 1);
    // The starting widths add up to 760, the first window width.
    splitter->setSizes({200, 560});
    (new QVBoxLayout(this))->addWidget(splitter);

    BuildContents();
    connect(search_, &QLineEdit::textChanged, this, &HelpWindow::Filter);
    connect(search_, &QLineEdit::returnPressed, this, &HelpWindow::OpenBestMatch);
    // Choosing a heading leaves the page as it is. The item is null when the current item is
    // cleared.
    connect(contents_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item && IsPage(item)) browser_->setSource(UrlOf(item->data(0, kPageRole).toString()));
    });
    connect(browser_, &QTextBrowser::sourceChanged, this, [this](const QUrl& url) {
        LoosenLines(*browser_->document());
        SelectInContents(PageOf(url));
    });
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &QWidget::close);

    // The stored size, or 760×560 when none has been stored yet.
    resize(ProgramSettings().value(kSizeKey, kFirstSize).toSize());
    // Set after the connections, so the start page is loosened and selected in the tree like any
    // other.
    browser_->setSource(UrlOf(help::StartPage()));
}

void HelpWindow::BuildContents() {
    AddEntries(contents_->invisibleRootItem(), help::Contents());
    contents_->expandToDepth(0);
}

void HelpWindow::ShowPage(const QString& page, QWidget* asker) {
    browser_->setSource(UrlOf(page));
    show();
    // A null asker or a modeless dialog skips the lending; qobject_cast gives null for a null
    // pointer.
    if (auto* dialog = qobject_cast<QDialog*>(asker); dialog && dialog->isModal()) {
        // Qt blocks input to every window but the modal one and the windows it owns; the help is
        // lent to the dialog while that is open.
        windowHandle()->setTransientParent(dialog->windowHandle());
        connect(
            dialog, &QDialog::finished, this,
            [this] {
                // When the dialog closes, the help goes back to the window of its parent widget;
                // without a parent it stays lent. The single-shot connection goes away after it
                // fires once.
                if (parentWidget()) windowHandle()->setTransientParent(parentWidget()->window()->windowHandle());
            },
            Qt::SingleShotConnection);
    }
    // Brings the window forward even if it was already open behind others.
    raise();
    activateWindow();
}

QString HelpWindow::CurrentPage() const { return PageOf(browser_->source()); }

void HelpWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only a shown window's size is stored.
    if (isVisible()) ProgramSettings().setValue(kSizeKey, size());
}

void HelpWindow::Filter(const QString& words) {
    // An empty search is contained in every text, so then each page stays shown.
    const QString wanted = words.trimmed().toLower();
    // Returns whether `item` or one of its children stays visible.
    const auto filter = [&wanted](auto& self, QTreeWidgetItem* item) -> bool {
        bool childShown = false;
        // The recursive call comes first in the ||, so every child is visited and has its hidden
        // flag set even after a sibling stays shown.
        for (int i = 0; i < item->childCount(); ++i) childShown = self(self, item->child(i)) || childShown;
        // A heading stays shown only through a shown child.
        const bool shown = childShown || (IsPage(item) && item->data(0, kTextRole).toString().contains(wanted));
        item->setHidden(!shown);
        return shown;
    };
    for (int i = 0; i < contents_->topLevelItemCount(); ++i) filter(filter, contents_->topLevelItem(i));
    // A cleared search folds the tree back to its top level.
    if (wanted.isEmpty())
        contents_->expandToDepth(0);
    else
        contents_->expandAll();
}

void HelpWindow::OpenBestMatch() {
    const QString wanted = search_->text().trimmed().toLower();
    // A page named exactly so comes first, then one whose title holds the words, then any shown.
    QTreeWidgetItem* best = nullptr;
    // 3 is worse than any real rank, so the first shown page wins. The strict < keeps the earliest
    // in tree order among equal ranks: with "keys", a page titled "Keys" ranks 0 and beats "Keys
    // and mouse" at 1.
    int bestRank = 3;
    for (QTreeWidgetItemIterator it(contents_, QTreeWidgetItemIterator::NotHidden); *it; ++it) {
        if (!IsPage(*it)) continue;
        const QString title = (*it)->text(0).toLower();
        const int rank = title == wanted ? 0 : title.contains(wanted) ? 1 : 2;
        if (rank < bestRank) {
            best = *it;
            bestRank = rank;
        }
    }
    if (best) contents_->setCurrentItem(best);
}

void HelpWindow::SelectInContents(const QString& page) {
    for (QTreeWidgetItemIterator it(contents_); *it; ++it) {
        if ((*it)->data(0, kPageRole).toString() != page) continue;
        // Blocking the tree's signals keeps currentItemChanged from setting the browser to the
        // page it already shows. The first item with the page wins.
        const QSignalBlocker quiet(contents_);
        contents_->setCurrentItem(*it);
        return;
    }
}

}  // namespace varnoki::gui
