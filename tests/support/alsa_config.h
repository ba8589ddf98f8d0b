#pragma once
// ALSA reads the configuration a test writes, never the machine's: a test needs
// no sound card. FileOverNull makes the default device a file device over the
// null device, so the file holds exactly what was played. The configuration
// is process-wide state: tests that use this run in programs of their own.

#include <alsa/asoundlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace testsupport {

class ScopedAlsaConfiguration {
public:
    explicit ScopedAlsaConfiguration(const std::string& tag)
        : dir_(std::filesystem::temp_directory_path() / (tag + "-" + std::to_string(::getpid())))
    {
        std::filesystem::create_directories(dir_);
    }
    ~ScopedAlsaConfiguration()
    {
        std::filesystem::remove_all(dir_);
        unsetenv("ALSA_CONFIG_PATH");
        snd_config_update_free_global();
    }
    ScopedAlsaConfiguration(const ScopedAlsaConfiguration&) = delete;
    ScopedAlsaConfiguration& operator=(const ScopedAlsaConfiguration&) = delete;

    void Use(const std::string& text)
    {
        const std::filesystem::path conf = dir_ / "asound.conf";
        std::ofstream(conf) << text;
        setenv("ALSA_CONFIG_PATH", conf.c_str(), 1);
        snd_config_update_free_global();
    }
    void UseFileOverNull()
    {
        Use("pcm.!default {\n  type file\n  slave.pcm { type null }\n  file \"" + Capture().string() +
            "\"\n  format \"raw\"\n}\n");
    }
    void UseNoDevice() { Use("# no devices at all\n"); }

    std::filesystem::path Capture() const { return dir_ / "capture.raw"; }
    std::vector<char> Captured() const
    {
        std::ifstream in(Capture(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path dir_;
};

} // namespace testsupport
