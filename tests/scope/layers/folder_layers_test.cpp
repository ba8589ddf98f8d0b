// The scope's folders are layers: a file includes headers of its own folder
// and of folders below it, never above, so the folders' include graph has no
// cycle and a change in one folder can only break the folders above it. The
// order is the one docs/architecture.md draws. A lower folder that must
// reach a higher one declares an interface the higher one implements.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace folder_layers_test {

// Bottom first.
const char* const kLayers[] = {"base",    "draw",     "display",  "views",  "toolbars", "axes",
                               "markers", "channels", "elements", "legend", "core",     "export"};

const std::filesystem::path kTestDir = WP_TEST_SOURCE_DIR;
const std::filesystem::path kRepoDir = kTestDir.parent_path().parent_path();

int LayerOf(const std::string& AFolder)
{
    const auto* it = std::find(std::begin(kLayers), std::end(kLayers), AFolder);
    return it == std::end(kLayers) ? -1 : static_cast<int>(it - std::begin(kLayers));
}

// "scope/<folder>/..." -> "<folder>"; empty for anything else.
std::string ScopeFolder(const std::string& APath)
{
    if (APath.rfind("scope/", 0) != 0) return {};
    const auto slash = APath.find('/', 6);
    return slash == std::string::npos ? std::string() : APath.substr(6, slash - 6);
}

// The quoted path of an #include line, or empty.
std::string IncludedPath(const std::string& ALine)
{
    auto pos = ALine.find_first_not_of(" \t");
    if (pos == std::string::npos || ALine[pos] != '#') return {};
    pos = ALine.find_first_not_of(" \t", pos + 1);
    if (pos == std::string::npos || ALine.compare(pos, 7, "include") != 0) return {};
    const auto open = ALine.find('"', pos + 7);
    const auto close = open == std::string::npos ? open : ALine.find('"', open + 1);
    return close == std::string::npos ? std::string() : ALine.substr(open + 1, close - open - 1);
}

struct Include {
    std::string file, header;
    auto operator<=>(const Include&) const = default;
};

// Every include of a scope header by a scope file of another folder.
std::vector<Include> CrossFolderIncludes()
{
    std::vector<Include> result;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRepoDir / "scope")) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string file = entry.path().lexically_relative(kRepoDir).generic_string();
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            const std::string header = IncludedPath(line);
            const std::string to = ScopeFolder(header);
            if (!to.empty() && to != ScopeFolder(file)) result.push_back({file, header});
        }
    }
    std::sort(result.begin(), result.end());
    return result;
}

bool ReachesUp(const Include& AInclude)
{
    return LayerOf(ScopeFolder(AInclude.header)) > LayerOf(ScopeFolder(AInclude.file));
}

// A cycle in the folder graph as "a -> b -> ... -> a", or empty.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& AEdges)
{
    std::map<std::string, int> state; // 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    auto visit = [&](auto&& self, const std::string& AFolder) -> bool {
        state[AFolder] = 1;
        path.push_back(AFolder);
        const auto it = AEdges.find(AFolder);
        if (it != AEdges.end()) {
            for (const auto& next : it->second) {
                if (state[next] == 1) {
                    auto from = std::find(path.begin(), path.end(), next);
                    for (; from != path.end(); ++from)
                        cycle += *from + " -> ";
                    cycle += next;
                    return true;
                }
                if (state[next] == 0 && self(self, next)) return true;
            }
        }
        path.pop_back();
        state[AFolder] = 2;
        return false;
    };
    for (const auto& [folder, targets] : AEdges)
        if (state[folder] == 0 && visit(visit, folder)) return cycle;
    return {};
}

TEST(ScopeFolderLayers, EveryFolderHasItsLayer)
{
    ASSERT_TRUE(std::filesystem::is_directory(kRepoDir / "scope")) << kRepoDir;
    for (const auto& entry : std::filesystem::directory_iterator(kRepoDir / "scope")) {
        if (entry.is_directory()) {
            EXPECT_GE(LayerOf(entry.path().filename().string()), 0)
                << "scope/" << entry.path().filename().string() << " needs its place in the layers";
        }
    }
}

// Lists the folders' include edges (how many includes each) and fails on an
// include that reaches up, and on a cycle among the edges.
TEST(ScopeFolderLayers, IncludesGoDownAndMakeNoCycle)
{
    const auto includes = CrossFolderIncludes();
    ASSERT_FALSE(includes.empty());

    std::map<std::pair<std::string, std::string>, int> counts;
    std::map<std::string, std::set<std::string>> edges;
    for (const auto& include : includes) {
        const std::string from = ScopeFolder(include.file), to = ScopeFolder(include.header);
        ++counts[{from, to}];
        if (ReachesUp(include))
            ADD_FAILURE() << include.file << " includes " << include.header << " of a higher layer (" << from
                          << " is below " << to << "): reach it through an interface declared below";
        edges[from].insert(to);
    }
    std::ostringstream table;
    for (const auto& [edge, count] : counts)
        table << "  " << edge.first << " -> " << edge.second << "  " << count
              << (LayerOf(edge.second) > LayerOf(edge.first) ? "  (up)" : "") << '\n';
    std::cout << "scope folder includes:\n" << table.str();

    const std::string cycle = FindCycle(edges);
    EXPECT_TRUE(cycle.empty()) << "the scope's folders include each other in a cycle: " << cycle;
}

} // namespace folder_layers_test
