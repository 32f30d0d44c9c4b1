#pragma once

// The object names of the help window's parts, for the code that makes them and the tests that find
// them.

namespace varnoki::gui::names {

inline constexpr char kHelpWindow[] = "HelpWindow";
inline constexpr char kHelpSearch[] = "HelpSearch";
inline constexpr char kHelpContents[] = "HelpContents";
inline constexpr char kHelpBrowser[] = "HelpBrowser";

}  // namespace varnoki::gui::names

namespace varnoki::gui {
using namespace names;
}  // namespace varnoki::gui
