#pragma once

// The object names of the simulator window's parts, for the code that makes them and for the tests
// that find them.

namespace varnoki::gui {

inline constexpr char kSimulatorWindow[] = "SimulatorWindow";
inline constexpr char kFloorView[] = "FloorView";      // the robot on its floor
inline constexpr char kOutputsView[] = "OutputsView";  // lamps, pins, servos, voice and tune
inline constexpr char kSimulatorStatus[] = "SimulatorStatus";
inline constexpr char kVariablesLabel[] = "VariablesLabel";

// The row of controls above the floor.
inline constexpr char kRunButton[] = "RunButton";
inline constexpr char kPauseButton[] = "PauseButton";
inline constexpr char kStepButton[] = "StepButton";
inline constexpr char kStopButton[] = "StopButton";
inline constexpr char kBreakpointButton[] = "BreakpointButton";
inline constexpr char kSpeedBox[] = "SpeedBox";
inline constexpr char kTimeUnitBox[] = "TimeUnitBox";

inline constexpr char kSoundSwitch[] = "SoundSwitch";
inline constexpr char kSoundNote[] = "SoundNote";  // sound is heard at ×1 only

// The sensors, in the order the robot reads them: the switches PC0 to PC4, MIC and PCX, and the
// sliders ADC0 to ADC7.
inline constexpr const char* kSensorSwitches[] = {"SensorPC0", "SensorPC1", "SensorPC2", "SensorPC3",
                                                  "SensorPC4", "SensorMIC", "SensorPCX"};
inline constexpr const char* kAnalogSensorSliders[] = {"SensorADC0", "SensorADC1", "SensorADC2", "SensorADC3",
                                                       "SensorADC4", "SensorADC5", "SensorADC6", "SensorADC7"};

}  // namespace varnoki::gui
