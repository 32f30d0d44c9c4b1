// Transfers through a pseudo-terminal against a board that misbehaves at random: each must end as
// its faults call for, within its time limit, and the transfers together leave no descriptor or
// thread behind.
//
// Only faults whose outcome is certain are drawn. The board's own frames may arrive damaged (the
// host asks again), but its one-byte answers never are: a damaged accept makes the host send again a
// frame the board already took, and with no sequence number the board would take it as the next one.
//
// Each run draws its faults from a seed. By default the fixed seeds below run, one test each, so that
// a fault in the host fails the same way every time; VARNOKI_CHAOS_SEED runs one seed instead (a
// number, or "random" for a new one, printed so that a failing run can be repeated).
// VARNOKI_CHAOS_TRANSFERS sets how many transfers a seed draws (50 by default);
// tests/core/download/chaos_soak.sh runs 1000 from a random seed.

#include <gtest/gtest.h>

#include <QDir>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "core/download/exchange.h"
#include "core/download/frame.h"
#include "core/download/transfer_engine.h"
#include "pty_board.h"
#include "qt_application.h"

using namespace varnoki::download;
using namespace varnoki::download::testing;
using namespace std::chrono_literals;

namespace {

// Long enough that a loaded machine does not pass for a silent board.
constexpr auto kTimeout = 1000ms;
// Where the board is meant to fall silent, a slow answer before that changes nothing: the outcome is
// the same, so the wait can be short.
constexpr auto kSilentTimeout = 300ms;

struct Chaos {
    BoardFaults faults;
    qsizetype length = 0;
    // The host gives up while the board is silent: on the progress line of the last step the board
    // answered (or, with a board silent from the start, soon after the start).
    bool cancelWhileSilent = false;
    // The board answers no sooner than a real line would carry the bytes: late, but in time.
    bool lateAnswers = false;
};

int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

// What the host must see, walking the steps in the order the board takes them.
TransferResult Expected(const Chaos& chaos) {
    const BoardFaults& f = chaos.faults;
    const bool rejectsAll = f.rejectSends >= kFrameAttempts;
    const bool damagesAll = f.corruptReplies >= kFrameAttempts;
    const TransferResult silent = chaos.cancelWhileSilent ? TransferResult::Cancelled : TransferResult::BoardSilent;
    if (f.silentAfterStep == 0) return silent;
    if (rejectsAll) return TransferResult::FrameRejected;
    if (f.silentAfterStep == 1) return silent;
    if (damagesAll) return TransferResult::BadBoardFrame;
    if (f.silentAfterStep == 2) return silent;
    // Header taken; its answer was already covered by rejectsAll.
    if (f.silentAfterStep == 3) return silent;
    if (f.refuseGoAhead) return TransferResult::NoGoAhead;
    if (BlockCount(chaos.length) == 0) return TransferResult::Succeeded;
    if (f.silentAfterStep == 4) return silent;
    if (f.hangUpAfterBlock > 0) return TransferResult::PortFailed;
    return TransferResult::Succeeded;
}

Chaos Draw(std::mt19937& random) {
    auto pick = [&random](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    Chaos chaos;
    chaos.length = pick(0, 5) == 0 ? 0 : pick(1, 200);  // up to four blocks: each costs a pause of 50 ms
    // Retries that still succeed, in both directions, on most transfers.
    chaos.faults.rejectSends = pick(0, 2) == 0 ? 0 : pick(1, kFrameAttempts - 1);
    chaos.faults.corruptReplies = pick(0, 2) == 0 ? 0 : pick(1, kFrameAttempts - 1);
    chaos.lateAnswers = pick(0, 3) == 0;
    const int blocks = BlockCount(chaos.length);
    switch (pick(0, 7)) {
        case 0:
            chaos.faults.rejectSends = kFrameAttempts;
            break;
        case 1:
            chaos.faults.corruptReplies = kFrameAttempts;
            break;
        case 2:
            chaos.faults.refuseGoAhead = true;
            break;
        case 3:
            chaos.faults.silentAfterStep = pick(0, 4);
            break;
        case 4:
            chaos.faults.silentAfterStep = pick(0, 4);
            chaos.cancelWhileSilent = true;
            break;
        case 5:
            // Cut off in the middle of a block, never after the last one.
            if (blocks >= 2) chaos.faults.hangUpAfterBlock = pick(1, blocks - 1);
            break;
        default:
            break;  // only the retries, if any
    }
    // A board silent only after the last step answered everything.
    if (chaos.cancelWhileSilent && Expected({chaos.faults, chaos.length}) != TransferResult::BoardSilent)
        chaos.cancelWhileSilent = false;
    return chaos;
}

std::string Describe(const Chaos& chaos) {
    const BoardFaults& f = chaos.faults;
    return QStringLiteral(
               "length %1, rejectSends %2, corruptReplies %3, refuseGoAhead %4, silentAfterStep %5, "
               "hangUpAfterBlock %6, cancelWhileSilent %7, lateAnswers %8")
        .arg(chaos.length)
        .arg(f.rejectSends)
        .arg(f.corruptReplies)
        .arg(f.refuseGoAhead)
        .arg(f.silentAfterStep)
        .arg(f.hangUpAfterBlock)
        .arg(chaos.cancelWhileSilent)
        .arg(chaos.lateAnswers)
        .toStdString();
}

// What a drawn transfer puts to the test. Retries up to the very last attempt are among them: a host
// that gives up one attempt early fails only those.
std::set<std::string> KindsOf(const Chaos& chaos) {
    const BoardFaults& f = chaos.faults;
    const TransferResult expected = Expected(chaos);
    std::set<std::string> kinds{"outcome " + std::to_string(static_cast<int>(expected))};
    const bool opens = f.silentAfterStep != 0;
    const bool boardReplies = opens && f.silentAfterStep != 1 && f.rejectSends < kFrameAttempts;
    if (opens && f.rejectSends == kFrameAttempts - 1) kinds.insert("a frame taken at the last attempt");
    if (boardReplies && f.corruptReplies == kFrameAttempts - 1) kinds.insert("a reply intact at the last attempt");
    if (expected == TransferResult::BoardSilent || expected == TransferResult::Cancelled)
        kinds.insert("silent after step " + std::to_string(f.silentAfterStep) +
                     (chaos.cancelWhileSilent ? ", cancelled" : ""));
    if (expected == TransferResult::Succeeded) {
        if (chaos.length == 0) kinds.insert("an empty program");
        if (chaos.lateAnswers) kinds.insert("late answers");
    }
    return kinds;
}

// Fixed seeds, each drawing every kind of fault within the usual 50 transfers (checked below, since
// what a seed draws depends on the standard library's distributions).
constexpr std::uint32_t kSeeds[] = {214, 320, 627};
constexpr int kTransfers = 50;

std::set<std::string> EveryKind() {
    std::set<std::string> kinds{"a frame taken at the last attempt", "a reply intact at the last attempt",
                                "an empty program", "late answers"};
    for (TransferResult result : {TransferResult::Succeeded, TransferResult::NoGoAhead, TransferResult::BoardSilent,
                                  TransferResult::FrameRejected, TransferResult::BadBoardFrame,
                                  TransferResult::PortFailed, TransferResult::Cancelled})
        kinds.insert("outcome " + std::to_string(static_cast<int>(result)));
    for (int step = 0; step <= 4; ++step) {
        kinds.insert("silent after step " + std::to_string(step));
        kinds.insert("silent after step " + std::to_string(step) + ", cancelled");
    }
    return kinds;
}

std::vector<std::uint32_t> SeedsToRun() {
    const QByteArray chosen = qgetenv("VARNOKI_CHAOS_SEED");
    if (chosen == "random") return {std::random_device{}() & 0x7fffffff};
    if (!chosen.isEmpty()) return {chosen.toUInt()};
    return {std::begin(kSeeds), std::end(kSeeds)};
}

qsizetype Entries(const char* folder) {
    return QDir(QString::fromLatin1(folder)).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System).size();
}

struct TransferRun {
    std::optional<TransferOutcome> outcome;
    std::chrono::steady_clock::duration took{};
};

TransferRun Transfer(const Chaos& chaos, const QByteArray& image, const QString& device,
                     std::chrono::milliseconds timeout) {
    TransferEngine engine;
    TransferRun run;
    QEventLoop loop;
    const QString cancelLine = QString::number(chaos.faults.silentAfterStep);
    QObject::connect(&engine, &TransferEngine::progress, [&](const QString& line) {
        if (chaos.cancelWhileSilent && line == cancelLine) engine.Cancel();
    });
    QObject::connect(&engine, &TransferEngine::finished, [&](const TransferOutcome& outcome) {
        run.outcome = outcome;
        loop.quit();
    });
    QTimer::singleShot(30s, &loop, &QEventLoop::quit);
    if (chaos.cancelWhileSilent && chaos.faults.silentAfterStep == 0)
        QTimer::singleShot(20ms, &engine, [&engine] { engine.Cancel(); });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(engine.Start(image, device, timeout));
    loop.exec();
    run.took = std::chrono::steady_clock::now() - started;
    return run;
}

}  // namespace

