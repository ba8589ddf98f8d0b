#pragma once
// The command line of a developer tool: its options (arguments that start with
// "-"), its operands (the others), and the two answers every tool gives alike.
// "--help" or "-h" prints the usage on standard output and the tool ends
// without doing anything; an option it does not know, or more operands than it
// takes, is refused with the usage on standard error, so a mistyped option is
// never taken for a file name.

#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tools {

struct CommandLine {
    std::vector<std::string> options;  // the known options given, in order
    std::vector<std::string> operands; // everything else, in order

    bool Has(std::string_view option) const
    {
        for (const std::string& o : options)
            if (o == option) return true;
        return false;
    }
};

inline constexpr int kKeepGoing = -1;
inline constexpr int kUsageError = 2;

// Reads argv into line. Returns kKeepGoing when the tool should run, else the
// exit code to end with (0 after --help, kUsageError after a refusal).
inline int ReadCommandLine(int argc, char** argv, std::initializer_list<std::string_view> known,
                           std::size_t maxOperands, const char* usage, CommandLine& line)
{
    const char* name = argc > 0 ? argv[0] : "tool";
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::printf("usage: %s %s\n", name, usage);
            return 0;
        }
        if (arg.starts_with("-")) {
            bool isKnown = false;
            for (const std::string_view k : known)
                isKnown = isKnown || arg == k;
            if (!isKnown) {
                std::fprintf(stderr, "%s: unknown option %s\nusage: %s %s\n", name, argv[i], name, usage);
                return kUsageError;
            }
            line.options.emplace_back(arg);
        } else {
            line.operands.emplace_back(arg);
        }
    }
    if (line.operands.size() > maxOperands) {
        std::fprintf(stderr, "%s: too many arguments\nusage: %s %s\n", name, name, usage);
        return kUsageError;
    }
    return kKeepGoing;
}

} // namespace tools
