/*
 * Builds a block's tooltip. The text is MakeStatements's lines for the block, each unquoted,
 * converted from Big5 to Unicode and joined with " / ". A melody block gets a second line of
 * numbered musical notation built from its record's key and content children. An Error raised
 * while making statements or reading the record turns the whole summary into a fixed message
 * saying the record cannot be read.
 */
#include "core/codegen/block_summary.h"

#include <QStringList>

#include "core/chart/kind_table.h"
#include "core/chart/melody_notes.h"
#include "core/codegen/statement_line.h"
#include "core/codegen/statements.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::codegen {
namespace {

constexpr QChar kDotBelow(0x0323);
constexpr QChar kDotAbove(0x0307);
constexpr QChar kTwoDotsAbove(0x0308);
// Seven notes make one octave of numbered notation.
constexpr int kOctave = 7;

int HexValue(char digit) {
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    return -1;
}

QString NoteDigit(int range, char pitchDigit) {
    const int position = HexValue(pitchDigit);
    if (position == 0) return QStringLiteral("0");
    // The pitch digit's hex value counts up from the range's base. A value of 0 is a rest and
    // never reaches this line.
    const int pitch = range + position;
    // The Offers test comes before the octave is used to index kMarks.
    if (position < 0 || !chart::melody::Offers(range, pitch)) return QStringLiteral("?");
    // The octave picks the mark and the remainder gives the digit 1 to 7. Pitch 3 gives octave 0,
    // digit "3" with a dot below; pitch 9 gives octave 1, plain "2"; pitch 15 gives octave 2, "1"
    // with a dot above.
    const int octave = (pitch - 1) / kOctave;
    QString digit = QString::number((pitch - 1) % kOctave + 1);
    static constexpr QChar kMarks[] = {kDotBelow, QChar(), kDotAbove, kTwoDotsAbove};
    if (!kMarks[octave].isNull()) digit += kMarks[octave];
    return digit;
}

}  // namespace

QString MelodyDigits(int range, std::string_view content) {
    QStringList digits;
    // Content holds two characters per note, and only the first of each pair is read as the pitch.
    // A trailing odd character is ignored: "81A1C1" reads '8', 'A' and 'C'.
    for (std::size_t at = 0; at + 2 <= content.size(); at += 2) digits << NoteDigit(range, content[at]);
    return digits.join(QLatin1Char(' '));
}

QString StatementSummary(int shapeCode, std::string_view recordText) {
    try {
        QStringList statements;
        for (const std::string& line : MakeStatements(shapeCode, recordText))
            statements << text::Big5ToUnicode(text::Big5View(UnquoteLine(line)));
        QString summary = statements.join(QStringLiteral(" / "));
        if (chart::KindOfShape(shapeCode) == chart::Kind::Melody) {
            const chart::Record record = chart::Record::Parse(recordText);
            // A missing key passes -1 as the range.
            const QString digits = MelodyDigits(record.ReadInteger("key", -1), record.ReadText("content"));
            // Content shorter than one pair gives no digits and so no second line.
            if (!digits.isEmpty()) summary += QStringLiteral("\n簡譜：") + digits;
        }
        return summary;
    } catch (const Error&) {
        return QStringLiteral("參數記錄無法讀取");
    }
}

}  // namespace varnoki::codegen
