// Where each loop tail, jump and call leads, found by the rules the program text is numbered by.

#include <gtest/gtest.h>

#include "core/chart/chart.h"
#include "core/chart/kind_table.h"
#include "core/codegen/flow_links.h"

using namespace varnoki;
using chart::FieldValue;
using codegen::FlowLink;
using codegen::LinkKind;

namespace {

// A non-empty damaged text is stored as the record in place of any fields; with neither, the block
// keeps the default record that AppendBlock gives it.
struct Block {
    chart::Kind kind;
    std::vector<FieldValue> fields;  // empty for the default record
    std::string damaged = {};        // a record text that replaces the fields
};

// Blocks are appended in list order, so the indices in the expected links are positions in the
// list.
std::vector<FlowLink> LinksOf(const std::vector<Block>& blocks) {
    chart::Chart chart;
    for (const Block& block : blocks) {
        const chart::ObjectId object = chart.AppendBlock(block.kind);
        const chart::KindRow& row = chart::RowOf(block.kind);
        if (!block.damaged.empty())
            chart.SetBlockRecord(object, block.damaged);
        else if (!block.fields.empty())
            chart.SetBlockRecord(object, chart::WriteFields(row, block.fields));
    }
    return codegen::FindFlowLinks(chart.Blocks());
}

// Each helper fills its kind's fields in record order; a loop head always counts 3, and a
// conditional jump always tests A>1.
Block Label(const char* name) { return {chart::Kind::Label, {std::string(name)}}; }
Block Jump(const char* name) { return {chart::Kind::Jump, {std::string(name)}}; }
Block IfJump(const char* name) { return {chart::Kind::ConditionalJump, {std::string("A>1"), std::string(name)}}; }
Block Head(int var) { return {chart::Kind::LoopHead, {3, var}}; }
Block Tail(int var) { return {chart::Kind::LoopTail, {var}}; }
Block Start(const char* name) { return {chart::Kind::SubroutineStart, {std::string(name)}}; }
Block Call(const char* name) { return {chart::Kind::Call, {std::string(name)}}; }
Block Expression(const char* command) { return {chart::Kind::Expression, {std::string(command)}}; }
Block Plain() { return {chart::Kind::Delay, {}}; }

}  // namespace

TEST(FlowLinks, EachKindOfLinkFindsItsTarget) {
    struct Case {
        const char* name;
        std::vector<Block> blocks;
        std::vector<FlowLink> links;
    };
    // Each expected link holds a source index, a target index and a kind, and one that finds no
    // target points back at its source with true as its fourth member. A tail pairs with the
    // nearest open head of its variable and closes every head opened after it, so an unpaired tail
    // gives no link at all. Names match in any letter case and the first definition wins, so the
    // earlier L1 answers a jump to L10. An expression beginning like a definition counts as one,
    // and an unreadable record is left out.
    const Case cases[] = {
        {"a loop tail goes back to its head", {Head(0), Plain(), Tail(0)}, {{2, 0, LinkKind::Loop}}},
        {"nested loops pair innermost first",
         {Head(0), Head(1), Tail(1), Tail(0)},
         {{2, 1, LinkKind::Loop}, {3, 0, LinkKind::Loop}}},
        {"the same variable inside pairs with the inner head",
         {Head(0), Head(0), Tail(0), Tail(0)},
         {{2, 1, LinkKind::Loop}, {3, 0, LinkKind::Loop}}},
        {"a tail closes the loops opened inside it", {Head(0), Head(1), Tail(0), Tail(1)}, {{2, 0, LinkKind::Loop}}},
        {"a tail without a head leads nowhere", {Tail(2), Plain()}, {}},
        {"a jump up and a conditional jump down",
         {Label("top"), Jump("top"), IfJump("end"), Label("end")},
         {{1, 0, LinkKind::Jump}, {2, 3, LinkKind::ConditionalJump}}},
        {"a call to its subroutine below", {Call("go"), Plain(), Start("go")}, {{0, 2, LinkKind::Call}}},
        {"a jump and a call that nothing answers",
         {Jump("nowhere"), Call("none"), Label("somewhere")},
         {{0, 0, LinkKind::Jump, true}, {1, 1, LinkKind::Call, true}}},
        {"a shorter name defined first takes the reference",
         {Label("L1"), Label("L10"), Jump("L10")},
         {{2, 0, LinkKind::Jump}}},
        {"a name defined twice in other letter case leads to the first",
         {Label("a"), Plain(), Label("A"), Jump("A")},
         {{3, 0, LinkKind::Jump}}},
        {"an expression that begins like a definition is one",
         {Jump("x"), Expression("label: x"), Call("s"), Expression("sub: s")},
         {{0, 1, LinkKind::Jump}, {2, 3, LinkKind::Call}}},
        {"a block whose record cannot be read is skipped",
         {Label("x"), {chart::Kind::Jump, {}, "<CtrlNode"}, Jump("x")},
         {{2, 0, LinkKind::Jump}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LinksOf(c.blocks), c.links);
    }
}
