// lignovar-cli from the file to the printed report, each run a process of
// its own, against awk one-liners that do a fraction of the work over the
// same files, in the same iteration (mawk, Debian's awk). Both are measured
// by the kernel's accounting of the child: CPU time (user + system) and
// peak resident memory.
//
// Counters: cli_cpu_ms and awk_cpu_ms, cli_over_awk (CPU ratio; below 1 the
// batch front end is faster), cli_peak_MB; for the bushland and the
// plantation also in_process_over_awk, the same road (file bytes to report)
// run in this process, without the start of a process that loads its shared
// libraries and faults in fresh memory. BM_BushlandGrowth gives the CPU
// ratio of 10 million trees to 1 million (10 for linear growth);
// BM_BushlandPlots gives the peak of 1 million plots of one tree each and
// the bytes each plot costs beyond the trees (the same number of trees in
// 10 000 plots as the baseline, in the same iteration).
// BM_BoxAgainstCli: the desktop program's road in this process (the text
// copied out of the box, copy_cpu_ms, then the Compute the window runs)
// against lignovar-cli on the same file plus the same copy: box_over_cli is
// the CPU ratio.
// The inventories are written once into a temporary folder; ten million
// trees take about 260 MB there.

#include "bench/SpeciesMix.h"
#include "bushland/BushlandComputation.h"
#include "fuzz/FuzzSupport.h"
#include "plantation/PlantationComputation.h"
#include "reference/BiomassUtilities.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

extern char** environ;

namespace {

using lignovar::bench::mix;
using lignovar::bench::SpeciesMix;

void appendTenths(std::string& text, unsigned value)
{
    text += std::to_string(value / 10);
    text += '.';
    text += std::to_string(value % 10);
}

// Diameters in cm, heights in m, a heading line; trees numbered from 1 in
// every plot.
void writingInventory(const std::string& path, int plots, int treesPerPlot)
{
    std::ofstream out(path, std::ios::binary);
    out << "Plot\tSpecies\tTree\tDiameter code\tDiameter\tHeight\n";
    unsigned state = 12345;
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 8;
    };
    std::string line;
    for (int plot = 1; plot <= plots; ++plot) {
        for (int tree = 1; tree <= treesPerPlot; ++tree) {
            const SpeciesMix& species = mix[static_cast<unsigned>(plot + tree) % std::size(mix)];
            line = std::to_string(plot) + '\t' + species.code + '\t' + std::to_string(tree) + '\t' + species.typeDiam
                   + '\t';
            const auto minimum = static_cast<unsigned>(species.minimum);
            appendTenths(line, minimum + next() % (static_cast<unsigned>(species.maximum) - minimum + 1));
            line += '\t';
            appendTenths(line, 10 + next() % 240);
            line += '\n';
            out << line;
        }
    }
}

constexpr int strata = 10;

// Plants of 6 stems with 4 measured, within the plausibility limits (mm, cm).
void writingPlantation(const std::string& path, int plants, bool stratified)
{
    std::ofstream out(path, std::ios::binary);
    out << (stratified ? "Stratum\t" : "") << "Tree\tStems\tD1\tH1\tD2\tH2\tD3\tH3\tD4\tH4\n";
    std::string line;
    for (int i = 1; i <= plants; ++i) {
        line.clear();
        if (stratified)
            line += std::to_string(i % strata + 1) + '\t';
        line += std::to_string(i) + "\t6";
        for (int stem = 0; stem < 4; ++stem)
            line += '\t' + std::to_string(10 + (i * 7 + stem * 13) % 30) + ".5\t"
                    + std::to_string(200 + (i * 11 + stem * 17) % 400);
        line += '\n';
        out << line;
    }
}

// The folder of the generated files, kept for the whole run.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/lignovar-bench-XXXXXX"));
    return dir;
}

// The file of that name, written by `write` on first use.
template <class Write>
std::string generated(const std::string& name, const Write& write)
{
    static std::map<std::string, std::string> made;
    const auto found = made.find(name);
    if (found != made.end())
        return found->second;
    const std::string path = folder().filePath(QString::fromStdString(name)).toStdString();
    write(path);
    made.emplace(name, path);
    return path;
}

std::string inventory(int plots, int treesPerPlot)
{
    return generated("bushland-" + std::to_string(plots) + "x" + std::to_string(treesPerPlot) + ".txt",
                     [&](const std::string& path) { writingInventory(path, plots, treesPerPlot); });
}

std::string plantation(int plants, bool stratified)
{
    return generated(std::string(stratified ? "stratified-" : "simple-") + std::to_string(plants) + ".txt",
                     [&](const std::string& path) { writingPlantation(path, plants, stratified); });
}

