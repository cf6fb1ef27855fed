// The register's speed against SQLite, side by side in one run, over a
// register at its size limit (32,767 assets):
//   - the depreciation schedule with its reconciliation, the movement report
//     with its disposal analysis and the journals, each written to a text
//     file as the File output does, against one SQLite SELECT over the same
//     rows computing prime-cost figures with printf formatting and ORDER BY;
//   - the index rebuild against CREATE INDEX on the same codes, alone and
//     inside the entity's transaction (journal and commit, flushed to disk);
//   - 8,000 assets added as the command line's add-asset adds them (one
//     batch in one transaction), against a second.
//   - whole processes, as a user runs them: `vardelin-cli list` against
//     `sqlite3 :memory: 'select 1'`, and the schedule command with its
//     reconciliation against the sqlite3 command running the same SELECT on
//     the database file.
// Prints the times and the ratios; the aims are schedule, movement and
// journals at most 0.5 of the query, the rebuild at most 3 times the index,
// `list` at most twice sqlite3's start and the schedule command at most 0.75
// of the sqlite3 command.
//
// In-process, each side is timed several times, alternating, and the best time counts,
// so a neighbour's burst on a shared machine spoils no single figure; the
// processor time of each side is printed beside its elapsed time. The text
// file goes to /dev/shm where there is one: the aim is the work of the
// program, and the output file's fsync on a shared disk can take seconds.
#include "bench_register.h"
#include "reports/journal_entries.h"
#include "reports/movement_report.h"
#include "reports/text_report_writer.h"
#include "store/size_file.h"
#include "store/transaction.h"

#include <fcntl.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

extern char** environ;

namespace vardelin {
namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

constexpr int kRounds = 5;
constexpr int kProcessRuns = 20;
constexpr int kAddedAssets = 8000;

double processorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Timing {
    double elapsed = 1e9;
    double processor = 1e9;
};

Timing timed(const std::function<void()>& work) {
    const double cpu = processorSeconds();
    const auto start = Clock::now();
    work();
    return {std::chrono::duration<double>(Clock::now() - start).count(), processorSeconds() - cpu};
}

void keepBest(Timing& best, const Timing& t) {
    best.elapsed = std::min(best.elapsed, t.elapsed);
    best.processor = std::min(best.processor, t.processor);
}

// The best of kRounds for each side, the two sides taking turns.
std::pair<Timing, Timing> bestOfBoth(const std::function<void()>& ours,
                                     const std::function<void()>& theirs) {
    Timing best[2];
    for (int round = 0; round < kRounds; ++round) {
        keepBest(best[0], timed(ours));
        keepBest(best[1], timed(theirs));
    }
    return {best[0], best[1]};
}

void must(int rc, sqlite3* db, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_DONE || rc == SQLITE_ROW) return;
    std::fprintf(stderr, "sqlite: %s: %s\n", what, sqlite3_errmsg(db));
    std::abort();
}

void exec(sqlite3* db, const char* sql) {
    must(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), db, sql);
}

// "dd/mm/yyyy" as SQLite's "yyyy-mm-dd".
std::string isoDate(const std::string& date) {
    if (date.size() != 10) return {};
    return date.substr(6, 4) + "-" + date.substr(3, 2) + "-" + date.substr(0, 2);
}

// The year's prime-cost figures of every asset as formatted lines in code
// order: opening value, additions, depreciation (days held in the year, up to
// the sale), private use, closing value.
const char* const kScheduleQuery =
    "WITH figures AS ("
    " SELECT code, description, cost_centre, class, acquired, cost, rate, private_use,"
    "  sold, sale_price,"
    "  max(0, cost - cost * rate / 100.0 *"
    "   max(0, julianday('2025-07-01') - julianday(acquired)) / 365.0) AS opening,"
    "  CASE WHEN acquired >= '2025-07-01' THEN cost ELSE 0 END AS additions,"
    "  cost * rate / 100.0 * max(0, julianday(CASE WHEN sold THEN sale_date"
    "   ELSE '2026-06-30' END) - julianday(max(acquired, '2025-07-01')) + 1) / 365.0"
    "   AS depreciation"
    " FROM assets)"
    "SELECT printf('%-10s %-40s %3d %3d %10s %12.2f %12.2f %6.2f %12.2f %12.2f %12.2f "
    "%12.2f', code, description, cost_centre, class, acquired, opening, additions,"
    " rate, min(depreciation, opening + additions),"
    " min(depreciation, opening + additions) * private_use / 100.0,"
    " CASE WHEN sold THEN sale_price ELSE 0 END,"
    " CASE WHEN sold THEN 0 ELSE opening + additions -"
    "  min(depreciation, opening + additions) END)"
    " FROM figures ORDER BY code";

