// Every tool started as a developer starts it, in an empty folder: "--help"
// and "-h" print the usage and leave the folder empty; an option the tool does
// not know is refused on standard error, and is never taken for a file name.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/platform/avifile/wave_test_files.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string out, err;
    std::vector<std::string> written; // the names in the folder afterwards
};

std::string Slurp(const std::string& path)
{
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the tool in an empty folder of its own with the arguments given.
ToolRun RunTool(const std::string& tool, const std::string& arguments)
{
    wavetest::ScratchDir scratch;
    const std::string folder = scratch.File("work");
    std::filesystem::create_directory(folder);
    const std::string command = "cd '" + folder + "' && '" + tool + "' " + arguments + " >'" + scratch.File("out") +
                                "' 2>'" + scratch.File("err") + "'";
    const int status = std::system(command.c_str());
    ToolRun run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = Slurp(scratch.File("out"));
    run.err = Slurp(scratch.File("err"));
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        run.written.push_back(entry.path().filename().string());
    return run;
}

const std::vector<std::string> kTools = {WP_MAKE_DEMO_WAV, WP_BINDING_REPORT};

TEST(ToolCommandLine, HelpPrintsTheUsageAndWritesNothing)
{
    for (const std::string& tool : kTools) {
        for (const char* help : {"--help", "-h", "--help Demo.wav"}) {
            SCOPED_TRACE(tool + " " + help);
            const ToolRun run = RunTool(tool, help);
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.out.rfind("usage: ", 0), 0u) << run.out;
            EXPECT_EQ(run.out.find(" names: "), std::string::npos) << run.out; // no report
            EXPECT_EQ(run.err, "");
            EXPECT_TRUE(run.written.empty()) << run.written.front();
        }
    }
}

TEST(ToolCommandLine, AnUnknownOptionIsRefused)
{
    for (const std::string& tool : kTools) {
        for (const char* option : {"--hepl", "-x", "-", "--unbound=1", "Demo.wav -5"}) {
            SCOPED_TRACE(tool + " " + option);
            const ToolRun run = RunTool(tool, option);
            EXPECT_NE(run.exitCode, 0);
            EXPECT_NE(run.err.find("unknown option"), std::string::npos) << run.err;
            EXPECT_EQ(run.out, "");
            EXPECT_TRUE(run.written.empty()) << run.written.front();
        }
    }
}

TEST(ToolCommandLine, OperandsAndKnownOptionsStillWork)
{
    const ToolRun demo = RunTool(WP_MAKE_DEMO_WAV, "short.wav 0.01");
    EXPECT_EQ(demo.exitCode, 0) << demo.err;
    EXPECT_EQ(demo.written, std::vector<std::string>{"short.wav"});
    const ToolRun extra = RunTool(WP_MAKE_DEMO_WAV, "a.wav 1 b.wav");
    EXPECT_NE(extra.exitCode, 0);
    EXPECT_TRUE(extra.written.empty());

    const ToolRun report = RunTool(WP_BINDING_REPORT, "--unbound");
    EXPECT_EQ(report.exitCode, 0) << report.err;
    EXPECT_NE(report.out.find(" names: "), std::string::npos) << report.out;
    EXPECT_TRUE(report.written.empty());
}

} // namespace
