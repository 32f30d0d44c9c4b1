// The port box's list: the ports present, USB adapters first, and what a typed entry means.

#include <gtest/gtest.h>

#include <QStringList>

#include "core/download/port_list.h"

using namespace varnoki::download;

namespace {

QStringList Names(const std::vector<PortChoice>& choices) {
    QStringList names;
    for (const PortChoice& choice : choices) names << choice.name;
    return names;
}

}  // namespace

// The false second argument says ports are not numbered, so only the present ports appear. Those
// with the fourth field true come first, ttyACM0 ahead of ttyUSB1. The plain ports follow by their
// number, so ttyS2 comes before ttyS10 even though text order would put ttyS10 first.
TEST(PortChoices, UsbAdaptersFirstThenTheRestInTheOrderPeopleCount) {
    const std::vector<PresentPort> present = {
        {"ttyS10", "", "", false},
        {"ttyS2", "", "", false},
        {"ttyUSB1", "FT232R USB UART", "FTDI", true},
        {"ttyACM0", "", "Arduino", true},
    };
    const std::vector<PortChoice> choices = PortChoices(present, false);
    EXPECT_EQ(Names(choices), QStringList({"ttyACM0", "ttyUSB1", "ttyS2", "ttyS10"}));
    EXPECT_EQ(choices[0].label, QStringLiteral("ttyACM0（Arduino）")) << "the maker when there is no description";
    EXPECT_EQ(choices[1].label, QStringLiteral("ttyUSB1（FT232R USB UART）"));
    EXPECT_EQ(choices[2].label, QStringLiteral("ttyS2"));
    // An empty list of present ports gives an empty list of choices.
    EXPECT_TRUE(PortChoices({}, false).empty());
}

TEST(PortChoices, NumberedPortsStayPickableWhereTheyExist) {
    // With ports numbered, COM1 to COM8 that are not present are added after the present ones.
    // COM3 is present, so it comes first with its label and is not listed a second time.
    const std::vector<PortChoice> choices = PortChoices({{"COM3", "USB-SERIAL CH340", "", true}}, true);
    EXPECT_EQ(Names(choices), QStringList({"COM3", "COM1", "COM2", "COM4", "COM5", "COM6", "COM7", "COM8"}));
    EXPECT_EQ(choices[0].label, QStringLiteral("COM3（USB-SERIAL CH340）"));
}

TEST(PortFromTyped, ANumberMeansACommPortOnlyWherePortsAreNumbered) {
    const struct {
        const char* typed;
        bool numbered;
        const char* port;
    } cases[] = {
        {"1", true, "COM1"},
        {" 8 ", true, "COM8"},
        {"9", true, "9"},
        {"3", false, "3"},
        {"COM5", true, "COM5"},
        {" /dev/pts/3 ", false, "/dev/pts/3"},
        {"ttyUSB0", false, "ttyUSB0"},
        {"", false, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(PortFromTyped(c.typed, c.numbered), c.port) << c.typed;
}
