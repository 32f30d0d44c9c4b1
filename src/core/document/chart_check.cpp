#include "core/document/chart_check.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/chart/kind_table.h"
#include "core/chart/record.h"
#include "core/codegen/name_lookup.h"
#include "core/document/document.h"
#include "core/document/keepable_values.h"
#include "core/error.h"
#include "core/text/big5.h"

namespace varnoki::document {
namespace {

using Name = codegen::NamedPlace;

struct Reference {
    std::string name;
    std::size_t position;
    chart::Kind kind;
};

QString Shown(std::string_view big5) { return text::Big5ToUnicode(text::Big5View(big5)); }

// A field of the block's kind, read by its rule: an escaped text comes unescaped.
chart::FieldValue FieldOf(const chart::KindRow& row, const chart::Record& record, std::string_view name) {
    return chart::ReadField(record, *row.Field(name));
}

std::string TextOf(const chart::KindRow& row, const chart::Record& record, std::string_view name) {
    return std::get<std::string>(FieldOf(row, record, name));
}

// The loop variable as the generator writes it: the letter 65 + var, wrapping within the byte.
char LoopLetter(const chart::KindRow& row, const chart::Record& record) {
    return chart::VariableLetter(std::get<int>(FieldOf(row, record, "var")));
}

// A statement typed in an expression that jumps or calls to a line number ("GOTO 40"). The check
// does not work out where a number leads, so with such a statement it calls no block unreachable.
bool JumpsToALineNumber(std::string_view command) {
    const std::string folded = text::FoldAsciiCase(text::Big5View(command)).bytes();
    for (const std::string_view word : {"goto", "gosub", "then"}) {
        for (std::size_t at = folded.find(word); at != std::string::npos; at = folded.find(word, at + 1)) {
            std::size_t next = at + word.size();
            while (next < folded.size() && (folded[next] == ' ' || folded[next] == '\t')) ++next;
            if (next < folded.size() && folded[next] >= '0' && folded[next] <= '9') return true;
        }
    }
    return false;
}

class Checker {
public:
    void Block(std::size_t position, chart::Kind kind, std::string_view recordText) {
        const chart::KindRow& row = chart::RowOf(kind);
        roles_.push_back(row.role);
        if (HoldsMarkupInValue(recordText)) {
            // Its values are not what was typed, so nothing more can be said about the block.
            Report(position, kind, "名稱或內容含有「<」，流程圖文件不能保存這個字符");
            flowKnown_ = false;
            return;
        }
        std::optional<chart::Record> record;
        try {
            record = chart::Record::Parse(recordText);
        } catch (const Error& e) {
            Report(position, kind, QString::fromUtf8("參數記錄無法讀取：%1").arg(QString::fromUtf8(e.what())));
            flowKnown_ = false;
            return;
        }
        switch (row.role) {
            case chart::Role::LoopHead:
                LoopHead(position, kind, LoopLetter(row, *record));
                break;
            case chart::Role::LoopTail:
                LoopTail(position, kind, LoopLetter(row, *record));
                break;
            case chart::Role::Label:
                labels_.push_back({TextOf(row, *record, "label"), position});
                break;
            case chart::Role::Jump:
            case chart::Role::ConditionalJump:
                jumps_.push_back({TextOf(row, *record, "label"), position, kind});
                break;
            case chart::Role::Expression: {
                // An expression that begins like a label or a subroutine is numbered as one.
                const std::string command = TextOf(row, *record, "command");
                if (command.starts_with("label: ")) labels_.push_back({command.substr(7), position});
                if (command.starts_with("sub: ")) subroutines_.push_back({command.substr(5), position});
                expressions_.push_back({command, position});
                break;
            }
            case chart::Role::SubroutineStart:
                subroutines_.push_back({TextOf(row, *record, "sub"), position});
                break;
            case chart::Role::Call:
                calls_.push_back({TextOf(row, *record, "sub"), position, kind});
                break;
            case chart::Role::Plain:
            case chart::Role::End:
            case chart::Role::SubroutineEnd:
                break;
        }
    }

