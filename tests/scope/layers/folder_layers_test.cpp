// The scope's folders are layers: a file includes headers of its own folder
// and of folders below it, never above, so the folders' include graph has no
// cycle and a change in one folder can only break the folders above it. The
// order is the one docs/architecture.md draws. A lower folder that must
// reach a higher one declares an interface the higher one implements.
// The layers hold for the compiled code too: a class's member functions are
// compiled in the folder of the header that declares the class, and no
// object file of a folder refers to a symbol that only higher folders define
// (read from the scope library's object files with nm).
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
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
                               "markers", "channels", "elements", "legend", "core"};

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

// ---- The compiled code ----

// A symbol as nm reads it from one object file (its mangled name, nm's type letter).
struct ObjectSymbol {
    std::string name;
    char type;
};

struct ObjectFile {
    std::string path, folder;
    std::vector<ObjectSymbol> symbols;
};

// ".../scope.dir/<folder>/x.cpp.o" -> "<folder>"; empty for anything else.
std::string ObjectFolder(const std::string& APath)
{
    const std::string marker = "/scope.dir/";
    const auto start = APath.find(marker);
    if (start == std::string::npos) return {};
    auto from = start + marker.size();
    if (APath.compare(from, 2, "./") == 0) from += 2;
    const auto slash = APath.find('/', from);
    return slash == std::string::npos ? std::string() : APath.substr(from, slash - from);
}

// The scope library's object files with their symbols: the build writes
// their list (tests/scope/extra.cmake), nm reads them in one run.
std::vector<ObjectFile> ReadObjectFiles()
{
    std::vector<ObjectFile> objects;
    std::map<std::string, std::size_t> byPath;
    {
        std::ifstream list(WP_SCOPE_OBJECT_LIST);
        for (std::string path; std::getline(list, path);) {
            if (path.empty()) continue;
            byPath[path] = objects.size();
            objects.push_back({path, ObjectFolder(path), {}});
        }
    }
    if (objects.empty()) return objects;
    // -A: every line names its file; -P: "file: name type [value size]".
    const std::string command = std::string(WP_NM) + " -A -P @" + WP_SCOPE_OBJECT_LIST + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return {};
    std::string line;
    for (int c; (c = std::fgetc(pipe)) != EOF;) {
        if (c != '\n') {
            line += static_cast<char>(c);
            continue;
        }
        const auto colon = line.find(": ");
        if (colon != std::string::npos) {
            const auto it = byPath.find(line.substr(0, colon));
            std::istringstream fields(line.substr(colon + 2));
            std::string name, type;
            if (it != byPath.end() && fields >> name >> type && type.size() == 1)
                objects[it->second].symbols.push_back({name, type[0]});
        }
        line.clear();
    }
    pclose(pipe);
    return objects;
}

std::string Demangled(const std::string& AName)
{
    int status = 0;
    char* text = abi::__cxa_demangle(AName.c_str(), nullptr, nullptr, &status);
    std::string result = status == 0 && text ? text : AName;
    std::free(text);
    return result;
}

bool IsUndefined(char AType) { return AType == 'U' || AType == 'w' || AType == 'v'; }

// A definition other objects can link to: global (an upper-case letter), or
// a unique global.
bool IsGlobalDefinition(char AType) { return !IsUndefined(AType) && (std::isupper(AType) || AType == 'u'); }

// The outermost class of a demangled member function, without template
// arguments ("TNZFoo::Bar(int)", "non-virtual thunk to TNZFoo::Bar()",
// "TNZFoo<int>::Inner::Baz()": TNZFoo), or empty for anything else (free
// functions, data, local names).
std::string OwningClass(std::string AName)
{
    for (const char* prefix : {"non-virtual thunk to ", "virtual thunk to "})
        if (AName.rfind(prefix, 0) == 0) AName.erase(0, std::string(prefix).size());
    std::string first;
    int depth = 0;
    for (std::size_t i = 0; i < AName.size(); ++i) {
        const char c = AName[i];
        if (c == '<') ++depth;
        if (c == '>') --depth;
        if (depth > 0 || c == '>') continue;
        if (c == '(' || c == ' ') return {}; // a free function, or a return type first
        if (AName.compare(i, 2, "::") == 0) {
            const bool isFunction = AName.find('(', i) != std::string::npos;
            return isFunction ? first : std::string();
        }
        first += c;
    }
    return {};
}

// Every class defined at the top of a scope header, with the folders of the
// headers that define it.
std::map<std::string, std::set<std::string>> ClassFolders()
{
    std::map<std::string, std::set<std::string>> result;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kRepoDir / "scope")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string folder = ScopeFolder(entry.path().lexically_relative(kRepoDir).generic_string());
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            if (line.empty() || line[0] == ' ') continue; // nested classes go with their outer one
            std::istringstream words(line);
            std::string keyword, name;
            if (!(words >> keyword >> name) || (keyword != "class" && keyword != "struct")) continue;
            if (line.find(';') < line.find('{')) continue; // a declaration only
            while (!name.empty() && (name.back() == ':' || name.back() == '{'))
                name.pop_back();
            result[name].insert(folder);
        }
    }
    return result;
}

