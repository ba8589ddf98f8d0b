#pragma once
// Helpers of the wave-file and codec tests: a scratch folder, the independent
// producers (sox, ffmpeg) run as programs, and a builder of RIFF bytes for
// files that no well-behaved producer writes.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

namespace wavetest {

class ScratchDir {
public:
    ScratchDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "wp-wave-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "no scratch folder";
        path_ = pattern;
    }
    ~ScratchDir()
    {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// Runs a producer quietly; true when it exits with 0.
inline bool Run(const std::string& command)
{
    const std::string quiet = command + " >/dev/null 2>&1";
    return std::system(quiet.c_str()) == 0;
}

// ffmpeg with a generated tone of the given length, rate and channels, coded
// with the given options (for example "-c:a adpcm_ima_wav"), in a wave file
// or in another container ffmpeg knows ("avi").
inline bool FfmpegTone(const std::string& path, int frames, int rate, int channels, const std::string& codec,
                       const std::string& container = "wav")
{
    return Run("ffmpeg -nostdin -y -f lavfi -i \"sine=frequency=441:sample_rate=" + std::to_string(rate) +
               "\" -af \"aformat=channel_layouts=" + (channels == 1 ? "mono" : "stereo") +
               ",atrim=end_sample=" + std::to_string(frames) + "\" " + codec + " -f " + container + " '" + path + "'");
}

inline std::vector<std::uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// RIFF bytes put together chunk by chunk, sizes as given (not necessarily true).
class Riff {
public:
    explicit Riff(std::uint32_t riffSize = 0, bool fixSize = true) : fixSize_(fixSize)
    {
        Text("RIFF");
        U32(riffSize);
        Text("WAVE");
    }
    Riff& Text(const char* fourcc)
    {
        // Byte by byte: g++ 12 warns falsely about inserting a range into
        // the still-empty vector of the constructor.
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(fourcc[i]));
        return *this;
    }
    Riff& U16(std::uint16_t v)
    {
        for (int i = 0; i < 2; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Riff& U32(std::uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        return *this;
    }
    Riff& Bytes(std::size_t count, std::uint8_t value = 0)
    {
        bytes_.insert(bytes_.end(), count, value);
        return *this;
    }
    // A chunk whose stated size is the size of its payload.
    Riff& Chunk(const char* id, const std::vector<std::uint8_t>& payload)
    {
        Text(id);
        U32(static_cast<std::uint32_t>(payload.size()));
        bytes_.insert(bytes_.end(), payload.begin(), payload.end());
        if (payload.size() & 1) bytes_.push_back(0);
        return *this;
    }
    // A fmt chunk of the head fields (and cbSize when withCbSize).
    Riff& Fmt(std::uint16_t tag, std::uint16_t channels, std::uint32_t rate, std::uint16_t blockAlign,
              std::uint16_t bits, bool withCbSize = true, std::uint16_t cbSize = 0, std::size_t extra = 0)
    {
        Text("fmt ");
        U32(static_cast<std::uint32_t>((withCbSize ? 18 : 16) + extra));
        U16(tag).U16(channels).U32(rate).U32(rate * blockAlign).U16(blockAlign).U16(bits);
        if (withCbSize) U16(cbSize);
        return Bytes(extra);
    }
    std::vector<std::uint8_t> Get() const
    {
        std::vector<std::uint8_t> out = bytes_;
        if (fixSize_) {
            const std::uint32_t size = static_cast<std::uint32_t>(out.size() - 8);
            std::memcpy(out.data() + 4, &size, 4);
        }
        return out;
    }

private:
    std::vector<std::uint8_t> bytes_;
    bool fixSize_;
};

} // namespace wavetest