// A database file in the register's folder holding the register's rows.
class SqliteRegister {
public:
    SqliteRegister(BenchRegister& reg, const std::string& path) {
        std::remove(path.c_str());
        must(sqlite3_open(path.c_str(), &db_), db_, "open");
        exec(db_, "CREATE TABLE assets(code TEXT, description TEXT, cost_centre INTEGER, "
                  "class INTEGER, acquired TEXT, cost REAL, method INTEGER, rate REAL, "
                  "private_use REAL, sold INTEGER, sale_date TEXT, sale_price REAL)");
        exec(db_, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        must(sqlite3_prepare_v2(db_, "INSERT INTO assets VALUES(?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                                &insert, nullptr),
             db_, "prepare insert");
        for (int n = 1; n <= reg.entity->control.recordCount; ++n) {
            Asset a;
            if (!reg.entity->GetRecord(n, a)) std::abort();
            sqlite3_bind_text(insert, 1, a.assetCode.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, a.description.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, a.costCentreNo);
            sqlite3_bind_int(insert, 4, a.classificationNo);
            sqlite3_bind_text(insert, 5, isoDate(a.taxDepreciationDate).c_str(), -1,
                              SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 6, a.taxCost);
            sqlite3_bind_int(insert, 7, a.taxMethod == Method::PrimeCost ? 1 : 2);
            sqlite3_bind_double(insert, 8, a.taxRate);
            sqlite3_bind_double(insert, 9, a.privateUsePercent);
            sqlite3_bind_int(insert, 10, a.saleFlag == SaleFlag::Sold ? 1 : 0);
            sqlite3_bind_text(insert, 11, isoDate(a.saleDate).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 12, a.salePrice);
            must(sqlite3_step(insert), db_, "insert");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db_, "COMMIT");
    }
    ~SqliteRegister() { sqlite3_close(db_); }

    // The rows of kScheduleQuery; returns the bytes read.
    long schedule() {
        sqlite3_stmt* select = nullptr;
        must(sqlite3_prepare_v2(db_, kScheduleQuery, -1, &select, nullptr), db_, "prepare select");
        long bytes = 0;
        int rc = 0;
        while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
            sqlite3_column_text(select, 0);
            bytes += sqlite3_column_bytes(select, 0);
        }
        must(rc, db_, "select");
        sqlite3_finalize(select);
        return bytes;
    }

    // The same codes as the index, in a table of their own.
    void loadCodes(const std::vector<std::string>& codes) {
        exec(db_, "DROP TABLE IF EXISTS codes");
        exec(db_, "CREATE TABLE codes(code TEXT)");
        exec(db_, "BEGIN");
        sqlite3_stmt* insert = nullptr;
        must(sqlite3_prepare_v2(db_, "INSERT INTO codes VALUES(?)", -1, &insert, nullptr), db_,
             "prepare codes");
        for (const std::string& code : codes) {
            sqlite3_bind_text(insert, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            must(sqlite3_step(insert), db_, "insert code");
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        exec(db_, "COMMIT");
    }
    void createIndex() { exec(db_, "CREATE UNIQUE INDEX codes_code ON codes(code)"); }
    void dropIndex() { exec(db_, "DROP INDEX IF EXISTS codes_code"); }

private:
    sqlite3* db_ = nullptr;
};

void reportToFile(BenchRegister& reg, ReportNo reportNo, const std::string& path) {
    ReportContext ctx = reg.context();
    std::unique_ptr<ReportGenerator> generator;
    if (reportNo == ReportNo::DepreciationSchedule)
        generator = std::make_unique<DepreciationScheduleGenerator>(ctx);
    else if (reportNo == ReportNo::Movement)
        generator = std::make_unique<MovementReportGenerator>(ctx);
    else
        generator = std::make_unique<JournalEntriesGenerator>(ctx);
    PageBuffer buffer;
    buffer.reportNo = reportNo;
    buffer.selectionAccepted = true;
    buffer.setGenerator(generator.get());
    if (!writeReportToTextFile(buffer, path, reg.silent)) std::abort();
}

void line(const char* what, const Timing& ours, const Timing& theirs, const char* against,
          double aim) {
    const double ratio = ours.elapsed / theirs.elapsed;
    std::printf("%-32s %8.1f ms (cpu %7.1f)  %-13s %7.1f ms (cpu %6.1f)  ratio %5.2f "
                "(cpu %5.2f)  aim <= %.1f %s\n",
                what, ours.elapsed * 1e3, ours.processor * 1e3, against, theirs.elapsed * 1e3,
                theirs.processor * 1e3, ratio, ours.processor / theirs.processor, aim,
                ratio <= aim ? "met" : "NOT MET");
}

// Runs `argv` as a process of its own, its standard output to `out`, and
// returns its elapsed time from the start to the end of the wait; nothing
// when it cannot start or does not succeed.
std::optional<double> processSeconds(const std::vector<std::string>& argv, const std::string& out) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const auto start = Clock::now();
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return std::nullopt;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> times) {
    std::sort(times.begin(), times.end());
    const std::size_t n = times.size();
    return n % 2 ? times[n / 2] : (times[n / 2 - 1] + times[n / 2]) / 2;
}

// The median of kProcessRuns runs of each command, the two taking turns.
void processLine(const char* what, const std::vector<std::string>& ours,
                 const std::vector<std::string>& theirs, const char* against, double aim,
                 const std::string& out) {
    std::vector<double> times[2];
    for (int run = 0; run < kProcessRuns; ++run) {
        for (int side = 0; side < 2; ++side) {
            const auto t = processSeconds(side == 0 ? ours : theirs, out);
            if (!t) {
                std::printf("%-32s %s did not run; left out\n", what,
                            (side == 0 ? ours : theirs)[0].c_str());
                return;
            }
            times[side].push_back(*t);
        }
    }
    const double a = median(times[0]);
    const double b = median(times[1]);
    std::printf("%-32s %8.1f ms               %-13s %7.1f ms              ratio %5.2f"
                "              aim <= %.2f %s\n",
                what, a * 1e3, against, b * 1e3, a / b, aim, a / b <= aim ? "met" : "NOT MET");
}

std::vector<std::string> indexedCodes(Entity& entity) {
    std::vector<std::string> codes;
    for (int n = 1; n <= entity.control.recordCount; ++n) {
        Asset a;
        if (!entity.GetRecord(n, a)) std::abort();
        codes.push_back(a.assetCode);
    }
    return codes;
}

} // namespace
} // namespace vardelin

