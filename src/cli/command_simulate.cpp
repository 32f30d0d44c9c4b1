// varnoki-cli simulate CHART.lcs [--steps N] [--time MS] [--unit MS] [--set INPUT=VALUE ...]

#include <QRegularExpression>
#include <cstdio>
#include <limits>

#include "cli/cli.h"
#include "core/document/chart_program.h"
#include "core/error.h"
#include "core/sim/interpreter.h"
#include "core/text/big5.h"

namespace varnoki::cli {
namespace {

// This is the statement limit used when --steps is not given.
constexpr std::uint64_t kDefaultSteps = 10'000;
// This is the simulated-time limit in milliseconds used when --time is not given.
constexpr std::int64_t kDefaultMillis = 60'000;

// Each line gets its own LF and is written to stdout as UTF-8.
void Out(const QString& line) { std::fputs(qUtf8Printable(line + u'\n'), stdout); }

// Converts microseconds to milliseconds with one decimal: 12345 µs gives "12.3".
QString Millis(std::int64_t micros) { return QString::number(static_cast<double>(micros) / 1000.0, 'f', 1); }

// Gives eight binary digits padded with zeros: 5 gives "00000101".
QString Bits(std::uint8_t value) { return QStringLiteral("%1").arg(value, 8, 2, QLatin1Char('0')); }

// "PC0=1", "ADC3=512", "PINB=240": what the sensors read during the whole run.
bool SetInput(sim::Sensors& sensors, const QString& setting) {
    // Accepted names are PC0 to PC4, MIC, PCX, ADC0 to ADC7 and PINA to PIND, in any case. They
    // must be followed by '=' and decimal digits only, so a sign never matches.
    static const QRegularExpression form(QStringLiteral("^(PC[0-4]|MIC|PCX|ADC[0-7]|PIN[A-D])=(\\d+)$"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(setting);
    if (!match.hasMatch()) return false;
    const QString name = match.captured(1).toUpper();
    // A number too large for int comes out as 0, since 0 is what toInt returns when it fails.
    const int value = match.captured(2).toInt();
    // The index comes from the last character: a digit gives its own value (ADC3 gives 3), and a
    // letter gives its place counted from A (PINB gives 1). For MIC and PCX the index is computed
    // but not used.
    const int digit = name.back().isDigit() ? name.back().digitValue() : name.back().unicode() - 'A';
    // PCX also starts with "PC", so it is excluded here and handled on its own line below.
    if (name.startsWith(u"PC") && name != u"PCX") sensors.switches[static_cast<std::size_t>(digit)] = value != 0;
    if (name == u"MIC") sensors.mic = value != 0;
    if (name == u"PCX") sensors.pcx = value != 0;
    // Analog values above sim::kAnalogMax are clipped to it.
    if (name.startsWith(u"ADC")) sensors.analog[static_cast<std::size_t>(digit)] = std::min(value, sim::kAnalogMax);
    // The value becomes port B's input byte for PINB=240; it is cast to 8 bits.
    if (name.startsWith(u"PIN")) sensors.pinInputs[static_cast<std::size_t>(digit)] = static_cast<std::uint8_t>(value);
    return true;
}

// Any stop reason other than Ended, Failed or StepLimit falls to the default branch and is
// reported as the time limit.
QString Outcome(sim::StopReason reason, const sim::Interpreter& run, std::uint64_t steps, std::int64_t millis) {
    switch (reason) {
        case sim::StopReason::Ended:
            return QStringLiteral("程序執行完畢");
        case sim::StopReason::Failed:
            // This expects LastFailure to be set whenever the run stopped with Failed.
            return QString::fromStdString(run.LastFailure()->Text());
        case sim::StopReason::StepLimit:
            return QStringLiteral("執行了 %1 個語句，停下（--steps）").arg(steps);
        default:
            return QStringLiteral("到了 %1 ms，停下（--time）").arg(millis);
    }
}

void PrintState(sim::Interpreter& run) {
    const sim::RobotState& s = run.State();
    Out(QStringLiteral("時間 %1 ms，執行了 %2 個語句").arg(Millis(s.timeMicros)).arg(run.Steps()));
    Out(QStringLiteral("位置 x=%1 mm y=%2 mm，方向 %3 度，輪速 左 %4 右 %5")
            .arg(s.pose.x, 0, 'f', 1)
            .arg(s.pose.y, 0, 'f', 1)
            .arg(s.pose.heading, 0, 'f', 1)
            .arg(s.wheelLeft)
            .arg(s.wheelRight));
    // A set LED bit reads as dark and a clear bit as lit, so led = 0b110 shows PB0 lit and PB1 and
    // PB2 dark.
    const auto lamp = [&](int bit) { return (s.led >> bit) & 1 ? QStringLiteral("暗") : QStringLiteral("亮"); };
    Out(QStringLiteral("發光二極管 PB0 %1，PB1 %2，PB2 %3").arg(lamp(0), lamp(1), lamp(2)));
    // One line is printed per port, lettered from A: DDR, PORT and the levels PinLevels reports,
    // each as eight bits.
    for (int p = 0; p < sim::kPortCount; ++p) {
        const auto i = static_cast<std::size_t>(p);
        Out(QStringLiteral("端口 %1：DDR %2，PORT %3，PIN %4")
                .arg(QChar('A' + p), Bits(s.ddr[i]), Bits(s.port[i]), Bits(s.PinLevels(p))));
    }
    Out(QStringLiteral("舵機 %1 %2 %3 %4 %5，速度 %6")
            .arg(s.servo[0])
            .arg(s.servo[1])
            .arg(s.servo[2])
            .arg(s.servo[3])
            .arg(s.servo[4])
            .arg(s.servoSpeed));
    // A negative voice is shown as none.
    Out(QStringLiteral("語音 %1，音域 %2，最後的樂曲 %3 個音")
            .arg(s.voice < 0 ? QStringLiteral("（沒有）") : QString::number(s.voice))
            .arg(s.key)
            .arg(s.tune.size()));
    QStringList variables;
    // Variables are named by letters from A, one for each index.
    for (int v = 0; v < sim::kVariableCount; ++v)
        variables << QStringLiteral("%1=%2").arg(QChar('A' + v)).arg(s.variables[static_cast<std::size_t>(v)]);
    Out(QStringLiteral("變量 ") + variables.join(u' '));
}

}  // namespace

int RunSimulate(const QStringList& args) {
    QCommandLineParser parser;
    const QCommandLineOption steps("steps", QStringLiteral("最多執行的語句數（默認 10000）"), "N");
    const QCommandLineOption time("time", QStringLiteral("最多模擬的時間，毫秒（默認 60000）"), "MS");
    const QCommandLineOption unit("unit", QStringLiteral("WAIT 和定時動作的時間單位，毫秒（默認 1）"), "MS");
    const QCommandLineOption set("set", QStringLiteral("傳感器的值，例如 PC0=1、ADC3=512、PINB=240；可以多次"),
                                 "INPUT=VALUE");
    const QCommandLineOption quiet("quiet", QStringLiteral("不列出執行過的語句，只列最後的狀態"));
    parser.addOptions({steps, time, unit, set, quiet});
    if (auto exit = ParseArguments(parser, args)) return *exit;
    if (parser.positionalArguments().size() != 1) return BadUsage(args.first(), QStringLiteral("需要一個流程圖文件"));

    bool ok = true;
    // ok stays true when the option is absent, so only a value actually given can fail here.
    const qulonglong maxSteps = parser.isSet(steps) ? parser.value(steps).toULongLong(&ok) : kDefaultSteps;
    if (!ok) return BadUsage(args.first(), QStringLiteral("--steps 要是正整數"));
    const qlonglong millis = parser.isSet(time) ? parser.value(time).toLongLong(&ok) : kDefaultMillis;
    // The upper bound keeps millis * 1000, the limit in microseconds passed to RunUntil, within
    // int64.
    if (!ok || millis < 0 || millis > std::numeric_limits<std::int64_t>::max() / 1000)
        return BadUsage(args.first(), QStringLiteral("--time 要是正整數（毫秒）"));
    sim::SimOptions options;
    if (parser.isSet(unit)) {
        const double unitMillis = parser.value(unit).toDouble(&ok);
        if (!ok || unitMillis < 0.001 || unitMillis > 1000)
            return BadUsage(args.first(), QStringLiteral("--unit 要在 0.001 到 1000 毫秒之間"));
        // Converts milliseconds to whole microseconds, rounded to the nearest: 0.5 ms gives 500
        // µs.
        options.unitMicros = static_cast<std::int64_t>(unitMillis * 1000 + 0.5);
    }

    std::vector<std::string> lines;
    try {
        // The chart is first turned into program text, which LoadProgram then reads. An unreadable
        // chart exits 2.
        lines = document::ProgramTextOfChartFile(parser.positionalArguments().first());
    } catch (const Error& error) {
        PrintError(QStringLiteral("varnoki-cli simulate：%1").arg(QString::fromUtf8(error.what())));
        return kBadUsage;
    }
    // The options, including the time unit, are fixed when the interpreter is built, before any
    // input is set.
    sim::Interpreter run(sim::LoadProgram(lines), options);
    // Settings are applied in command-line order, so a later --set for the same input overrides an
    // earlier one. Any setting that does not parse ends with a usage error before the program
    // runs.
    for (const QString& setting : parser.values(set)) {
        if (!SetInput(run.Inputs(), setting))
            return BadUsage(args.first(), QStringLiteral("看不懂 --set %1").arg(setting));
    }
    if (!parser.isSet(quiet)) {
        // For each executed statement, the callback looks the line up in run.Code() by the index
        // it is given. It then prints the time, the line number and the statement decoded from
        // Big5.
        run.SetTrace([&run](std::size_t index, std::int64_t micros) {
            const sim::ProgramLine& line = run.Code().lines[index];
            Out(QStringLiteral("%1 ms  %2  %3")
                    .arg(Millis(micros), 9)
                    .arg(line.number, 5)
                    .arg(text::Big5ToUnicode(text::Big5View(line.statement))));
        });
    }
    // The run stops at whichever comes first: the program's end, a failure, maxSteps statements or
    // the time limit in microseconds.
    const sim::StopReason reason = run.RunUntil(millis * 1000, maxSteps);
    Out(QStringLiteral("結果：") + Outcome(reason, run, maxSteps, millis));
    PrintState(run);
    // Reaching the step or time limit still exits 0; only a program failure exits 1.
    return reason == sim::StopReason::Failed ? kFailed : kSuccess;
}

}  // namespace varnoki::cli