class ChaosSeed : public ::testing::TestWithParam<std::uint32_t> {};

TEST(ChaosSeeds, EachDrawsEveryKindOfFault) {
    for (const std::uint32_t seed : kSeeds) {
        std::mt19937 random(seed);
        std::set<std::string> drawn;
        for (int n = 0; n < kTransfers; ++n) drawn.merge(KindsOf(Draw(random)));
        std::vector<std::string> missing;
        std::ranges::set_difference(EveryKind(), drawn, std::back_inserter(missing));
        EXPECT_EQ(missing, std::vector<std::string>{}) << "seed " << seed;
    }
}

TEST_P(ChaosSeed, RandomFaultsEndAsTheyShouldInTimeAndLeaveNothingBehind) {
    Application();
    const int transfers = EnvNumber("VARNOKI_CHAOS_TRANSFERS", kTransfers);
    const std::uint32_t seed = GetParam();
    std::printf("chaos: %d transfers, VARNOKI_CHAOS_SEED=%u\n", transfers, seed);
    std::fflush(stdout);  // seen even if the run never ends
    std::mt19937 random(seed);

    // One transfer first, so that what Qt sets up once for good is not counted as left behind.
    {
        PtyBoard board(FastBoard());
        Transfer({}, CountingImage(10), board.Device(), kTimeout);
    }
    const qsizetype descriptors = Entries("/proc/self/fd");
    const qsizetype threads = Entries("/proc/self/task");

    std::map<TransferResult, int> seen;
    auto longest = std::chrono::steady_clock::duration::zero();
    for (int n = 1; n <= transfers; ++n) {
        const Chaos chaos = Draw(random);
        const QByteArray image = CountingImage(chaos.length);
        const TransferResult expected = Expected(chaos);
        BoardOptions options = FastBoard(chaos.faults);
        options.wireSpeed = chaos.lateAnswers;
        PtyBoard board(options);
        const auto timeout = expected == TransferResult::BoardSilent ? kSilentTimeout : kTimeout;
        const TransferRun run = Transfer(chaos, image, board.Device(), timeout);
        const std::string what = "transfer " + std::to_string(n) + ": " + Describe(chaos);
        ASSERT_TRUE(run.outcome.has_value()) << what << ": did not end";
        EXPECT_EQ(static_cast<int>(run.outcome->result), static_cast<int>(expected))
            << what << ": " << run.outcome->message.toStdString();
        const auto deadline = ExchangeFloor(chaos.length) + timeout;
        EXPECT_LE(run.took, deadline + 1s) << what;
        longest = std::max(longest, run.took);
        // Where the board ends on its own, what it took; elsewhere it would wait for a host that has
        // given up, and is cut off instead.
        if (expected == TransferResult::Succeeded || expected == TransferResult::PortFailed) {
            const BoardSession& session = board.Session();
            const bool completed = expected == TransferResult::Succeeded;
            EXPECT_EQ(session.end, completed ? BoardSession::End::Completed : BoardSession::End::HangUp) << what;
            EXPECT_EQ(session.image, completed ? image : image.left(chaos.faults.hangUpAfterBlock * kBlockSize))
                << what;
            EXPECT_EQ(session.violations, std::vector<QString>{}) << what;
        }
        ++seen[run.outcome->result];
        if (::testing::Test::HasFailure()) break;
    }

    // A thread that has been joined may take a moment to leave the list; fewer than before is fine.
    for (int wait = 0; wait < 100 && Entries("/proc/self/task") > threads; ++wait) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Entries("/proc/self/fd"), descriptors) << "descriptors left open";
    EXPECT_LE(Entries("/proc/self/task"), threads) << "threads left running";
    std::printf("chaos: %lld descriptors and %lld threads before and after\n", static_cast<long long>(descriptors),
                static_cast<long long>(threads));
    std::printf("chaos: longest transfer %lld ms; outcomes:",
                static_cast<long long>(std::chrono::duration_cast<std::chrono::milliseconds>(longest).count()));
    for (const auto& [result, count] : seen) std::printf(" %d×%d", static_cast<int>(result), count);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Chaos, ChaosSeed, ::testing::ValuesIn(SeedsToRun()),
                         [](const ::testing::TestParamInfo<std::uint32_t>& info) {
                             return "Seed" + std::to_string(info.param);
                         });
