#include "draw/chart_glance.h"

#include <algorithm>
#include <functional>

#include "core/chart/parameter_text.h"

namespace varnoki::draw {
namespace {

// Lanes nearest the chain go to the shortest links, so a loop inside a loop stays inside it; each
// link takes the first lane where it meets no other link's rows.
std::vector<LanedLink> AssignLanes(const std::vector<codegen::FlowLink>& links, int& laneCount) {
    std::vector<LanedLink> laned;
    laned.reserve(links.size());
    for (const codegen::FlowLink& link : links) laned.push_back({link, 0});
    const auto span = [](const codegen::FlowLink& link) {
        return std::pair(std::min(link.from, link.to), std::max(link.from, link.to));
    };
    std::vector<LanedLink*> order;
    for (LanedLink& entry : laned)
        if (!entry.link.missing) order.push_back(&entry);
    std::stable_sort(order.begin(), order.end(), [&](const LanedLink* a, const LanedLink* b) {
        const auto [aTop, aBottom] = span(a->link);
        const auto [bTop, bBottom] = span(b->link);
        return aBottom - aTop < bBottom - bTop;
    });
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> lanes;
    for (LanedLink* entry : order) {
        const auto [top, bottom] = span(entry->link);
        const auto free = [&](const auto& lane) {
            return std::none_of(lane.begin(), lane.end(),
                                [&](const auto& used) { return top <= used.second && used.first <= bottom; });
        };
        const auto lane = std::find_if(lanes.begin(), lanes.end(), free);
        entry->lane = static_cast<int>(lane - lanes.begin());
        if (lane == lanes.end())
            lanes.push_back({{top, bottom}});
        else
            lane->emplace_back(top, bottom);
    }
    laneCount = static_cast<int>(lanes.size());
    return laned;
}

std::size_t RecordHash(const chart::BlockEntry& block) {
    return std::hash<std::string_view>{}(block.record) ^ static_cast<std::size_t>(block.shapeCode);
}

// Everything the glance is made from: the blocks, their kinds and records, in chain order.
std::size_t Fingerprint(const std::vector<chart::BlockEntry>& blocks) {
    std::size_t hash = blocks.size();
    const auto mix = [&](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    for (const chart::BlockEntry& block : blocks) {
        mix(std::hash<chart::ObjectId>{}(block.object));
        mix(RecordHash(block));
    }
    return hash;
}

}  // namespace

const ChartGlance& GlanceOf(const chart::Chart& chart) {
    thread_local ChartGlance glance;
    thread_local std::optional<std::size_t> fingerprint;
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    const std::size_t now = Fingerprint(blocks);
    if (fingerprint == now) return glance;
    std::unordered_map<chart::ObjectId, ChartGlance::Parameter> parameters;
    parameters.reserve(blocks.size());
    for (const chart::BlockEntry& block : blocks) {
        const std::size_t record = RecordHash(block);
        const auto known = glance.parameters.find(block.object);
        if (known != glance.parameters.end() && known->second.record == record)
            parameters.emplace(block.object, std::move(known->second));
        else
            parameters.emplace(block.object,
                               ChartGlance::Parameter{record, chart::ParameterText(block.shapeCode, block.record)});
    }
    glance.parameters = std::move(parameters);
    glance.links = AssignLanes(codegen::FindFlowLinks(blocks), glance.laneCount);
    fingerprint = now;
    return glance;
}

}  // namespace varnoki::draw
