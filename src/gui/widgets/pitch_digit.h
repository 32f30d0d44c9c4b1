#pragma once

#include <QWidget>

namespace varnoki::gui {

// A digit of numbered musical notation: the plain digit for the middle octave, a dot below for the
// low one, a dot above for the high one and two dots above for the note over it.
class PitchDigit : public QWidget {
    Q_OBJECT
public:
    enum class Octave { Low, Middle, High, Top };

    PitchDigit(int digit, Octave octave, QWidget* parent = nullptr);

    int Digit() const { return digit_; }
    // Dots above the digit (positive) or below it (negative).
    int Dots() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int digit_;
    Octave octave_;
};

}  // namespace varnoki::gui