int main() {
    using namespace vardelin;
    using namespace vardelin::bench;
    BenchRegister& reg = fullRegister();
    reg.options.reportSortOption = kSortNone;
    reg.options.printDisposalAnalysis = true;
    const std::string folder = reg.settings.workDirectory;
    std::error_code ec;
    const std::string textFile =
        (std::filesystem::is_directory("/dev/shm", ec) ? std::string("/dev/shm") : folder) +
        "/vardelin-ratios-report.txt";
    SqliteRegister sql(reg, folder + "/register.sqlite");

    std::printf("%d assets; best of %d rounds each\n", kFullRegister, kRounds);
    const struct {
        const char* what;
        ReportNo reportNo;
    } reports[] = {
        {"schedule with reconciliation", ReportNo::DepreciationSchedule},
        {"movement with disposal analysis", ReportNo::Movement},
        {"journals", ReportNo::Journals},
    };
    for (const auto& report : reports) {
        auto [ours, theirs] = bestOfBoth([&] { reportToFile(reg, report.reportNo, textFile); },
                                         [&] { sql.schedule(); });
        line(report.what, ours, theirs, "SQLite SELECT", 0.5);
    }

    sql.loadCodes(indexedCodes(*reg.entity));
    std::uint32_t seed = 1;
    auto [rebuild, createIndex] = bestOfBoth(
        [&] {
            if (!rebuildIndex(*reg.entity, reg.silent, seed++).ok()) std::abort();
        },
        [&] {
            sql.dropIndex();
            sql.createIndex();
        });
    line("index rebuild", rebuild, createIndex, "CREATE INDEX", 3.0);
    // As the program runs it: inside the entity's transaction, whose journal
    // keeps the old index and whose commit flushes it to the disk, as
    // SQLite's own transaction does around CREATE INDEX.
    auto [kept, createIndexAgain] = bestOfBoth(
        [&] {
            WriteScope scope(*reg.entity);
            if (!scope.finish(rebuildIndex(*reg.entity, reg.silent, seed++)).ok()) std::abort();
        },
        [&] {
            sql.dropIndex();
            sql.createIndex();
        });
    line("index rebuild in its transaction", kept, createIndexAgain, "CREATE INDEX", 3.0);

    std::vector<Asset> batch(static_cast<std::size_t>(kAddedAssets));
    for (int i = 0; i < kAddedAssets; ++i) {
        char code[16];
        std::snprintf(code, sizeof code, "N%06d", i);
        batch[static_cast<std::size_t>(i)].assetCode = code;
        batch[static_cast<std::size_t>(i)].description = "Added asset";
    }
    Timing add;
    for (int round = 0; round < kRounds; ++round) {
        BenchEntity target;
        keepBest(add, timed([&] {
                     WriteScope scope(*target.entity);
                     if (!scope.finish(addAssets(*target.entity, batch, reg.silent)).ok())
                         std::abort();
                 }));
    }
    std::printf("%-32s %8.1f ms (cpu %7.1f)  aim < 1000 ms %s\n", "add-asset of 8,000 assets",
                add.elapsed * 1e3, add.processor * 1e3, add.elapsed < 1.0 ? "met" : "NOT MET");

    // Whole processes, with settings of their own in the register's folder;
    // the register is released, as the program leaves it, for them to open.
    // It also gets the data-format file a new entity has.
    if (!writeSizeFile(reg.entity->files.sizeFile, reg.settings.dataVersion).ok()) std::abort();
    if (!reg.entity->putInUseMarker(InUseMarker::Released).ok()) std::abort();
    reg.entity->closeFiles();
    std::printf("whole processes, median of %d runs each\n", kProcessRuns);
    std::filesystem::create_directories(folder + "/config");
    std::filesystem::create_directories(folder + "/data");
    ::setenv("VARDELIN_CONFIG_DIR", (folder + "/config").c_str(), 1);
    ::setenv("VARDELIN_DATA_DIR", (folder + "/data").c_str(), 1);
    const std::vector<std::string> cli = {VARDELIN_CLI,   "--workdir", folder,
                                          "--date-order", "0",         "--yes"};
    auto withCli = [&cli](std::vector<std::string> words) {
        words.insert(words.begin(), cli.begin(), cli.end());
        return words;
    };
    processLine("vardelin-cli list", withCli({"list"}), {"sqlite3", ":memory:", "select 1"},
                "sqlite3 start", 2.0, "/dev/null");
    const std::string sqliteOut = textFile + ".sqlite";
    processLine("schedule command",
                withCli({"report", reg.entity->entityCode, "1", "--reconciliation", "Y", "--out",
                         textFile}),
                {"sqlite3", folder + "/register.sqlite", kScheduleQuery}, "sqlite3 SELECT", 0.75,
                sqliteOut);
    std::remove(sqliteOut.c_str());
    std::remove(textFile.c_str());
    return 0;
}
