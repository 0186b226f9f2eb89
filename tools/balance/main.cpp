// forgebound-balance: plays the built game with its bot on many seeds at once (one process each), then
// writes what the sessions show: when each stage is reached (p10, p50, p90), how long each stage holds the
// player, deaths per stage, money and weapon level over time and where runs stalled, as Markdown, a CSV of
// the stage rows (docs/balance.md's stage table takes them in) and a plot drawn by gnuplot.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
struct Options {
    int seeds = 20;
    int firstSeed = 1;
    int minutes = 120;
    int jobs = 3;
    std::string game;
    std::string out = "docs";
    std::string work;
    bool keep = false;
};

struct Run {
    int seed = 0;
    int seconds = 0;               // game seconds the stats cover
    std::vector<int> reachedAt;    // reachedAt[k]: first second on stage k or later (-1: never)
    std::vector<int> deathsOn;     // deathsOn[k]: the hero's falls on stage k
    std::vector<int> stageAt, moneyAt, weaponAt;  // at each whole game minute
    int stalls = 0;
    std::vector<std::string> stallLines;
    int exitCode = 0;
};

const char* const USAGE =
    "Usage: forgebound-balance [options]\n"
    "\n"
    "Runs `forgebound --headless --autoplay` on SEEDS seeds, JOBS at a time, for MINUTES of game time each,\n"
    "and writes OUT/balance-bot.md, OUT/balance-bot.csv and OUT/balance-bot.png.\n"
    "\n"
    "Options:\n"
    "  --seeds N        how many seeds (default 20)\n"
    "  --first-seed S   the first seed (default 1); the others follow it\n"
    "  --minutes M      game minutes per run (default 120)\n"
    "  --jobs J         processes at a time (default 3)\n"
    "  --game PATH      the game program (default: forgebound beside this tool)\n"
    "  --out DIR        where the report goes (default docs)\n"
    "  --work DIR       where the runs keep their saves, stats and logs (default: a temporary folder)\n"
    "  --keep           keep the work folder afterwards\n"
    "  --help           show this help\n";

bool ParseInt(const std::string& aText, int& aOut, int aMin)
{
    auto r = std::from_chars(aText.data(), aText.data() + aText.size(), aOut);
    return r.ec == std::errc() && r.ptr == aText.data() + aText.size() && aOut >= aMin;
}

std::string Clock(double aSeconds)
{
    if (aSeconds < 0) return "—";
    const int s = static_cast<int>(std::lround(aSeconds));
    char b[32];
    if (s >= 3600) std::snprintf(b, sizeof b, "%d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    else std::snprintf(b, sizeof b, "%d:%02d", s / 60, s % 60);
    return b;
}

// Nearest rank over every run; a run that never got there counts as later than any that did.
double Percentile(std::vector<double> aValues, double aP)
{
    if (aValues.empty()) return -1;
    std::sort(aValues.begin(), aValues.end());
    std::size_t rank = static_cast<std::size_t>(std::ceil(aP * static_cast<double>(aValues.size())));
    rank = std::clamp<std::size_t>(rank, 1, aValues.size());
    return aValues[rank - 1];
}

constexpr double NEVER = 1e18;

std::string ReachCell(double aValue) { return aValue >= NEVER ? "not reached" : Clock(aValue); }

// The child's output goes to its log; the arguments go straight to exec, never through a shell.
pid_t Spawn(const std::vector<std::string>& aArgs, const fs::path& aLog)
{
    const pid_t pid = fork();
    if (pid != 0) return pid;
    const int fd = open(aLog.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd >= 0) {
        dup2(fd, STDOUT_FILENO);
        dup2(fd, STDERR_FILENO);
        close(fd);
    }
    std::vector<char*> argv;
    for (const std::string& a : aArgs) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
}

Run ReadRun(int aSeed, const fs::path& aStats, const fs::path& aLog)
{
    Run run;
    run.seed = aSeed;
    std::ifstream in(aStats);
    std::string line;
    std::getline(in, line);  // the header
    int lastDeaths = 0;
    while (std::getline(in, line)) {
        std::vector<long long> v;
        std::stringstream fields(line);
        for (std::string f; std::getline(fields, f, ',');) v.push_back(std::atoll(f.c_str()));
        if (v.size() < 11) continue;
        const int second = static_cast<int>(v[0]);
        const int stage = static_cast<int>(v[1]);
        const int deaths = static_cast<int>(v[6]);
        if (static_cast<int>(run.reachedAt.size()) <= stage) run.reachedAt.resize(static_cast<std::size_t>(stage) + 1, -1);
        for (int k = 1; k <= stage; ++k)
            if (run.reachedAt[static_cast<std::size_t>(k)] < 0) run.reachedAt[static_cast<std::size_t>(k)] = second;
        if (static_cast<int>(run.deathsOn.size()) <= stage) run.deathsOn.resize(static_cast<std::size_t>(stage) + 1, 0);
        run.deathsOn[static_cast<std::size_t>(stage)] += std::max(0, deaths - lastDeaths);
        lastDeaths = deaths;
        if (second % 60 == 0) {
            run.stageAt.push_back(stage);
            run.moneyAt.push_back(static_cast<int>(v[2]));
            run.weaponAt.push_back(static_cast<int>(v[4]));
        }
        run.stalls = static_cast<int>(v[10]);
        run.seconds = second;
    }
    std::ifstream log(aLog);
    while (std::getline(log, line))
        if (line.rfind("stall ", 0) == 0) run.stallLines.push_back(line);
    return run;
}
} // namespace

