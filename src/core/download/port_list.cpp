/*
 * Lists serial ports for the port box. It reads them from QSerialPortInfo and sorts USB adapters
 * first, then by name with the trailing number compared as a number. It labels each one, and where
 * ports are numbered it appends COM1 to COM8 for those absent. PortFromTyped maps typed text to a
 * port name by the same numbering.
 */
#include "core/download/port_list.h"

#include <QRegularExpression>
#include <QSerialPortInfo>
#include <algorithm>

namespace varnoki::download {
namespace {

constexpr int kNumberedPorts = 8;

// "ttyS10" -> ("ttyS", 10), so that names sort as people count.
std::pair<QString, int> NaturalKey(const QString& name) {
    // The lazy prefix leaves every trailing digit to the number: "ttyUSB10" gives ("ttyUSB", 10);
    // a name without trailing digits keeps its whole text with -1.
    static const QRegularExpression trailingNumber(QStringLiteral("^(.*?)(\\d+)$"));
    const QRegularExpressionMatch match = trailingNumber.match(name);
    if (!match.hasMatch()) return {name, -1};
    return {match.captured(1), match.captured(2).toInt()};
}

QString Label(const PresentPort& port) {
    QString about = port.description;
    // The description is preferred; the manufacturer is used only when the description is empty,
    // and the bare name when both are.
    if (about.isEmpty()) about = port.manufacturer;
    return about.isEmpty() ? port.name : QStringLiteral("%1（%2）").arg(port.name, about);
}

}  // namespace

std::vector<PresentPort> PresentPorts() {
    std::vector<PresentPort> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
        ports.push_back({info.portName(), info.description(), info.manufacturer(), info.hasVendorIdentifier()});
    return ports;
}

std::vector<PortChoice> PortChoices(std::vector<PresentPort> present, bool numberedPorts) {
    std::sort(present.begin(), present.end(), [](const PresentPort& a, const PresentPort& b) {
        // Of two ports differing in USB, the USB one sorts first.
        if (a.usb != b.usb) return a.usb;
        return NaturalKey(a.name) < NaturalKey(b.name);
    });
    std::vector<PortChoice> choices;
    for (const PresentPort& port : present) choices.push_back({port.name, Label(port)});
    if (numberedPorts) {
        for (int number = 1; number <= kNumberedPorts; ++number) {
            const QString name = QStringLiteral("COM%1").arg(number);
            // Checked against every present port, so a COM3 that exists is not listed twice.
            const bool listed =
                std::any_of(present.begin(), present.end(), [&](const PresentPort& port) { return port.name == name; });
            if (!listed) choices.push_back({name, name});
        }
    }
    return choices;
}

QString PortFromTyped(const QString& typed, bool numberedPorts) {
    const QString text = typed.trimmed();
    bool isNumber = false;
    // " 3 " is trimmed to "3" and becomes COM3 when ports are numbered; "0", "9" or any other text
    // stays as typed.
    const int number = text.toInt(&isNumber);
    if (numberedPorts && isNumber && number >= 1 && number <= kNumberedPorts)
        return QStringLiteral("COM%1").arg(number);
    return text;
}

bool PortsAreNumbered() {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

}  // namespace varnoki::download
