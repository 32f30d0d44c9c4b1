#pragma once

// The serial ports a pupil can pick from: those present on the machine, USB adapters (where the
// board's cable usually goes) first, each with what the system says it is. Where ports are numbered
// (COM1, COM2 … on Windows) a bare number typed or picked means that port, as it always has.

#include <QString>
#include <vector>

namespace varnoki::download {

struct PresentPort {
    QString name;  // what opening takes: "ttyUSB0", "COM3"
    QString description;
    QString manufacturer;
    bool usb = false;
};

struct PortChoice {
    QString name;
    QString label;  // what the port box shows
};

// What QSerialPortInfo finds now.
std::vector<PresentPort> PresentPorts();

// USB adapters first, then the rest, each group in natural name order (ttyS2 before ttyS10). With
// `numberedPorts`, COM1 to COM8 follow for those not present, so the old numbers stay pickable.
std::vector<PortChoice> PortChoices(std::vector<PresentPort> present, bool numberedPorts);

// The port meant by what was typed into the box: the text without surrounding blanks, and with
// `numberedPorts` a number 1 to 8 as COM1 to COM8.
QString PortFromTyped(const QString& typed, bool numberedPorts);

// True where serial ports are COM1, COM2 …
bool PortsAreNumbered();

}  // namespace varnoki::download