    std::vector<Finding> Finish(const std::vector<chart::BlockEntry>& blocks) {
        for (const auto& [letter, position] : openLoops_) {
            Report(position, blocks[position - 1].Kind(),
                   QString::fromUtf8("循環頭 FOR %1 沒有循環尾").arg(QLatin1Char(letter)));
        }
        Definitions(labels_, blocks, "標號「%1」已在%2定義過，跳轉都會到那裡");
        Definitions(subroutines_, blocks, "子程序「%1」已在%2定義過，調用都會到那裡");
        References(jumps_, labels_, blocks, "跳轉到的標號「%1」沒有定義",
                   "標號「%1」會被當成先定義的標號「%2」（%3），跳轉到錯誤的地方");
        References(calls_, subroutines_, blocks, "調用的子程序「%1」沒有定義",
                   "子程序「%1」會被當成先定義的子程序「%2」（%3），調用到錯誤的地方");
        if (flowKnown_) NeverRun(blocks);
        std::stable_sort(findings_.begin(), findings_.end(),
                         [](const Finding& a, const Finding& b) { return a.position < b.position; });
        return std::move(findings_);
    }

private:
    void Report(std::size_t position, chart::Kind kind, const QString& problem) {
        findings_.push_back({position, kind, problem});
    }
    void Report(std::size_t position, chart::Kind kind, const char* problem) {
        Report(position, kind, QString::fromUtf8(problem));
    }

    void LoopHead(std::size_t position, chart::Kind kind, char letter) {
        const auto outer =
            std::find_if(openLoops_.begin(), openLoops_.end(), [&](const auto& open) { return open.first == letter; });
        if (outer != openLoops_.end()) {
            Report(position, kind,
                   QString::fromUtf8("循環變量 %1 已被外層第 %2 個模塊的循環頭使用，內層循環會改掉外層的計數")
                       .arg(QLatin1Char(letter))
                       .arg(outer->second));
        }
        openLoops_.push_back({letter, position});
    }

    void LoopTail(std::size_t position, chart::Kind kind, char letter) {
        const auto match = std::find_if(openLoops_.rbegin(), openLoops_.rend(),
                                        [&](const auto& open) { return open.first == letter; });
        if (match == openLoops_.rend()) {
            Report(position, kind,
                   QString::fromUtf8("循環尾 NEXT %1 前面沒有未結束的循環頭 FOR %1").arg(QLatin1Char(letter)));
            return;
        }
        if (match != openLoops_.rbegin()) {
            const auto& innermost = openLoops_.back();
            Report(position, kind,
                   QString::fromUtf8("循環尾 NEXT %1 與最近的循環頭 FOR %2（第 %3 個模塊）不配對，循環交錯了")
                       .arg(QLatin1Char(letter))
                       .arg(QLatin1Char(innermost.first))
                       .arg(innermost.second));
        }
        // The loops opened inside the one this tail closes are done with as well.
        openLoops_.erase(std::prev(match.base()), openLoops_.end());
    }

    void Definitions(const std::vector<Name>& names, const std::vector<chart::BlockEntry>& blocks, const char* twice) {
        std::unordered_map<std::string, std::size_t> first;
        for (const Name& name : names) {
            const auto [at, inserted] =
                first.try_emplace(text::FoldAsciiCase(text::Big5View(name.name)).bytes(), name.position);
            if (inserted) continue;
            const std::size_t earlier = at->second;
            Report(name.position, blocks[name.position - 1].Kind(),
                   QString::fromUtf8(twice).arg(Shown(name.name), BlockName(earlier, blocks[earlier - 1].Kind())));
        }
    }

    // A reference is taken by the first definition, in chain order, whose name begins it.
    void References(const std::vector<Reference>& references, const std::vector<Name>& names,
                    const std::vector<chart::BlockEntry>& blocks, const char* undefined, const char* taken) {
        for (const Reference& reference : references) {
            const Name* definition = codegen::TakerOf(reference.name, names);
            if (!definition) {
                Report(reference.position, reference.kind, QString::fromUtf8(undefined).arg(Shown(reference.name)));
            } else if (definition->name != reference.name) {
                Report(reference.position, reference.kind,
                       QString::fromUtf8(taken).arg(
                           Shown(reference.name), Shown(definition->name),
                           BlockName(definition->position, blocks[definition->position - 1].Kind())));
            }
        }
    }

