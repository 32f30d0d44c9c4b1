#pragma once

#include <array>

#include "gui/dialogs/parameter_dialog.h"

class QLabel;
class QScrollBar;

namespace varnoki::gui {

inline constexpr char kServoDialogName[] = "ServoDialog";            // FormServo
inline constexpr char kServoChannel1Name[] = "ServoChannel1Name";    // LabelName1
inline constexpr char kServoChannel2Name[] = "ServoChannel2Name";    // LabelName2
inline constexpr char kServoChannel3Name[] = "ServoChannel3Name";    // LabelName3
inline constexpr char kServoChannel4Name[] = "ServoChannel4Name";    // LabelName4
inline constexpr char kServoChannel5Name[] = "ServoChannel5Name";    // LabelName5
inline constexpr char kServoChannel1Bar[] = "ServoChannel1Bar";      // ScrollBar1
inline constexpr char kServoChannel2Bar[] = "ServoChannel2Bar";      // ScrollBar2
inline constexpr char kServoChannel3Bar[] = "ServoChannel3Bar";      // ScrollBar3
inline constexpr char kServoChannel4Bar[] = "ServoChannel4Bar";      // ScrollBar4
inline constexpr char kServoChannel5Bar[] = "ServoChannel5Bar";      // ScrollBar5
inline constexpr char kServoChannel1Value[] = "ServoChannel1Value";  // LabelVal1
inline constexpr char kServoChannel2Value[] = "ServoChannel2Value";  // LabelVal2
inline constexpr char kServoChannel3Value[] = "ServoChannel3Value";  // LabelVal3
inline constexpr char kServoChannel4Value[] = "ServoChannel4Value";  // LabelVal4
inline constexpr char kServoChannel5Value[] = "ServoChannel5Value";  // LabelVal5
inline constexpr char kServoSpeedLabel[] = "ServoSpeedLabel";        // LabelSpeed
inline constexpr char kServoSpeedBar[] = "ServoSpeedBar";            // ScrollBarSpeed
inline constexpr char kServoSlowLabel[] = "ServoSlowLabel";          // LabelSlow
inline constexpr char kServoFastLabel[] = "ServoFastLabel";          // LabelFast
inline constexpr char kServoSpeedValue[] = "ServoSpeedValue";        // LabelSpdVal

// By channel, 1 to 5 from the left.
inline constexpr const char* kServoChannelBars[] = {kServoChannel1Bar, kServoChannel2Bar, kServoChannel3Bar,
                                                    kServoChannel4Bar, kServoChannel5Bar};
inline constexpr const char* kServoChannelValues[] = {kServoChannel1Value, kServoChannel2Value, kServoChannel3Value,
                                                      kServoChannel4Value, kServoChannel5Value};

// Servos: five channel bars (0..18) and a speed bar (1 slow .. 5 fast), each with a label that shows
// its position.
class ServoDialog : public ParameterDialog {
    Q_OBJECT
public:
    ServoDialog(Prompts& prompts, QWidget* parent);

private:
    static constexpr int kChannels = 5;

    // Shared by the five channel bars: the bar's tag is its channel, whose value label it writes.
    void ChannelMoved(QScrollBar* bar);
    void SpeedMoved();

    QScrollBar* speed_;
    QLabel* speedValue_;
    std::array<QLabel*, kChannels> values_{};  // by channel
};

}  // namespace varnoki::gui