struct Usage {
    double cpuSeconds = 0; // user + system
    double peakMegabytes = 0;
    bool succeeded = false;
};

double seconds(const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; }

// Runs the program with its arguments, standard output and error to
// /dev/null, and gives what the kernel counted for it (see Starter).
Usage spawning(const std::vector<std::string>& command)
{
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    Usage usage;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage counted{};
        if (wait4(child, &status, 0, &counted) == child) {
            usage.cpuSeconds = seconds(counted.ru_utime) + seconds(counted.ru_stime);
            usage.peakMegabytes = static_cast<double>(counted.ru_maxrss) / 1024; // kilobytes
            usage.succeeded = WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return usage;
}

bool writingAll(int fd, const void* data, size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t written = write(fd, bytes, size);
        if (written <= 0)
            return false;
        bytes += written;
        size -= static_cast<size_t>(written);
    }
    return true;
}

bool readingAll(int fd, void* data, size_t size)
{
    auto* bytes = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = read(fd, bytes, size);
        if (got <= 0)
            return false;
        bytes += got;
        size -= static_cast<size_t>(got);
    }
    return true;
}

// The kernel counts into a program's peak memory the peak of the process
// that started it (they are one until the exec), and this process grows by
// a few hundred megabytes in its in-process runs. So the programs are
// started by a small process forked before any benchmark runs: it reads a
// command from a pipe (its number of arguments, then each as its length and
// bytes), runs it and writes back its Usage.
class Starter {
public:
    // Forks the starting process; call it before this process grows.
    static void forking() { (void)instance(); }

    static Usage running(const std::vector<std::string>& command)
    {
        const Starter& starter = instance();
        bool sent = writingCount(starter.commands_, command.size());
        for (const std::string& argument : command)
            sent = sent && writingCount(starter.commands_, argument.size())
                   && writingAll(starter.commands_, argument.data(), argument.size());
        Usage usage;
        if (!sent || !readingAll(starter.usages_, &usage, sizeof usage))
            return {};
        return usage;
    }

private:
    Starter()
    {
        int commands[2], usages[2];
        if (pipe(commands) != 0 || pipe(usages) != 0) {
            std::perror("bench_batch: pipe");
            std::exit(2);
        }
        const pid_t child = fork();
        if (child < 0) {
            std::perror("bench_batch: fork");
            std::exit(2);
        }
        if (child == 0) {
            close(commands[1]);
            close(usages[0]);
            serving(commands[0], usages[1]);
            _exit(0);
        }
        close(commands[0]);
        close(usages[1]);
        commands_ = commands[1];
        usages_ = usages[0];
        child_ = child;
    }

    ~Starter()
    {
        close(commands_);
        close(usages_);
        waitpid(child_, nullptr, 0);
    }

    static Starter& instance()
    {
        static Starter starter;
        return starter;
    }

    static bool writingCount(int fd, size_t count)
    {
        const auto value = static_cast<std::uint32_t>(count);
        return writingAll(fd, &value, sizeof value);
    }

    // The starting process: one command after the other until the pipe
    // closes with this process's end.
    static void serving(int commands, int usages)
    {
        for (;;) {
            std::uint32_t count = 0;
            if (!readingAll(commands, &count, sizeof count))
                return;
            std::vector<std::string> command(count);
            for (std::string& argument : command) {
                std::uint32_t length = 0;
                if (!readingAll(commands, &length, sizeof length))
                    return;
                argument.resize(length);
                if (!readingAll(commands, argument.data(), length))
                    return;
            }
            const Usage usage = spawning(command);
            if (!writingAll(usages, &usage, sizeof usage))
                return;
        }
    }

    int commands_ = -1;
    int usages_ = -1;
    pid_t child_ = -1;
};

Usage running(const std::vector<std::string>& command) { return Starter::running(command); }

const std::string cli = LIGNOVAR_CLI;

// Bushland land of 5 plots per plot measured, plots of 0.01 ha.
std::vector<std::string> bushlandCommand(const std::string& file, int plots)
{
    return {cli, "bushland", file, "--land-area", std::to_string(plots * 0.05), "--plot-area", "0.01"};
}

std::vector<std::string> plantationCommand(const std::string& file, int plants, bool stratified)
{
    std::vector<std::string> command{cli, "plantation", file, "--clone", "12", "--area", "40"};
    if (stratified) {
        std::string counts;
        for (int stratum = 1; stratum <= strata; ++stratum)
            counts += (stratum > 1 ? "," : "") + std::to_string(plants) + "@2.5";
        command.insert(command.end(), {"--strata", counts});
    } else {
        command.insert(command.end(), {"--trees", std::to_string(plants * 10)});
    }
    return command;
}

