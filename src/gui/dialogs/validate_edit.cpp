#include "gui/dialogs/validate_edit.h"

#include <QRegularExpressionValidator>
#include <algorithm>
#include <optional>

namespace varnoki::gui {
namespace {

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

}  // namespace

ValidateEdit::ValidateEdit(int minimum, int maximum, QWidget* parent)
    : QLineEdit(parent), minimum_(minimum), maximum_(maximum) {
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[-+]?[0-9]*")), this));
}

int ValidateEdit::Value() const {
    return static_cast<int>(std::clamp<qlonglong>(TypedNumber(text()).value_or(0), minimum_, maximum_));
}

void ValidateEdit::SetValue(int value) {
    setText(QString::number(std::clamp(value, minimum_, maximum_)));
    Commit();
}

void ValidateEdit::Commit() {
    const std::optional<qlonglong> typed = TypedNumber(text());
    if (typed && (*typed < minimum_ || *typed > maximum_)) setText(QString::number(Value()));
    if (text() == committed_) return;
    committed_ = text();
    emit valueChanged(Value());
}

void ValidateEdit::focusOutEvent(QFocusEvent* event) {
    Commit();
    QLineEdit::focusOutEvent(event);
}

}  // namespace varnoki::gui
