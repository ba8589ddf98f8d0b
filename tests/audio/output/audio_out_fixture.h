#pragma once
// An audio output fed by a player-like component's audio source pin, with the
// pin and stream units started around each test. Errors are collected as
// "<text> <code>" and marked handled; warnings by their text.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "audio/output/audio_out.h"
#include "data/startup/system_units.h"
#include "framework/components/rq_component.h"

// The pin and stream units an audio output needs, started for one test.
using AudioOutUnits = TStreamUnits;

class AudioOutFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        units_ = std::make_unique<AudioOutUnits>();
        player_ = new TRQComponent(nullptr);
        source_ = new TKRGKAudioSourcePin(player_, player_->Lock(), player_->Lock(), {});
        out_ = platform::Create<TKRAudioOut>(nullptr);
        out_->SetOnError([this](platform::TObject*, const std::string& text, std::int32_t code, bool& handled) {
            errors_.push_back(text + " " + std::to_string(code));
            handled = true;
        });
        out_->SetOnWarning(
            [this](platform::TObject*, const std::string& text, std::int32_t) { warnings_.push_back(text); });
        ASSERT_TRUE(out_->InputPin()->Connect(source_));
    }
    void TearDown() override
    {
        if (out_) platform::Free(out_);
        // Pins are not components: the test frees what it made.
        platform::Free(source_);
        platform::Free(player_);
        units_.reset();
    }

    static TKRWaveFormatExtensible Format(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels)
    {
        TKRWaveFormatExtensible f{};
        FillWaveFormat(f, static_cast<std::int32_t>(rate), bits, channels, (1u << channels) - 1);
        return f;
    }
    void Start(std::uint32_t rate = 44100)
    {
        const TKRWaveFormatExtensible format = Format(rate, 16, 2);
        source_->Notify(NewOperation<TGKStartWaveOperation>(&format, false));
    }

    std::unique_ptr<AudioOutUnits> units_;
    TRQComponent* player_ = nullptr;
    TKRGKAudioSourcePin* source_ = nullptr;
    TKRAudioOut* out_ = nullptr;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};