    // The blocks after the first "結束程序" that no path from the first block reaches: the program
    // runs down to that block, so what lies below runs only where a jump or a call leads. One
    // finding for each unbroken run of them, since a forgotten subroutine is one mistake however
    // long it is.
    void NeverRun(const std::vector<chart::BlockEntry>& blocks) {
        const std::optional<std::vector<bool>> reached = Reached();
        if (!reached) return;
        const auto end = std::find(roles_.begin(), roles_.end(), chart::Role::End);
        for (auto position = static_cast<std::size_t>(end - roles_.begin()) + 2; position <= blocks.size();) {
            if ((*reached)[position]) {
                ++position;
                continue;
            }
            std::size_t last = position;
            while (last < blocks.size() && !(*reached)[last + 1]) ++last;
            const QString before = text::Big5ToUnicode(chart::RowOf(blocks[position - 2].Kind()).caption);
            Report(position, blocks[position - 1].Kind(),
                   last == position
                       ? QString::fromUtf8("「%1」之後的這個模塊永遠不會執行，沒有跳轉或調用會到這裡").arg(before)
                       : QString::fromUtf8("「%1」之後的 %2 個模塊（到第 %3 個模塊為止）永遠不會執行，"
                                           "沒有跳轉或調用會到這裡")
                             .arg(before)
                             .arg(last - position + 1)
                             .arg(last));
            position = last + 1;
        }
    }

    // For each position from 1, whether the board can come to it from the first block; nullopt when
    // an expression jumps to a line number. A call is taken to come back, and a loop tail only goes
    // back to blocks its head reached already, so neither adds a way in.
    std::optional<std::vector<bool>> Reached() const {
        std::vector<std::vector<std::size_t>> targets(roles_.size() + 1);
        const auto add = [&](const Reference& reference, const std::vector<Name>& names) {
            if (const Name* definition = codegen::TakerOf(reference.name, names))
                targets[reference.position].push_back(codegen::NumberedPosition(*definition, names));
        };
        for (const Reference& jump : jumps_) add(jump, labels_);
        for (const Reference& call : calls_) add(call, subroutines_);
        // A statement typed in an expression gets the number of any definition whose statement it
        // holds after its first two bytes, as the generator replaces them.
        for (const Name& expression : expressions_) {
            if (JumpsToALineNumber(expression.name)) return std::nullopt;
            for (const auto& [names, prefix] : {std::pair{&labels_, "label: "}, std::pair{&subroutines_, "sub: "}}) {
                for (const Name& name : *names) {
                    const std::size_t at = expression.name.find(prefix + name.name);
                    if (at != std::string::npos && at >= 2)
                        targets[expression.position].push_back(codegen::NumberedPosition(name, *names));
                }
            }
        }

        std::vector<bool> reached(roles_.size() + 2);
        std::vector<std::size_t> next{1};
        while (!next.empty()) {
            const std::size_t position = next.back();
            next.pop_back();
            if (position > roles_.size() || reached[position]) continue;
            reached[position] = true;
            if (GoesOn(roles_[position - 1])) next.push_back(position + 1);
            next.insert(next.end(), targets[position].begin(), targets[position].end());
        }
        return reached;
    }

    // Whether the board can go on from a block of this role to the next block.
    static bool GoesOn(chart::Role role) {
        using enum chart::Role;
        switch (role) {
            case Jump:
            case End:
            case SubroutineEnd:
                return false;
            case Plain:
            case LoopHead:
            case LoopTail:
            case Label:
            case ConditionalJump:
            case SubroutineStart:
            case Call:
            case Expression:
                return true;
        }
        return true;
    }

    std::vector<Finding> findings_;
    std::vector<chart::Role> roles_;  // of every block, in chain order
    bool flowKnown_ = true;           // every record could be read
    std::vector<std::pair<char, std::size_t>> openLoops_;
    std::vector<Name> labels_;
    std::vector<Name> subroutines_;
    std::vector<Reference> jumps_;
    std::vector<Reference> calls_;
    std::vector<Name> expressions_;  // the statement as typed
};

}  // namespace

QString Finding::Text() const { return QString::fromUtf8("%1：%2").arg(BlockName(position, kind), problem); }

std::vector<Finding> CheckChart(const chart::Chart& chart) {
    const std::vector<chart::BlockEntry> blocks = chart.Blocks();
    Checker checker;
    for (std::size_t i = 0; i < blocks.size(); ++i) checker.Block(i + 1, blocks[i].Kind(), blocks[i].record);
    return checker.Finish(blocks);
}

}  // namespace varnoki::document
