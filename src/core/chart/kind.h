#pragma once

// The block kinds by name. The values are the numbers stored in documents and shape codes
// (576 + kind); 7 and 8 were never placeable and have no name.

namespace varnoki::chart {

enum class Kind {
    Drive = 1,
    Turn,
    StartMotors,
    StopMotors,
    Delay,
    Melody,
    LoopHead = 9,
    LoopTail,
    Label,
    Jump,
    ConditionalJump,
    End,
    Led,
    PortDirection,
    PortInput,
    PortOutput,
    Servo,
    Expression,
    SwitchSensor,
    AnalogSensor,
    SubroutineStart,
    SubroutineEnd,
    Call,
    Voice,
};

// The number documents, records and the clipboard store for a kind.
inline constexpr int NumberOf(Kind kind) { return static_cast<int>(kind); }

}  // namespace varnoki::chart