// Sums form-P biomass per plot and averages the plots.
std::vector<std::string> bushlandAwk(const std::string& file)
{
    return {"mawk", "NR>1{b=$5*$5*$6*(0.018308-0.002258); s[$1]+=b} END{for(k in s) t+=s[k]/0.01; print t/length(s)}",
            file};
}

// Sums d²h over every stem pair of every line.
std::vector<std::string> plantationAwk(const std::string& file)
{
    return {"mawk", "{for(i=3;i<NF;i+=2) s+=$i*$i*$(i+1)} END{print s}", file};
}

// Times the batch front end (manual time: its CPU seconds) against awk.
void againstAwk(benchmark::State& state, const std::vector<std::string>& ours, const std::vector<std::string>& awk)
{
    double oursCpu = 0, awkCpu = 0, peak = 0;
    for (auto _ : state) {
        const Usage baseline = running(awk);
        const Usage measured = running(ours);
        if (!baseline.succeeded || !measured.succeeded) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(measured.cpuSeconds);
        oursCpu += measured.cpuSeconds;
        awkCpu += baseline.cpuSeconds;
        peak = std::max(peak, measured.peakMegabytes);
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["cli_cpu_ms"] = oursCpu / n * 1000;
    state.counters["awk_cpu_ms"] = awkCpu / n * 1000;
    state.counters["cli_over_awk"] = oursCpu / awkCpu;
    state.counters["cli_peak_MB"] = peak;
}

double processCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void preparing()
{
    static lignovar::fuzz::QuietPlatform& platform = lignovar::fuzz::installQuietPlatform();
    (void)platform;
    if (!lignovar::BiomassUtilities::sppDic)
        lignovar::BiomassUtilities::Filling_SppDic();
}

// The bushland Compute of lignovar-cli on the inventory text, in this
// process; CPU seconds it took, or a negative number when it stopped.
double computingInProcess(const lignovar::DataText& text, int plots)
{
    const double start = processCpuSeconds();
    lignovar::BushlandRequest request;
    request.location = QStringLiteral("bench");
    request.landArea = plots * 0.05;
    request.plotArea = 0.01;
    request.dataText = text; // shares the bytes
    lignovar::DataStrctUnCultived uncultData;
    const lignovar::BushlandResult result = lignovar::ComputingBushlandReport(uncultData, request);
    const double used = processCpuSeconds() - start;
    return result.result == lignovar::TreatCase::Completed ? used : -1;
}

void BM_BushlandAgainstAwk(benchmark::State& state)
{
    preparing();
    const int plots = static_cast<int>(state.range(0));
    const std::string file = inventory(plots, 100);
    againstAwk(state, bushlandCommand(file, plots), bushlandAwk(file));
    double inProcess = 0;
    for (auto i = state.iterations(); i > 0; --i) {
        const double start = processCpuSeconds();
        QFile input(QString::fromStdString(file));
        if (!input.open(QIODevice::ReadOnly)) {
            state.SkipWithError("cannot read the inventory");
            return;
        }
        const double read = processCpuSeconds() - start;
        const double used = computingInProcess(lignovar::DataText::fromFileBytes(input.readAll()), plots);
        if (used < 0) {
            state.SkipWithError("the Compute stopped");
            return;
        }
        inProcess += read + used;
    }
    state.counters["in_process_over_awk"] =
        inProcess / (state.counters["awk_cpu_ms"] * static_cast<double>(state.iterations()) / 1000);
}

void BM_BushlandGrowth(benchmark::State& state)
{
    const std::string small = inventory(10000, 100);
    const std::string large = inventory(100000, 100);
    double smallCpu = 0, largeCpu = 0, peak = 0;
    for (auto _ : state) {
        const Usage one = running(bushlandCommand(small, 10000));
        const Usage ten = running(bushlandCommand(large, 100000));
        if (!one.succeeded || !ten.succeeded) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(ten.cpuSeconds);
        smallCpu += one.cpuSeconds;
        largeCpu += ten.cpuSeconds;
        peak = std::max(peak, ten.peakMegabytes);
    }
    state.counters["growth_10x_trees"] = largeCpu / smallCpu;
    state.counters["cli_peak_MB"] = peak;
}

void BM_BushlandPlots(benchmark::State& state)
{
    constexpr int trees = 1000000;
    const std::string oneTreeEach = inventory(trees, 1);
    const std::string hundredEach = inventory(trees / 100, 100);
    double peakSingles = 0, peakHundreds = 0;
    for (auto _ : state) {
        const Usage singles = running(bushlandCommand(oneTreeEach, trees));
        const Usage hundreds = running(bushlandCommand(hundredEach, trees / 100));
        if (!singles.succeeded || !hundreds.succeeded) {
            state.SkipWithError("a run failed");
            return;
        }
        state.SetIterationTime(singles.cpuSeconds);
        peakSingles = std::max(peakSingles, singles.peakMegabytes);
        peakHundreds = std::max(peakHundreds, hundreds.peakMegabytes);
    }
    state.counters["cli_peak_MB"] = peakSingles;
    state.counters["same_trees_in_1e4_plots_MB"] = peakHundreds;
    state.counters["bytes_per_plot"] = (peakSingles - peakHundreds) * 1024 * 1024 / (trees - trees / 100);
}

void BM_BoxAgainstCli(benchmark::State& state)
{
    preparing();
    constexpr int plots = 10000;
    const std::string file = inventory(plots, 100);
    QFile input(QString::fromStdString(file));
    if (!input.open(QIODevice::ReadOnly)) {
        state.SkipWithError("cannot read the inventory");
        return;
    }
    // The text as the data box holds it after Select Data File.
    const QString box = QString::fromUtf8(input.readAll());
    double cliCpu = 0, boxCpu = 0, copyCpu = 0;
    for (auto _ : state) {
        const Usage cli = running(bushlandCommand(file, plots));
        const double start = processCpuSeconds();
        // A deep copy, as the box's toPlainText() hands out.
        const QString copied(box.constData(), box.size());
        const double copying = processCpuSeconds() - start;
        // The Compute the window runs on it, from the request's UTF-8 text on.
        const double converting = processCpuSeconds();
        const lignovar::DataText boxText(copied);
        const double computing = computingInProcess(boxText, plots);
        const double used = copying + (processCpuSeconds() - converting);
        if (!cli.succeeded || computing < 0) {
            state.SkipWithError("a Compute failed");
            return;
        }
        state.SetIterationTime(used);
        cliCpu += cli.cpuSeconds;
        boxCpu += used;
        copyCpu += copying;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["box_cpu_ms"] = boxCpu / n * 1000;
    state.counters["cli_cpu_ms"] = cliCpu / n * 1000;
    state.counters["copy_cpu_ms"] = copyCpu / n * 1000;
    // The copy out of the box, then the window's Compute, against the copy
    // and lignovar-cli on the file: at most 1 when the window's Compute is no
    // slower than lignovar-cli.
    state.counters["box_over_cli"] = boxCpu / (cliCpu + copyCpu);
}

// The plantation Compute of lignovar-cli (the command's clone, area and
// counts) from the file's bytes, in this process; CPU seconds it took, the
// reading of the file included, or a negative number when it stopped.
double computingPlantationInProcess(const std::string& file, int plants, bool stratified)
{
    const double start = processCpuSeconds();
    QFile input(QString::fromStdString(file));
    if (!input.open(QIODevice::ReadOnly))
        return -1;
    lignovar::PlantationComputeInput compute;
    compute.IsSimpleRS = !stratified;
    compute.CloneSelected = 12;
    compute.Area = 40;
    compute.TreeData = lignovar::DataText::fromFileBytes(input.readAll());
    if (stratified)
        compute.Strata.assign(strata, {QString::number(plants), 2.5});
    else
        compute.TotalNbTrees = plants * 10;
    lignovar::DataStrctPlantation plantData;
    const lignovar::PlantationComputeResult result = ProcessingBiomassReleasingTreeData(plantData, compute);
    const double used = processCpuSeconds() - start;
    return result.Result == lignovar::ResultCase::Completed ? used : -1;
}

void BM_PlantationAgainstAwk(benchmark::State& state)
{
    preparing();
    if (!lignovar::BiomassUtilities::CloneDic)
        lignovar::BiomassUtilities::Filling_CloneDic();
    const int plants = static_cast<int>(state.range(0));
    const bool stratified = state.range(1) != 0;
    const std::string file = plantation(plants, stratified);
    againstAwk(state, plantationCommand(file, plants, stratified), plantationAwk(file));
    double inProcess = 0;
    for (auto i = state.iterations(); i > 0; --i) {
        const double used = computingPlantationInProcess(file, plants, stratified);
        if (used < 0) {
            state.SkipWithError("the Compute stopped");
            return;
        }
        inProcess += used;
    }
    state.counters["in_process_over_awk"] =
        inProcess / (state.counters["awk_cpu_ms"] * static_cast<double>(state.iterations()) / 1000);
}

} // namespace

BENCHMARK(BM_BushlandAgainstAwk)->Arg(10000)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_BushlandGrowth)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_BushlandPlots)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_BoxAgainstCli)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_PlantationAgainstAwk)
    ->ArgNames({"plants", "stratified"})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(5);

int main(int argc, char** argv)
{
    Starter::forking();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
