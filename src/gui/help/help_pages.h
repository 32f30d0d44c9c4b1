#pragma once

// The help pages: Markdown files compiled into the program's resources under :/help/. A page's
// title is its first heading and its summary its first paragraph, so the palette's tooltips and the
// contents list read the pages themselves and no second copy of their words exists.

#include <QString>
#include <vector>

#include "core/chart/kind.h"

namespace varnoki::gui::help {

// "Getting started", the page the help opens on when nothing more particular is asked for.
QString StartPage();
// The page of a block kind, named by its palette caption.
QString BlockPage(chart::Kind kind);

// The page's Markdown; empty when there is no such page.
QString PageText(const QString& page);
// The text of the page's first heading, without its "#" marks.
QString PageTitle(const QString& page);
// The first paragraph after the title as plain text: links, emphasis and code marks taken out.
QString PageSummary(const QString& page);

// One line of the contents list: a page, or (with an empty page) a heading over its children.
struct ContentsEntry {
    QString title;
    QString page;
    std::vector<ContentsEntry> children;
};

// The contents in reading order: getting started, the blocks by palette group, then the pages on
// downloading, the simulator, the problems pane, the keys, files and the examples.
std::vector<ContentsEntry> Contents();

}  // namespace varnoki::gui::help