TEST(ScopeFolderLayers, TheClassesAreFoundBySymbol)
{
    // The reading of symbol names, on the forms the compiler gives them.
    const std::pair<const char*, const char*> cases[] = {
        {"TNZDataDisplay::Invalidate()", "TNZDataDisplay"},
        {"non-virtual thunk to TNZDataDisplay::Invalidate()", "TNZDataDisplay"},
        {"TNZList<int>::Inner::Add(int)", "TNZList"},
        {"TNZFoo::operator()(int) const", "TNZFoo"},
        {"NZFormat(double)", ""},
        {"void NZCall<TNZFoo>(TNZFoo::Bar)", ""},
        {"TNZFoo::kLimit", ""},
        {"(anonymous namespace)::Helper::Run()", ""},
    };
    for (const auto& [name, owner] : cases)
        EXPECT_EQ(OwningClass(name), owner) << name;
    EXPECT_EQ(ObjectFolder("/b/scope/CMakeFiles/scope.dir/axes/x_axis.cpp.o"), "axes");
    EXPECT_EQ(ObjectFolder("/b/scope/CMakeFiles/scope.dir/./elements/zones/zone.cpp.o"), "elements");
}

// A member function is compiled in the folder whose header declares its
// class, so that a folder's classes change with that folder alone.
TEST(ScopeFolderLayers, MemberFunctionsAreDefinedInTheirClassesFolder)
{
    const auto objects = ReadObjectFiles();
    ASSERT_GT(objects.size(), 50u) << "the scope library's objects, listed in " << WP_SCOPE_OBJECT_LIST;
    const auto classFolders = ClassFolders();
    int members = 0;
    for (const auto& object : objects) {
        if (LayerOf(object.folder) < 0) continue;
        for (const auto& symbol : object.symbols) {
            if (symbol.type != 'T') continue;
            const std::string name = Demangled(symbol.name);
            const auto it = classFolders.find(OwningClass(name));
            if (it == classFolders.end()) continue;
            ++members;
            if (!it->second.count(object.folder))
                ADD_FAILURE() << name << " is compiled in scope/" << object.folder << " (" << object.path
                              << "), its class is declared in scope/" << *it->second.begin();
        }
    }
    EXPECT_GT(members, 1000) << "the walk found the scope's member functions";
}

// No object file of a folder refers to a symbol that only higher folders
// define: below the display control, the parts reach it through the
// interfaces declared below them. Lists the references that reach up.
TEST(ScopeFolderLayers, CompiledCodeCallsOnlyItsOwnFolderAndBelow)
{
    const auto objects = ReadObjectFiles();
    ASSERT_GT(objects.size(), 50u) << "the scope library's objects, listed in " << WP_SCOPE_OBJECT_LIST;
    std::map<std::string, std::set<std::string>> definedIn;
    for (const auto& object : objects)
        if (LayerOf(object.folder) >= 0)
            for (const auto& symbol : object.symbols)
                if (IsGlobalDefinition(symbol.type)) definedIn[symbol.name].insert(object.folder);

    std::map<std::pair<std::string, std::string>, std::set<std::string>> upward;
    int references = 0;
    for (const auto& object : objects) {
        const int layer = LayerOf(object.folder);
        if (layer < 0) continue;
        for (const auto& symbol : object.symbols) {
            if (!IsUndefined(symbol.type)) continue;
            const auto it = definedIn.find(symbol.name);
            if (it == definedIn.end()) continue; // outside the scope library
            ++references;
            int lowest = static_cast<int>(std::size(kLayers));
            for (const auto& folder : it->second)
                lowest = std::min(lowest, LayerOf(folder));
            if (lowest <= layer) continue;
            const std::string& to = *it->second.begin();
            upward[{object.folder, to}].insert(Demangled(symbol.name));
            ADD_FAILURE() << object.path << " (scope/" << object.folder << ") calls " << Demangled(symbol.name)
                          << ", defined only in scope/" << to << ": reach it through an interface declared below";
        }
    }
    EXPECT_GT(references, 1000) << "the walk found the references between the scope's objects";
    std::ostringstream table;
    for (const auto& [edge, names] : upward)
        table << "  " << edge.first << " -> " << edge.second << "  " << names.size() << '\n';
    std::cout << "scope folder calls that reach up: " << (upward.empty() ? "none" : "\n" + table.str()) << '\n';
}

} // namespace folder_layers_test
