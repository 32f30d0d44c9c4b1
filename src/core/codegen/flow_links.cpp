/*
 * Finds the non-sequential links of a chain in one walk over the blocks. The walk reads records
 * only for blocks whose role matters and collects open loop heads, label and subroutine
 * definitions, and jump and call references. Each loop link is resolved as soon as its tail is
 * met. Each jump and call link is first pushed pointing at itself, then a second pass pairs the
 * non-loop links in order with the saved references. That pass resolves each one with TakerOf and
 * NumberedPosition, or marks it missing.
 */
#include "core/codegen/flow_links.h"

#include <algorithm>
#include <optional>

#include "core/chart/kind_table.h"
#include "core/codegen/name_lookup.h"
#include "core/codegen/reference_replacement.h"
#include "core/error.h"

namespace varnoki::codegen {
namespace {

// A jump or call waiting for resolution: the name it refers to, its block's index, and the kind of
// link it makes.
struct Reference {
    std::string name;
    std::size_t from;
    LinkKind kind;
};

// Assumes the kind's row has a field of this name that reads as text; otherwise the dereference or
// std::get fails.
std::string TextOf(const chart::KindRow& row, const chart::Record& record, std::string_view field) {
    return std::get<std::string>(chart::ReadField(record, *row.Field(field)));
}

// The loop's variable is stored as an integer field and compared as its letter.
char LoopLetter(const chart::KindRow& row, const chart::Record& record) {
    return chart::VariableLetter(std::get<int>(chart::ReadField(record, *row.Field("var"))));
}

}  // namespace

std::vector<FlowLink> FindFlowLinks(const std::vector<chart::BlockEntry>& blocks) {
    std::vector<FlowLink> links;
    std::vector<std::pair<char, std::size_t>> openLoops;
    std::vector<NamedPlace> labels, subroutines;
    std::vector<Reference> references;
    for (std::size_t at = 0; at < blocks.size(); ++at) {
        const chart::KindRow* row = &chart::RowOf(blocks[at].Kind());
        // Most blocks lead nowhere else and define nothing: their records need no reading.
        if (!row->HasFields() || row->role == chart::Role::Plain) continue;
        std::optional<chart::Record> record;
        try {
            record = chart::Record::Parse(blocks[at].record);
        } catch (const Error&) {
            // A block whose record cannot be parsed adds no link, no definition and no reference.
            continue;
        }
        switch (row->role) {
            case chart::Role::LoopHead:
                openLoops.emplace_back(LoopLetter(*row, *record), at);
                break;
            case chart::Role::LoopTail: {
                // Closes the innermost open loop on its variable, and the loops opened inside it.
                const char letter = LoopLetter(*row, *record);
                // The reverse search finds the innermost head on the same letter. With heads A at
                // 2 and B at 4, a tail on A at 7 links 7 to 2 and drops both entries, so B's head
                // is no longer open.
                const auto head = std::find_if(openLoops.rbegin(), openLoops.rend(),
                                               [&](const auto& open) { return open.first == letter; });
                // A tail with no open head on its letter adds no link.
                if (head == openLoops.rend()) break;
                links.push_back({at, head->second, LinkKind::Loop});
                // prev(head.base()) turns the reverse iterator into a forward one at the found
                // head itself, so the head is erased too.
                openLoops.erase(std::prev(head.base()), openLoops.end());
                break;
            }
            case chart::Role::Label:
                labels.push_back({TextOf(*row, *record, "label"), at});
                break;
            case chart::Role::Jump:
            case chart::Role::ConditionalJump:
                references.push_back({TextOf(*row, *record, "label"), at,
                                      row->role == chart::Role::Jump ? LinkKind::Jump : LinkKind::ConditionalJump});
                // The target stays equal to the source until the second pass; it keeps that value
                // when the link is missing.
                links.push_back({at, at, references.back().kind});
                break;
            case chart::Role::SubroutineStart:
                subroutines.push_back({TextOf(*row, *record, "sub"), at});
                break;
            case chart::Role::Call:
                references.push_back({TextOf(*row, *record, "sub"), at, LinkKind::Call});
                links.push_back({at, at, LinkKind::Call});
                break;
            case chart::Role::Expression: {
                // A statement typed to begin like a definition is numbered as one.
                const std::string command = TextOf(*row, *record, "command");
                // The two prefix tests are independent; the defined name is the command's text
                // after the prefix.
                if (command.starts_with(kLabelPrefix)) labels.push_back({command.substr(kLabelPrefix.size()), at});
                if (command.starts_with(kSubroutinePrefix))
                    subroutines.push_back({command.substr(kSubroutinePrefix.size()), at});
                break;
            }
            case chart::Role::Plain:
            case chart::Role::End:
            case chart::Role::SubroutineEnd:
                break;
        }
    }
    // The references wait for the whole chain, since a label may stand below its jump.
    auto reference = references.begin();
    for (FlowLink& link : links) {
        if (link.kind == LinkKind::Loop) continue;
        // Calls resolve among subroutine definitions, and both kinds of jump resolve among labels.
        const std::vector<NamedPlace>& names = link.kind == LinkKind::Call ? subroutines : labels;
        if (const NamedPlace* taker = TakerOf(reference->name, names))
            link.to = NumberedPosition(*taker, names);
        else
            link.missing = true;
        ++reference;
    }
    return links;
}

}  // namespace varnoki::codegen
