#pragma once
// A builder of RIFF AVI files for the tests: streams with their header and
// format, data chunks in the order given, and the index kinds a reader meets
// ("idx1" with offsets from the "movi" list or from the file's start, the
// OpenDML index, or none at all).

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/base/wave_format.h"

namespace avitest {

using Bytes = std::vector<std::uint8_t>;

inline void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
inline void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void PutText(Bytes& b, const char* t)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(t[i]));
}
inline Bytes Chunk(const char* id, const Bytes& payload)
{
    Bytes b;
    PutText(b, id);
    Put32(b, static_cast<std::uint32_t>(payload.size()));
    b.insert(b.end(), payload.begin(), payload.end());
    if (payload.size() & 1) b.push_back(0);
    return b;
}
inline Bytes List(const char* type, const Bytes& content)
{
    Bytes payload;
    PutText(payload, type);
    payload.insert(payload.end(), content.begin(), content.end());
    return Chunk("LIST", payload);
}
inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// The 16- or 18-byte PCM format record.
inline Bytes PcmFormat(std::uint16_t channels, std::uint32_t rate, std::uint16_t bits)
{
    Bytes b;
    const std::uint16_t block = static_cast<std::uint16_t>(channels * ((bits + 7) / 8));
    Put16(b, platform::kWaveFormatPcm);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * block);
    Put16(b, block);
    Put16(b, bits);
    Put16(b, 0);
    return b;
}

enum class Index { Idx1, Idx1Absolute, OpenDml, None };

struct Stream {
    std::string type; // "auds", "txts"
    std::uint32_t scale = 1, rate = 1, start = 0, sampleSize = 0;
    Bytes format;
    std::uint32_t statedLength = 0; // the header's dwLength
};

class AviBuilder {
public:
    int Add(const Stream& s)
    {
        streams_.push_back(s);
        return static_cast<int>(streams_.size()) - 1;
    }
    // A data chunk of a stream ("00wb" for stream 0 of audio, "01tx" for text).
    AviBuilder& Data(int stream, const Bytes& payload)
    {
        chunks_.push_back({stream, payload});
        return *this;
    }

    Bytes Get(Index index) const
    {
        Bytes hdrl = Chunk("avih", Bytes(56, 0));
        // OpenDML: each stream header list has an "indx" pointing to one
        // "ix##" chunk placed after the "movi" list; its offset is patched below.
        std::vector<std::size_t> indxAt;
        for (std::size_t i = 0; i < streams_.size(); ++i) {
            const Stream& s = streams_[i];
            Bytes strh;
            PutText(strh, s.type.c_str());
            Put32(strh, 0); // handler
            Put32(strh, 0); // flags
            Put16(strh, 0); // priority
            Put16(strh, 0); // language
            Put32(strh, 0); // initial frames
            Put32(strh, s.scale);
            Put32(strh, s.rate);
            Put32(strh, s.start);
            Put32(strh, s.statedLength);
            Put32(strh, 0);          // suggested buffer size
            Put32(strh, 0xFFFFFFFF); // quality
            Put32(strh, s.sampleSize);
            strh.resize(56, 0); // frame rectangle
            Bytes strl = Chunk("strh", strh);
            const Bytes strf = Chunk("strf", s.format);
            strl.insert(strl.end(), strf.begin(), strf.end());
            if (index == Index::OpenDml) {
                Bytes indx;
                Put16(indx, 4);
                indx.push_back(0);
                indx.push_back(0); // an index of indexes
                Put32(indx, 1);
                PutText(indx, Id(static_cast<int>(i)).c_str());
                indx.resize(24, 0);
                indx.resize(40, 0); // one entry: offset (patched), size, duration
                indxAt.push_back(hdrl.size() + 12 + strl.size() + 8 + 24);
                const Bytes c = Chunk("indx", indx);
                strl.insert(strl.end(), c.begin(), c.end());
            }
            const Bytes l = List("strl", strl);
            hdrl.insert(hdrl.end(), l.begin(), l.end());
        }
        Bytes file;
        PutText(file, "RIFF");
        Put32(file, 0);
        PutText(file, "AVI ");
        const std::size_t hdrlAt = file.size();
        const Bytes h = List("hdrl", hdrl);
        file.insert(file.end(), h.begin(), h.end());

        Bytes movi;
        std::vector<std::size_t> offsets; // of each chunk header, from the "movi" type
        for (const auto& [stream, payload] : chunks_) {
            offsets.push_back(4 + movi.size());
            const Bytes c = Chunk(Id(stream).c_str(), payload);
            movi.insert(movi.end(), c.begin(), c.end());
        }
        const std::size_t moviType = file.size() + 8;
        const Bytes m = List("movi", movi);
        file.insert(file.end(), m.begin(), m.end());

        if (index == Index::Idx1 || index == Index::Idx1Absolute) {
            Bytes idx;
            for (std::size_t k = 0; k < chunks_.size(); ++k) {
                PutText(idx, Id(chunks_[k].first).c_str());
                Put32(idx, 0x10);
                Put32(idx, static_cast<std::uint32_t>(offsets[k] + (index == Index::Idx1Absolute ? moviType : 0)));
                Put32(idx, static_cast<std::uint32_t>(chunks_[k].second.size()));
            }
            const Bytes c = Chunk("idx1", idx);
            file.insert(file.end(), c.begin(), c.end());
        } else if (index == Index::OpenDml) {
            for (std::size_t i = 0; i < streams_.size(); ++i) {
                Bytes ix;
                Put16(ix, 2);
                ix.push_back(0);
                ix.push_back(1); // an index of chunks
                std::uint32_t n = 0;
                Bytes entries;
                for (std::size_t k = 0; k < chunks_.size(); ++k) {
                    if (chunks_[k].first != static_cast<int>(i)) continue;
                    ++n;
                    Put32(entries, static_cast<std::uint32_t>(offsets[k] + 8)); // the payload
                    Put32(entries, static_cast<std::uint32_t>(chunks_[k].second.size()));
                }
                Put32(ix, n);
                PutText(ix, Id(static_cast<int>(i)).c_str());
                Put32(ix, static_cast<std::uint32_t>(moviType)); // base offset, low
                Put32(ix, 0);                                    // and high
                Put32(ix, 0);
                ix.insert(ix.end(), entries.begin(), entries.end());
                const std::uint32_t at = static_cast<std::uint32_t>(file.size());
                std::string name = "ix" + Id(static_cast<int>(i)).substr(0, 2);
                const Bytes c = Chunk(name.c_str(), ix);
                file.insert(file.end(), c.begin(), c.end());
                std::memcpy(file.data() + hdrlAt + 12 + indxAt[i], &at, 4);
            }
        }
        const std::uint32_t size = static_cast<std::uint32_t>(file.size() - 8);
        std::memcpy(file.data() + 4, &size, 4);
        return file;
    }

private:
    std::string Id(int stream) const
    {
        std::string id = {static_cast<char>('0' + stream / 10), static_cast<char>('0' + stream % 10)};
        return id + (streams_[static_cast<std::size_t>(stream)].type == "auds" ? "wb" : "tx");
    }

    std::vector<Stream> streams_;
    std::vector<std::pair<int, Bytes>> chunks_;
};

} // namespace avitest
