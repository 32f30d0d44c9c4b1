#include "draw/chart_glance.h"

#include <algorithm>
#include <functional>

#include "core/chart/parameter_text.h"

namespace varnoki::draw {
namespace {

// Links of one kind to one target share a lane, joining it like branches of one line: ten calls of
// one subroutine make one lane, not ten. Lanes nearest the chain go to the shortest spans, so a loop
// inside a loop stays inside it; each span takes the first lane where it meets no other span's rows.
std::vector<LanedLink> AssignLanes(const std::vector<codegen::FlowLink>& links, int& laneCount) {
    struct Span {
        std::size_t to;
        codegen::LinkKind kind;
        std::size_t top, bottom;
        std::vector<std::size_t> members;  // indices into the links
    };
    std::vector<Span> spans;
    for (std::size_t i = 0; i < links.size(); ++i) {
        const codegen::FlowLink& link = links[i];
        if (link.missing) continue;
        const auto shared = std::find_if(
            spans.begin(), spans.end(), [&](const Span& span) { return span.to == link.to && span.kind == link.kind; });
        const std::size_t top = std::min(link.from, link.to), bottom = std::max(link.from, link.to);
        if (shared == spans.end()) {
            spans.push_back({link.to, link.kind, top, bottom, {i}});
        } else {
            shared->top = std::min(shared->top, top);
            shared->bottom = std::max(shared->bottom, bottom);
            shared->members.push_back(i);
        }
    }
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Span& a, const Span& b) { return a.bottom - a.top < b.bottom - b.top; });
    std::vector<LanedLink> laned;
    laned.reserve(links.size());
    for (const codegen::FlowLink& link : links) laned.push_back({link, 0});
    std::vector<std::vector<std::pair<std::size_t, std::size_t>>> lanes;
    for (const Span& span : spans) {
        const auto free = [&](const auto& lane) {
            return std::none_of(lane.begin(), lane.end(),
                                [&](const auto& used) { return span.top <= used.second && used.first <= span.bottom; });
        };
        const auto lane = std::find_if(lanes.begin(), lanes.end(), free);
        const int number = static_cast<int>(lane - lanes.begin());
        if (lane == lanes.end())
            lanes.push_back({{span.top, span.bottom}});
        else
            lane->emplace_back(span.top, span.bottom);
        for (const std::size_t member : span.members) laned[member].lane = number;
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
