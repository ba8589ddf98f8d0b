// Runs a wave file through the five-band graphic equaliser and writes what
// comes out: the wave player reads the file in real time, the equaliser lifts
// the bass, the wave logger records the result.
//
// What the lift is: the equaliser's 41-tap filter tells apart only about a
// kilohertz at 44.1 kHz, so its four lower bands (31.25 to 250 Hz) act as one,
// a low shelf, and the 500 Hz band's high-pass reaches from about 2 kHz up.
// The four lower bands at gain 4 and the top one at 1 bring everything below
// about 300 Hz out at about twice its level (+6 dB, x 1.9 to 2.0) and leave
// everything above about 3 kHz as it was; in between the lift fades.
//
//   equalise_wave <input.wav> <output.wav>

#include <QCoreApplication>

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "audio/equalizer/kr_graphic_equalizer.h"
#include "audio/logger/kr_wave_logger.h"
#include "audio/player/kr_wave_player.h"
#include "data/startup/system_units.h"

namespace {

struct Band {
    double frequency; // Hz
    double gain;      // linear
};
constexpr Band kBands[] = {{31.25, 4.0}, {62.5, 4.0}, {125, 4.0}, {250, 4.0}, {500, 1.0}};

// Builds the road, plays the input to its end and frees the road, source first.
void Equalise(const char* AInput, const char* AOutput)
{
    platform::TComponent owner(nullptr);
    auto* equalizer = platform::Create<TKRGraphicEqualizer>(&owner);
    for (const Band& band : kBands) {
        auto* channel = equalizer->Channels()->Add();
        channel->SetFrequency(band.frequency);
        channel->SetCoefficient(band.gain);
    }
    auto* logger = platform::Create<TKRWaveLogger>(&owner);
    logger->SetFileName(AOutput);
    auto* player = platform::Create<TKRWavePlayer>(&owner);
    if (!player->OutputPin()->Connect(equalizer->InputPin()) || !equalizer->OutputPin()->Connect(logger->InputPin()))
        throw std::runtime_error("the components could not be linked");

    // The player reports the end of the file on the main thread.
    player->OnStop = [](platform::TObject*) { QCoreApplication::quit(); };
    // Naming the file opens it and starts playing.
    player->SetFileName(AInput);
    QCoreApplication::exec();
    // Nothing may deliver into a component being freed: the source goes first,
    // and the logger finishes the file when it is freed.
    platform::Free(player);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: equalise_wave <input.wav> <output.wav>\n"
                             "Lifts the bass: below about 300 Hz twice the level, above about 3 kHz unchanged.\n");
        return 2;
    }
    QCoreApplication application(argc, argv);
    StartUpSystemUnits();
    int status = 0;
    try {
        Equalise(argv[1], argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "equalise_wave: %s\n", e.what());
        status = 1;
    }
    FinalizeSystemUnits();
    return status;
}
