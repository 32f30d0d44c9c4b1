#include "core/codegen/statements.h"

#include <stdexcept>

#include "core/chart/kind_table.h"
#include "core/codegen/statement_line.h"

namespace varnoki::codegen {
namespace {

// Reads a block's fields by the rules of its kind, so escaped texts come unescaped.
class Fields {
public:
    Fields(const chart::KindRow& kindRow, const chart::Record& record) : spec_(kindRow), record_(record) {}

    int Integer(std::string_view name) const { return std::get<int>(Read(name)); }
    std::string Number(std::string_view name) const { return std::to_string(Integer(name)); }
    std::string Text(std::string_view name) const { return std::get<std::string>(Read(name)); }
    bool Switch(std::string_view name) const { return std::get<bool>(Read(name)); }
    // The field's text exactly as the record holds it, whatever its rule.
    std::string Raw(std::string_view name) const { return record_.ReadText(name); }

    std::string Letter(std::string_view name) const { return std::string(1, chart::VariableLetter(Integer(name))); }

private:
    chart::FieldValue Read(std::string_view name) const {
        const chart::FieldEntry* field = spec_.Field(name);
        if (!field) throw std::logic_error("statement reads a field its kind does not have");
        return chart::ReadField(record_, *field);
    }

    const chart::KindRow& spec_;
    const chart::Record& record_;
};

// Drive and turn blocks: two directions, each either running on ("FDX") or for the wait time
// ("FD " + wait, the wait copied as text). Any other mode gives the empty statement.
std::string MotionStatement(const Fields& fields, std::string_view first, std::string_view second) {
    const int mode = fields.Integer("mode");
    if (mode < 0 || mode > 3) return {};
    const std::string word(mode % 2 == 0 ? first : second);
    return mode < 2 ? word + "X" : word + " " + fields.Raw("wait");
}

std::string StopStatement(const Fields& fields) {
    switch (fields.Integer("mode")) {
        case 0:
            return "STX";
        case 1:
            return "MOTOR 0,0";
        default:
            return {};
    }
}

std::string SwitchSensorSource(int index) {
    if (index >= 0 && index <= 4) return "PC" + std::to_string(index);
    if (index == 5) return "MIC";
    return "PCX";
}

// The statements of one block kind. No default: a kind added to the enumeration is named here by
// the compiler until it has its statement.
std::vector<std::string> KindStatements(chart::Kind kind, const Fields& f) {
    using enum chart::Kind;
    switch (kind) {
        case Drive:
            return {MotionStatement(f, "FD", "BK")};
        case Turn:
            return {MotionStatement(f, "LT", "RT")};
        case StartMotors:
            return {"MOTOR " + f.Number("motorL") + "," + f.Number("motorR")};
        case StopMotors:
            return {StopStatement(f)};
        case Delay:
            return {"WAIT " + f.Number("wait")};
        case Melody: {
            std::vector<std::string> melody;
            if (f.Switch("keycmd")) melody.push_back("KEY " + f.Number("key"));
            melody.push_back("PLAY " + f.Text("content"));
            return melody;
        }
        case LoopHead:
            return {"FOR " + f.Letter("var") + "=1 TO " + f.Number("times")};
        case LoopTail:
            return {"NEXT " + f.Letter("var")};
        case Label:
            return {"label: " + f.Text("label")};
        case Jump:
            return {"GOTO label: " + f.Text("label")};
        case ConditionalJump:
            return {"IF " + f.Text("condition") + " THEN label: " + f.Text("label")};
        case End:
            return {"END"};
        case Led:
            return {"LED " + f.Number("led")};
        case PortDirection:
            return {"DDR" + f.Letter("ddr") + " " + f.Number("data")};
        case PortInput:
            return {f.Letter("var") + "=PIN" + f.Letter("port")};
        case PortOutput:
            return {"PORT" + f.Letter("port") + " " + f.Number("data")};
        case Servo:
            return {"SERVOE " + f.Number("data1") + "," + f.Number("data2") + "," + f.Number("data3") + "," +
                    f.Number("data4") + "," + f.Number("data5") + "," + f.Number("speed")};
        case Expression:
            return {f.Text("command")};
        case SwitchSensor:
            return {f.Letter("var") + "=" + SwitchSensorSource(f.Integer("index"))};
        case AnalogSensor:
            return {f.Letter("var") + "=ADC" + f.Number("index")};
        case SubroutineStart:
            return {"sub: " + f.Text("sub")};
        case SubroutineEnd:
            return {"RETURN"};
        case Call:
            return {"GOSUB sub: " + f.Text("sub")};
        case Voice:
            return {"VOICEX " + f.Number("index")};
    }
    // Not reached: KindOfShape gives the named kinds only.
    return {};
}

}  // namespace

std::vector<std::string> MakeStatements(int shapeCode, const chart::Record& record) {
    const std::optional<chart::Kind> kind = chart::KindOfShape(shapeCode);
    if (!kind) return {};
    std::vector<std::string> lines = KindStatements(*kind, Fields(chart::RowOf(*kind), record));
    for (std::string& line : lines) line = QuoteStatement(line);
    return lines;
}

std::vector<std::string> MakeStatements(int shapeCode, std::string_view recordText) {
    const std::optional<chart::Kind> kind = chart::KindOfShape(shapeCode);
    if (!kind) return {};
    const chart::KindRow* kindRow = &chart::RowOf(*kind);
    // Kinds whose statement is fixed (program end, subroutine end) need not read their record at
    // all, so a damaged record there does not stop the generation.
    if (!kindRow->HasFields()) return MakeStatements(shapeCode, chart::Record(xml::Element{}));
    return MakeStatements(shapeCode, chart::Record::Parse(recordText));
}

}  // namespace varnoki::codegen
