/*
 * Makes the short text that describes a block's parameters, chosen by kind from the fields of its
 * record. Fields pairs a kind's row with a record and reads named fields by their rule, formatting
 * them as decimal numbers, as Big5 text turned into Unicode, or as a variable letter. The
 * shape-code overload passes over non-blocks and kinds without fields, and turns an Error while
 * parsing into an empty text.
 */
#include "core/chart/parameter_text.h"

#include "core/chart/kind_table.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::chart {
namespace {

class Fields {
public:
    Fields(const KindRow& row, const Record& record) : row_(row), record_(record) {}

    // The name must be one of the row's Integer fields, since the Field result is dereferenced and
    // std::get<int> is applied.
    int Integer(std::string_view name) const { return std::get<int>(ReadField(record_, *row_.Field(name))); }
    QString Number(std::string_view name) const { return QString::number(Integer(name)); }
    QString Text(std::string_view name) const {
        return text::Big5ToUnicode(text::Big5View(std::get<std::string>(ReadField(record_, *row_.Field(name)))));
    }
    // For example, 0 gives "A", and a missing field (-1) gives "@".
    QString Letter(std::string_view name) const {
        return text::Big5ToUnicode(text::Big5View(std::string(1, VariableLetter(Integer(name)))));
    }

private:
    const KindRow& row_;
    const Record& record_;
};

// Modes 0 and 1 run on in the first or the second direction, 2 and 3 for the wait time.
QString Motion(const Fields& f, const char* first, const char* second, bool firstIsPlain) {
    // For example, Drive mode 2 with wait 500 gives "500", and Turn mode 3 with wait 200 gives the
    // second direction followed by " 200". A missing mode (-1) gives an empty text.
    const int mode = f.Integer("mode");
    if (mode < 0 || mode > 3) return {};
    const QString direction = QString::fromUtf8(mode % 2 == 0 ? first : second);
    if (mode < 2) return direction;
    // Driving forward for a time is what the block is mostly used for: the time alone says it.
    if (mode == 2 && firstIsPlain) return f.Number("wait");
    return direction + QLatin1Char(' ') + f.Number("wait");
}

QString Arrow(const QString& label) { return QStringLiteral("→ ") + label; }

}  // namespace

QString ParameterText(Kind kind, const Record& record) {
    // The kind must have a row in the table, because RowOf does not check.
    const Fields f(RowOf(kind), record);
    using enum Kind;
    switch (kind) {
        case Drive:
            return Motion(f, "前進", "后退", true);
        case Turn:
            return Motion(f, "左轉", "右轉", false);
        case StartMotors:
            return QStringLiteral("左 %1 右 %2").arg(f.Number("motorL"), f.Number("motorR"));
        case StopMotors:
            // Any mode other than 0 or 1, including a missing one, shows nothing.
            switch (f.Integer("mode")) {
                case 0:
                    return QStringLiteral("直行轉向");
                case 1:
                    return QStringLiteral("啟動電機");
                default:
                    return {};
            }
        case Delay:
            return f.Number("wait");
        case Melody:
            return f.Text("content");
        case LoopHead:
            // For example, times 5 and var 2 give "×5 (C)".
            return QStringLiteral("×%1 (%2)").arg(f.Number("times"), f.Letter("var"));
        case LoopTail:
            return QStringLiteral("(%1)").arg(f.Letter("var"));
        case Jump:
            return Arrow(f.Text("label"));
        case ConditionalJump:
            return f.Text("condition") + QLatin1Char(' ') + Arrow(f.Text("label"));
        case Led:
            return f.Number("led");
        case PortDirection:
            return f.Letter("ddr") + QLatin1Char(' ') + f.Number("data");
        case PortInput:
            return QStringLiteral("%1=PIN%2").arg(f.Letter("var"), f.Letter("port"));
        case PortOutput:
            return f.Letter("port") + QLatin1Char(' ') + f.Number("data");
        case Servo:
            return QStringLiteral("%1,%2,%3,%4,%5 (%6)")
                .arg(f.Number("data1"), f.Number("data2"), f.Number("data3"), f.Number("data4"), f.Number("data5"),
                     f.Number("speed"));
        case SwitchSensor: {
            const int index = f.Integer("index");
            // Indices 0..4 name PC0..PC4 and 5 names MIC; any other value, including -1 for a
            // missing field, shows PCX.
            const QString source = index >= 0 && index <= 4 ? QStringLiteral("PC%1").arg(index)
                                   : index == 5             ? QStringLiteral("MIC")
                                                            : QStringLiteral("PCX");
            return f.Letter("var") + QLatin1Char('=') + source;
        }
        case AnalogSensor:
            return QStringLiteral("%1=ADC%2").arg(f.Letter("var"), f.Number("index"));
        case Label:
        case End:
        case Expression:
        case SubroutineStart:
        case SubroutineEnd:
        case Call:
        case Voice:
            // These kinds show no parameter text here.
            return {};
    }
    return {};
}

QString ParameterText(int shapeCode, std::string_view recordText) {
    const std::optional<Kind> kind = KindOfShape(shapeCode);
    // Terminals, insertion points and kinds without fields return empty before any parsing.
    if (!kind || !RowOf(*kind).HasFields()) return {};
    try {
        return ParameterText(*kind, Record::Parse(recordText));
    } catch (const Error&) {
        // A damaged record has no parameter to show; the chart check names it.
        return {};
    }
}

}  // namespace varnoki::chart
