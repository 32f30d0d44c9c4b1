#include "draw/caption_layout.h"

#include <QFontMetricsF>
#include <algorithm>

namespace varnoki::draw {
namespace {

bool IsWordCharacter(QChar c) { return c.unicode() < 0x80 && (c.isLetterOrNumber() || c == QLatin1Char('_')); }

// The pieces a line may break between: a run of ASCII letters, digits and underscores (a name or a
// number) stays whole; every other character is a piece of its own.
QStringList Pieces(const QString& text) {
    QStringList pieces;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype end = i + 1;
        if (IsWordCharacter(text[i]))
            while (end < text.size() && IsWordCharacter(text[end])) ++end;
        else if (text[i].isHighSurrogate() && end < text.size())
            ++end;
        pieces << text.mid(i, end - i);
        i = end;
    }
    return pieces;
}

// Greedy filling: each line takes pieces while they fit; a piece wider than a whole line is cut
// between its characters. A blank at the start of a line is dropped.
QStringList WrapLines(const QString& text, const QFontMetricsF& metrics, qreal width) {
    QStringList lines;
    QString line;
    const auto fits = [&](const QString& candidate) { return metrics.horizontalAdvance(candidate) <= width; };
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        for (const QString& piece : Pieces(paragraph)) {
            if (line.isEmpty() && piece == QLatin1String(" ")) continue;
            if (fits(line + piece)) {
                line += piece;
                continue;
            }
            if (!line.isEmpty()) lines << std::exchange(line, QString());
            if (piece == QLatin1String(" ")) continue;
            for (QChar c : piece) {
                if (!line.isEmpty() && !fits(line + c)) lines << std::exchange(line, QString());
                line += c;
            }
        }
        lines << std::exchange(line, QString());
    }
    return lines;
}

}  // namespace

CaptionLayout LayOutCaption(const QString& text, const QFont& font, QSize box) {
    const QFontMetricsF metrics(font);
    CaptionLayout layout;
    // Lines as tall as the font's pixel size: two lines of a 16-pixel face fill a 32-pixel block.
    layout.lineHeight = std::max(1, font.pixelSize() > 0 ? font.pixelSize() : qRound(metrics.height()));
    if (text.isEmpty() || box.width() <= 0) return layout;
    QStringList lines = WrapLines(text, metrics, box.width());
    const qsizetype room = std::max<qsizetype>(1, box.height() / layout.lineHeight);
    if (lines.size() > room) {
        const QString rest = QStringList(lines.mid(room - 1)).join(QString());
        lines = lines.mid(0, room - 1);
        lines << metrics.elidedText(rest + QStringLiteral("…"), Qt::ElideRight, box.width());
        if (!lines.last().endsWith(QStringLiteral("…"))) lines.last() += QStringLiteral("…");
        layout.elided = true;
    }
    layout.lines = lines;
    return layout;
}

}  // namespace varnoki::draw
