#pragma once

#include <QComboBox>

namespace varnoki::gui {

// The serial ports present on the machine, listed afresh each time the box opens, the
// port that last took a download picked when it is there. A device path typed into it is taken as
// it stands.
class PortBox : public QComboBox {
    Q_OBJECT
public:
    explicit PortBox(QWidget* parent = nullptr);

    // Lists the ports present now, keeping what is picked or typed.
    void Refresh();
    // The port picked or typed; empty when there is none.
    QString Port() const;
    // Remembers `port` as the one that worked, for the next run of the program.
    static void Remember(const QString& port);

    void showPopup() override;
};

}  // namespace varnoki::gui
