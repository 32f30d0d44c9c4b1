/*
 * Builds the four palette groups once, with captions converted to Big5, and lists a group's kinds
 * from the kind table in their order field.
 */
#include "core/chart/catalogue.h"

#include <algorithm>
#include <array>
#include <utility>

#include "core/text/big5.h"

namespace varnoki::chart {
namespace {

constexpr std::array<std::pair<int, const char*>, 4> kGroupCaptions{{
    {kActionGroup, "執行模塊"},
    {kSensorGroup, "傳感器模塊"},
    {kControlGroup, "控制模塊"},
    {kProgramGroup, "程序模塊"},
}};

std::vector<PaletteGroup> BuildGroups() {
    std::vector<PaletteGroup> groups;
    for (const auto& [index, caption] : kGroupCaptions) groups.push_back(PaletteGroup{index, text::Big5(caption)});
    return groups;
}

}  // namespace

std::span<const PaletteGroup> PaletteGroups() {
    // Built on first call only; the returned span stays valid for the rest of the run.
    static const std::vector<PaletteGroup> groups = BuildGroups();
    return groups;
}

std::vector<const KindRow*> KindsOfGroup(int group) {
    std::vector<const KindRow*> members;
    for (const KindRow& row : KindRows())
        if (row.group == group) members.push_back(&row);
    // A stable sort, so kinds with equal order keep their kind-table order.
    std::stable_sort(members.begin(), members.end(),
                     [](const KindRow* a, const KindRow* b) { return a->order < b->order; });
    return members;
}

}  // namespace varnoki::chart
