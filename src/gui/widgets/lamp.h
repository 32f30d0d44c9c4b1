#pragma once

#include <QWidget>

namespace varnoki::gui {

// A round indicator lamp, lit in lime or dark in teal; a click on it, or the space bar while it has the
// focus, is reported, not acted on.
class Lamp : public QWidget {
    Q_OBJECT
public:
    explicit Lamp(QWidget* parent = nullptr);

    bool IsLit() const { return lit_; }
    void SetLit(bool lit);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool lit_ = true;
    bool pressed_ = false;
};

}  // namespace varnoki::gui
