#pragma once

#include <QFont>
#include <QSize>
#include <QStringList>

namespace varnoki::draw {

// A block's text fitted into its box. Lines break between words and between Chinese characters;
// a name longer than the box is broken between its characters. The box keeps its size: what does not
// fit ends the last line that does with "…".
struct CaptionLayout {
    QStringList lines;
    int lineHeight = 0;
    bool elided = false;
};

CaptionLayout LayOutCaption(const QString& text, const QFont& font, QSize box);

}  // namespace varnoki::draw
