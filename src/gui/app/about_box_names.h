#pragma once

// The object names of the About box's parts, for the code that makes them and the tests that find
// them; the names of the program it replaces in the comments.

namespace varnoki::gui::names {

inline constexpr char kAboutBox[] = "AboutBox";              // FormAbout
inline constexpr char kAboutPicture[] = "AboutPicture";      // Image1
inline constexpr char kProductLabel[] = "ProductLabel";      // Label1
inline constexpr char kVersionLabel[] = "VersionLabel";      // Label2
inline constexpr char kPublisherLabel[] = "PublisherLabel";  // Label3
inline constexpr char kHomePageLink[] = "HomePageLink";      // Label4
inline constexpr char kLessonsLink[] = "LessonsLink";        // Label5
inline constexpr char kAboutOkButton[] = "AboutOkButton";    // Button1

}  // namespace varnoki::gui::names

namespace varnoki::gui {
using namespace names;
}  // namespace varnoki::gui
