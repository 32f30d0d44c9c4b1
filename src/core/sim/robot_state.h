#pragma once

// Everything a running program can change or read on the robot, as plain data: where the robot is
// and how its wheels turn, the lamps, pins, servos, voice and tune, the 26 variables, and the sensor
// inputs that the person sets while it runs. The simulator window only draws this.

#include <array>
#include <cstdint>
#include <vector>

namespace varnoki::sim {

inline constexpr int kPortCount = 4;  // A to D
inline constexpr int kServoCount = 5;
inline constexpr int kSwitchCount = 5;  // PC0 to PC4
inline constexpr int kAnalogCount = 8;  // ADC0 to ADC7
inline constexpr int kVariableCount = 26;
inline constexpr int kWheelFull = 255;
inline constexpr int kServoMax = 18;
inline constexpr int kAnalogMax = 1023;

struct Sensors {
    std::array<bool, kSwitchCount> switches{};  // read as 1 or 0 by PC0 ... PC4
    bool mic = false;
    bool pcx = false;
    std::array<int, kAnalogCount> analog{};  // 0 ... 1023
    // The level the outside world puts on each pin; only pins set as inputs by DDRx read it.
    std::array<std::uint8_t, kPortCount> pinInputs{};
};

struct Pose {
    double x = 0;         // millimetres, east
    double y = 0;         // millimetres, north
    double heading = 90;  // degrees counter-clockwise from east; the robot starts facing north
};

struct Note {
    int pitch;     // 1 (low 1) ... 22 (top 1); 0 is a rest
    int quarters;  // length in quarter beats
    double hertz;  // 0 for a rest
};

struct RobotState {
    Pose pose;
    int wheelLeft = 0;  // -255 ... 255
    int wheelRight = 0;
    std::int64_t timeMicros = 0;  // simulated time since the start

    int led = 7;                                        // one bit per lamp PB0, PB1, PB2; a set bit is a dark lamp
    std::array<std::uint8_t, kPortCount> ddr{};         // a set bit is an output pin
    std::array<std::uint8_t, kPortCount> port{};        // levels of the output pins
    std::array<int, kServoCount> servo{9, 9, 9, 9, 9};  // 0 ... 18
    int servoSpeed = 1;                                 // 1 (slow) ... 5 (fast)
    int voice = -1;                                     // the last phrase asked for; -1 before any
    int key = 0;                                        // pitch range of the tunes, 0 ... 7

    std::vector<Note> tune;      // of the last PLAY
    std::int64_t tuneStart = 0;  // the simulated time that PLAY began
    int noteIndex = -1;          // the note sounding now, -1 when none

    std::array<std::int16_t, kVariableCount> variables{};
    Sensors sensors;

    // What x=PINx reads: output pins give back their own level, input pins what the outside sets.
    std::uint8_t PinLevels(int portIndex) const {
        const auto d = ddr[portIndex];
        return static_cast<std::uint8_t>((port[portIndex] & d) | (sensors.pinInputs[portIndex] & ~d));
    }
};

}  // namespace varnoki::sim
