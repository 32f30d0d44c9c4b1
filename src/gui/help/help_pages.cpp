/*
 * Reads the help pages out of the :/help/ resource folder and builds the contents list from them.
 * A page is a resource path. PageText loads it as UTF-8, and PageTitle and PageSummary scan its
 * lines, stripping Markdown marks through Plain. Contents walks the palette groups and their kinds
 * for the block pages, then the fixed guide pages, then the examples folder, taking each entry's
 * title from the page itself. A missing page gives empty text, and so an empty title and summary.
 */
#include "gui/help/help_pages.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "core/chart/catalogue.h"
#include "core/text/big5.h"

namespace varnoki::gui::help {
namespace {

const QString kFolder = QStringLiteral(":/help/");

// The pages after the blocks, in reading order.
constexpr const char* kGuidePages[] = {"download", "simulator", "problems", "keys", "files"};

ContentsEntry Entry(const QString& page) { return {PageTitle(page), page, {}}; }

QStringList Lines(const QString& page) { return PageText(page).split(QLatin1Char('\n')); }

// Keeps a link's or image's text and drops its target, removes *, _ and backtick marks, then folds
// whitespace runs to single spaces: "See [the keys](keys.md) *now*" gives "See the keys now".
QString Plain(QString text) {
    static const QRegularExpression link(QStringLiteral("!?\\[([^\\]]*)\\]\\([^)]*\\)"));
    static const QRegularExpression marks(QStringLiteral("[*_`]"));
    text.replace(link, QStringLiteral("\\1"));
    text.remove(marks);
    return text.simplified();
}

ContentsEntry Examples() {
    // The examples entry is a page of its own as well as the parent of every page in the examples
    // folder.
    ContentsEntry examples = Entry(kFolder + QStringLiteral("examples.md"));
    const QDir folder(kFolder + QStringLiteral("examples"));
    // The examples' file names start with their number, so the names' order is the reading order.
    for (const QString& name : folder.entryList({QStringLiteral("*.md")}, QDir::Files, QDir::Name))
        examples.children.push_back(Entry(folder.filePath(name)));
    return examples;
}

}  // namespace

QString StartPage() { return kFolder + QStringLiteral("start.md"); }

QString BlockPage(chart::Kind kind) {
    // The file name is the kind's palette caption converted from Big5, so changing a caption needs
    // the page file renamed with it.
    return kFolder + QStringLiteral("blocks/%1.md").arg(text::Big5ToUnicode(chart::RowOf(kind).caption));
}

QString PageText(const QString& page) {
    // An empty path is a heading's page; it reads as no text without touching the file system.
    if (page.isEmpty()) return {};
    QFile file(page);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(file.readAll());
}

QString PageTitle(const QString& page) {
    for (const QString& line : Lines(page))
        if (line.startsWith(QLatin1Char('#')))
            return Plain(QString(line).remove(QRegularExpression(QStringLiteral("^#+"))));
    return {};
}

QString PageSummary(const QString& page) {
    QStringList paragraph;
    for (const QString& line : Lines(page)) {
        const QString trimmed = line.trimmed();
        // Headings are skipped wherever they fall, and so are blank lines before the paragraph.
        // The first blank line after it ends the paragraph: "# T", "", "a", "b", "", "c" gives "a
        // b".
        if (trimmed.startsWith(QLatin1Char('#')) || (trimmed.isEmpty() && paragraph.isEmpty())) continue;
        if (trimmed.isEmpty()) break;
        paragraph << trimmed;
    }
    return Plain(paragraph.join(QLatin1Char(' ')));
}

std::vector<ContentsEntry> Contents() {
    std::vector<ContentsEntry> contents{Entry(StartPage())};
    for (const chart::PaletteGroup& group : chart::PaletteGroups()) {
        // An empty page makes this entry a heading over its kinds' pages.
        ContentsEntry heading{text::Big5ToUnicode(group.caption), {}, {}};
        for (const chart::KindRow* kind : chart::KindsOfGroup(group.index))
            heading.children.push_back(Entry(BlockPage(kind->kind)));
        contents.push_back(std::move(heading));
    }
    for (const char* name : kGuidePages)
        contents.push_back(Entry(kFolder + QLatin1String(name) + QStringLiteral(".md")));
    contents.push_back(Examples());
    return contents;
}

}  // namespace varnoki::gui::help