int main(int argc, char** argv)
{
    Options o;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&]() -> const std::string* {
            if (i + 1 >= args.size()) {
                std::fprintf(stderr, "forgebound-balance: %s needs a value\n", a.c_str());
                std::exit(2);
            }
            return &args[++i];
        };
        auto number = [&](int& aOut, int aMin) {
            const std::string* v = value();
            if (!ParseInt(*v, aOut, aMin)) {
                std::fprintf(stderr, "forgebound-balance: %s needs a whole number of %d or more, not \"%s\"\n", a.c_str(), aMin, v->c_str());
                std::exit(2);
            }
        };
        if (a == "--help" || a == "-h") {
            std::fputs(USAGE, stdout);
            return 0;
        } else if (a == "--seeds") {
            number(o.seeds, 1);
        } else if (a == "--first-seed") {
            number(o.firstSeed, 0);
        } else if (a == "--minutes") {
            number(o.minutes, 1);
        } else if (a == "--jobs") {
            number(o.jobs, 1);
        } else if (a == "--game") {
            o.game = *value();
        } else if (a == "--out") {
            o.out = *value();
        } else if (a == "--work") {
            o.work = *value();
        } else if (a == "--keep") {
            o.keep = true;
        } else {
            std::fprintf(stderr, "forgebound-balance: unknown option \"%s\"\nTry 'forgebound-balance --help'.\n", a.c_str());
            return 2;
        }
    }
    std::error_code ec;
    if (o.game.empty()) o.game = (fs::read_symlink("/proc/self/exe", ec).parent_path() / "forgebound").string();
    o.game = fs::absolute(o.game).string();
    if (!fs::exists(o.game)) {
        std::fprintf(stderr, "forgebound-balance: no game program at %s (use --game)\n", o.game.c_str());
        return 1;
    }
    const bool ownWork = o.work.empty();
    const fs::path work = ownWork ? fs::temp_directory_path() / ("forgebound-balance-" + std::to_string(::getpid())) : fs::path(o.work);
    fs::create_directories(work);
    fs::create_directories(o.out, ec);

    // The runs, o.jobs at a time.
    const auto started = std::chrono::steady_clock::now();
    std::map<pid_t, int> running;
    std::map<int, int> exitCodes;
    int next = 0;
    while (next < o.seeds || !running.empty()) {
        while (next < o.seeds && static_cast<int>(running.size()) < o.jobs) {
            const int seed = o.firstSeed + next++;
            const fs::path dir = work / ("seed-" + std::to_string(seed));
            fs::remove_all(dir, ec);
            fs::create_directories(dir);
            const pid_t pid = Spawn({o.game, "--headless", "--autoplay", "--seed", std::to_string(seed), "--frames",
                                     std::to_string(o.minutes * 3600), "--data-dir", (dir / "data").string(), "--stats",
                                     (dir / "stats.csv").string()},
                                    dir / "log.txt");
            if (pid < 0) {
                std::perror("forgebound-balance: fork");
                return 1;
            }
            running[pid] = seed;
        }
        int status = 0;
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) break;
        const int seed = running[done];
        running.erase(done);
        exitCodes[seed] = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::printf("forgebound-balance: seed %d finished (exit %d)\n", seed, exitCodes[seed]);
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::vector<Run> runs;
    int maxStage = 1;
    for (int i = 0; i < o.seeds; ++i) {
        const int seed = o.firstSeed + i;
        const fs::path dir = work / ("seed-" + std::to_string(seed));
        Run r = ReadRun(seed, dir / "stats.csv", dir / "log.txt");
        r.exitCode = exitCodes[seed];
        maxStage = std::max(maxStage, static_cast<int>(r.reachedAt.size()) - 1);
        runs.push_back(std::move(r));
    }
    const auto reach = [&](const Run& r, int k) -> double {
        return k < static_cast<int>(r.reachedAt.size()) && r.reachedAt[static_cast<std::size_t>(k)] >= 0
                   ? r.reachedAt[static_cast<std::size_t>(k)]
                   : NEVER;
    };

    // Stage rows: the CSV for docs/balance.md and the Markdown table.
    std::ofstream csv(fs::path(o.out) / "balance-bot.csv");
    csv << "stage,reached_by,runs,p10_seconds,p50_seconds,p90_seconds,p50_stage_seconds,deaths\n";
    std::ostringstream table;
    table << "| Stage | Reached by | Reached at p10 | p50 | p90 | Time on the stage (p50) | × the stage before | Deaths on it |\n"
             "|---|---|---|---|---|---|---|---|\n";
    double previousStay = -1, worstRatio = 0;
    int worstRatioStage = 0;
    double stageTenMedian = NEVER;
    for (int k = 1; k <= maxStage; ++k) {
        std::vector<double> at, stay;
        int reached = 0, deaths = 0;
        for (const Run& r : runs) {
            const double t = reach(r, k);
            at.push_back(t);
            if (t < NEVER) ++reached;
            if (t < NEVER && reach(r, k + 1) < NEVER) stay.push_back(reach(r, k + 1) - t);
            if (k < static_cast<int>(r.deathsOn.size())) deaths += r.deathsOn[static_cast<std::size_t>(k)];
        }
        const double p10 = Percentile(at, 0.1), p50 = Percentile(at, 0.5), p90 = Percentile(at, 0.9);
        if (k == 10) stageTenMedian = p50;
        // A stage's stay is only known when at least half the runs got past it.
        const double stayP50 = stay.size() * 2 >= runs.size() ? Percentile(stay, 0.5) : -1;
        std::string ratio = "—";
        if (stayP50 > 0 && previousStay > 0) {
            const double x = stayP50 / previousStay;
            char b[16];
            std::snprintf(b, sizeof b, "%.2f", x);
            ratio = b;
            if (x > worstRatio) {
                worstRatio = x;
                worstRatioStage = k;
            }
        }
        previousStay = stayP50;
        table << "| " << k << " | " << reached << " of " << runs.size() << " | " << ReachCell(p10) << " | " << ReachCell(p50) << " | "
              << ReachCell(p90) << " | " << (stayP50 >= 0 ? Clock(stayP50) : "—") << " | " << ratio << " | " << deaths << " |\n";
        csv << k << "," << reached << "," << runs.size() << "," << (p10 >= NEVER ? -1 : p10) << "," << (p50 >= NEVER ? -1 : p50) << ","
            << (p90 >= NEVER ? -1 : p90) << "," << stayP50 << "," << deaths << "\n";
    }

    // Over time, a row every few minutes.
    const int step = std::max(5, o.minutes / 12 / 5 * 5);
    std::ostringstream overTime;
    overTime << "| Minute | Stage p10 / p50 / p90 | Money p10 / p50 / p90 | Weapon level p10 / p50 / p90 |\n|---|---|---|---|\n";
    std::ofstream plotData(work / "over-time.dat");
    for (int m = 0; m <= o.minutes; ++m) {
        std::vector<double> stage, money, weapon;
        for (const Run& r : runs) {
            if (m >= static_cast<int>(r.stageAt.size())) continue;
            stage.push_back(r.stageAt[static_cast<std::size_t>(m)]);
            money.push_back(r.moneyAt[static_cast<std::size_t>(m)]);
            weapon.push_back(r.weaponAt[static_cast<std::size_t>(m)]);
        }
        if (stage.empty()) continue;
        plotData << m << " " << Percentile(stage, 0.1) << " " << Percentile(stage, 0.5) << " " << Percentile(stage, 0.9) << " "
                 << Percentile(weapon, 0.5) << "\n";
        if (m % step != 0 && m != o.minutes) continue;
        auto three = [](const std::vector<double>& v) {
            char b[96];
            std::snprintf(b, sizeof b, "%.0f / %.0f / %.0f", Percentile(v, 0.1), Percentile(v, 0.5), Percentile(v, 0.9));
            return std::string(b);
        };
        overTime << "| " << m << " | " << three(stage) << " | " << three(money) << " | " << three(weapon) << " |\n";
    }
    plotData.close();

    int stalls = 0, failedRuns = 0;
    std::ostringstream stallList;
    for (const Run& r : runs) {
        stalls += r.stalls;
        if (r.exitCode != 0) ++failedRuns;
        if (!r.stallLines.empty())
            stallList << "| " << r.seed << " | " << r.stalls << " | " << r.stallLines.front() << " |\n";
    }

    // The plot: stage over time (the middle 80 % of runs as a band) and the median weapon level.
    const fs::path png = fs::path(o.out) / "balance-bot.png";
    {
        std::ofstream gp(work / "plot.gp");
        gp << "set terminal pngcairo size 1000,560 font 'DejaVu Sans,11'\n"
           << "set output '" << fs::absolute(png).string() << "'\n"
           << "set title 'Bot runs: " << runs.size() << " seeds, " << o.minutes << " game minutes each'\n"
           << "set xlabel 'game minutes'\nset ylabel 'stage'\nset y2label 'weapon level (p50)'\n"
           << "set ytics nomirror\nset y2tics\nset key right bottom\nset grid\n"
           << "plot '" << (work / "over-time.dat").string() << "' using 1:2:4 with filledcurves lc rgb '#c8d8f0' title 'stage p10–p90', "
           << "'' using 1:3 with lines lw 2 lc rgb '#2050a0' title 'stage p50', "
           << "'' using 1:5 axes x1y2 with lines lw 2 dt 2 lc rgb '#c06020' title 'weapon level p50'\n";
    }
    const pid_t plotter = Spawn({"/usr/bin/gnuplot", (work / "plot.gp").string()}, work / "gnuplot.log");
    int plotStatus = 0;
    waitpid(plotter, &plotStatus, 0);
    const bool plotted = WIFEXITED(plotStatus) && WEXITSTATUS(plotStatus) == 0;
    if (!plotted) std::fprintf(stderr, "forgebound-balance: gnuplot failed (see %s); the report has no plot\n", (work / "gnuplot.log").c_str());

    const bool tenOnTime = stageTenMedian >= 3600 && stageTenMedian <= 7200;
    std::ofstream md(fs::path(o.out) / "balance-bot.md");
    md << "# Balance as the bot plays it\n\n"
          "Generated by `forgebound-balance --seeds "
       << o.seeds << " --first-seed " << o.firstSeed << " --minutes " << o.minutes
       << "` (tools/balance); do not edit it by hand. Each run is the built game on a fresh save, played by "
          "`--autoplay` with its own seed for "
       << o.minutes << " game minutes; " << o.jobs << " ran at a time and all took " << Clock(wall)
       << " of wall time. The stage rows also stand in the stage table of `docs/balance.md`.\n\n"
          "## Targets\n\n"
          "- Stage 10 at the median: **"
       << ReachCell(stageTenMedian) << "** (the aim is 1 to 2 hours: " << (tenOnTime ? "met" : "missed") << ").\n"
       << "- The longest stay against the stage before: **" << (worstRatioStage ? std::to_string(worstRatio).substr(0, 4) + "×, stage " + std::to_string(worstRatioStage) : std::string("—"))
       << "** (the aim is at most 3×: " << (worstRatio <= 3.0 ? "met" : "missed") << ").\n"
       << "- Stalls: **" << stalls << "**; runs that did not end cleanly: **" << failedRuns << "**.\n\n"
       << "## Stages\n\n"
          "A stage is reached when its fight can start; the percentiles count every run, and a run that never got "
          "there counts as later than all that did. The time on a stage is from reaching it to reaching the next, "
          "shown when at least half the runs got past it.\n\n"
       << table.str() << "\n## Money and weapon over time\n\n" << overTime.str() << "\n";
    if (plotted) md << "![Stage and weapon level over time](balance-bot.png)\n\n";
    md << "## Stalls\n\n";
    if (stalls == 0) {
        md << "None: in every run each five game minutes held a move of the bot's that changed the board, the stage or the weapon.\n";
    } else {
        md << "A stall is five game minutes in which no move of the bot's changed the board, the stage or the weapon; the "
              "line is the bot's own at the first one.\n\n| Seed | Stalls | The first |\n|---|---|---|\n"
           << stallList.str();
    }
    md.close();

    std::printf("forgebound-balance: %d runs in %s; stage 10 at the median %s; %d stalls; report in %s\n", o.seeds, Clock(wall).c_str(),
                ReachCell(stageTenMedian).c_str(), stalls, (fs::path(o.out) / "balance-bot.md").c_str());
    if (ownWork && !o.keep) fs::remove_all(work, ec);
    return failedRuns == 0 ? 0 : 1;
}
