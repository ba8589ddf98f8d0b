#include "tests/audio/road/road_assembly.h"

#include <sstream>
#include <stdexcept>
#include <string_view>

#include "app/unit1_form.h"

namespace roadtest {

namespace {

// What the test's form leaves out of the main form's description: the
// window's controls, which the audio library does not know.
constexpr std::string_view kWindowClasses[] = {"TLabel", "TProgressBar", "TTrackBar"};

bool IsWindowControl(std::string_view header)
{
    for (std::string_view type : kWindowClasses)
        if (header.ends_with(": " + std::string(type))) return true;
    return false;
}

// The leading spaces of a line of the description.
std::size_t Depth(std::string_view line) { return line.find_first_not_of(' '); }

} // namespace

std::string RoadForm()
{
    // The form's own values (window place, caption, font, its OnDestroy) sit
    // at depth 2 outside any child and are left out with the controls; the
    // scope becomes a TRoadScope keeping only its InputPins and their links.
    std::istringstream in(kUnit1StoredForm);
    std::string out, line;
    std::getline(in, line);
    if (line != "object Form1: TForm1") throw std::runtime_error("main form description starts: " + line);
    out += "object Form1: TRoadForm\n";
    enum class Block { none, keep, drop, scope } block = Block::none;
    bool inInputPins = false;
    while (std::getline(in, line)) {
        const std::size_t depth = Depth(line);
        if (depth == 2 && line.starts_with("  object ")) {
            if (line == "  object NZScope1: TNZScope") {
                block = Block::scope;
                out += "  object NZScope1: TRoadScope\n";
            } else {
                block = IsWindowControl(line) ? Block::drop : Block::keep;
                if (block == Block::keep) out += line + "\n";
            }
            continue;
        }
        if (depth == 2 && line == "  end") {
            if (block != Block::drop) out += line + "\n";
            block = Block::none;
            continue;
        }
        switch (block) {
        case Block::keep: out += line + "\n"; break;
        case Block::scope:
            if (depth == 4) inInputPins = line.starts_with("    InputPins.");
            if (inInputPins) out += line + "\n";
            break;
        case Block::none:
            if (line == "end") out += line + "\n";
            break;
        case Block::drop: break;
        }
    }
    return out;
}

} // namespace roadtest
