#pragma once

// The object names of the parts of the box that offers copies of unsaved charts back, for the code
// that makes them and the tests that find them.

namespace varnoki::gui::names {

inline constexpr char kRecoveryCopiesList[] = "RecoveryCopiesList";
inline constexpr char kRecoveryRestoreButton[] = "RecoveryRestoreButton";
inline constexpr char kRecoveryDiscardButton[] = "RecoveryDiscardButton";
inline constexpr char kRecoveryLaterButton[] = "RecoveryLaterButton";

}  // namespace varnoki::gui::names

namespace varnoki::gui {
using namespace names;
}  // namespace varnoki::gui
