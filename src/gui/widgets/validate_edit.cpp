#include "gui/widgets/validate_edit.h"

#include <QLabel>
#include <QRegularExpression>
#include <QValidator>
#include <algorithm>
#include <functional>
#include <optional>

namespace varnoki::gui {
namespace {

constexpr int kHintMilliseconds = 5000;

// The typed number, saturated far beyond any bound so that a long run of digits still counts as
// "too big" rather than as no number at all; nullopt for a text that is no number.
std::optional<qlonglong> TypedNumber(const QString& text) {
    static const QRegularExpression kNumber(QStringLiteral("^\\s*([-+]?)([0-9]+)\\s*$"));
    const QRegularExpressionMatch match = kNumber.match(text);
    if (!match.hasMatch()) return std::nullopt;
    const QString digits = match.captured(2);
    bool fits = false;
    const qlonglong magnitude = digits.length() > 12 ? 0 : digits.toLongLong(&fits);
    const qlonglong value = fits ? magnitude : 1'000'000'000'000LL;
    return match.captured(1) == QLatin1String("-") ? -value : value;
}

// Keeps the digits of what is typed or pasted, and a minus in front where negative numbers are
// allowed, dropping everything else (rather than refusing a whole paste for one stray character)
// and telling `dropped` that it did.
class DigitsOnly : public QValidator {
public:
    DigitsOnly(bool minusAllowed, QObject* parent, std::function<void()> dropped)
        : QValidator(parent), minusAllowed_(minusAllowed), dropped_(std::move(dropped)) {}

    State validate(QString& input, int& position) const override {
        QString kept;
        int keptBeforeCursor = 0;
        for (qsizetype i = 0; i < input.size(); ++i) {
            const QChar c = input[i];
            const bool take = (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
                              (c == QLatin1Char('-') && minusAllowed_ && kept.isEmpty());
            if (!take) continue;
            kept += c;
            if (i < position) ++keptBeforeCursor;
        }
        if (kept.size() != input.size()) {
            input = kept;
            position = keptBeforeCursor;
            dropped_();
        }
        return kept.isEmpty() || kept == QLatin1String("-") ? Intermediate : Acceptable;
    }

private:
    bool minusAllowed_;
    std::function<void()> dropped_;
};

}  // namespace

ValidateEdit::ValidateEdit(int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum) {
    setValidator(new DigitsOnly(minimum < 0, this, [this] { ShowHint(); }));
    hintTimer_.setSingleShot(true);
    hintTimer_.setInterval(kHintMilliseconds);
    connect(&hintTimer_, &QTimer::timeout, this, &ValidateEdit::HideHint);
}

int ValidateEdit::Value() const {
    return static_cast<int>(std::clamp<qlonglong>(TypedNumber(text()).value_or(0), minimum_, maximum_));
}

void ValidateEdit::SetValue(int value) {
    setText(QString::number(std::clamp(value, minimum_, maximum_)));
    Commit();
}

void ValidateEdit::Commit() {
    // What is committed is what shows: a number beyond a bound is replaced by the bound itself.
    const std::optional<qlonglong> typed = TypedNumber(text());
    if (typed && (*typed < minimum_ || *typed > maximum_)) setText(QString::number(Value()));
    if (text() == committed_) return;
    committed_ = text();
    emit valueChanged(Value());
}

void ValidateEdit::focusOutEvent(QFocusEvent* event) {
    HideHint();
    Commit();
    QLineEdit::focusOutEvent(event);
}

void ValidateEdit::hideEvent(QHideEvent* event) {
    HideHint();
    QLineEdit::hideEvent(event);
}

// The hint hangs just below the edit, over whatever is there, in the colours of a tooltip; it lets
// the mouse through to the control it covers.
void ValidateEdit::ShowHint() {
    QWidget* dialog = window();
    if (!hint_ || hint_->parentWidget() != dialog) {
        delete hint_;
        hint_ = new QLabel(QStringLiteral("只能輸入整數。"), dialog);
        hint_->setObjectName(objectName() + QStringLiteral("Hint"));
        hint_->setAttribute(Qt::WA_TransparentForMouseEvents);
        hint_->setFrameStyle(QFrame::Box | QFrame::Plain);
        hint_->setMargin(2);
        hint_->setForegroundRole(QPalette::ToolTipText);
        hint_->setBackgroundRole(QPalette::ToolTipBase);
        hint_->setAutoFillBackground(true);
        hint_->adjustSize();
    }
    QPoint at = mapTo(dialog, QPoint(0, height() + 1));
    at.setX(std::clamp(at.x(), 0, std::max(0, dialog->width() - hint_->width())));
    hint_->move(at);
    hint_->raise();
    hint_->show();
    hintTimer_.start();
}

void ValidateEdit::HideHint() {
    hintTimer_.stop();
    if (hint_) hint_->hide();
}

}  // namespace varnoki::gui
